// Printing: the printer devices (LPT1: to LPT3:, COM1:, COM2:) are names in a table
// that points each at a file or at a pipe to a spooler program. By default every
// device pipes to lpr (lpt1 to the default queue, the others to the queue of their
// own name); the environment variable VHELP_PRINTERS changes entries:
//     VHELP_PRINTERS='lpt1=|lpr -P office;com1=/home/me/printed.txt'
// A target that begins with "|" is a program and its arguments, split at blanks and
// run without a shell; any other target is a file the output is appended to.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vhelp {

struct PrinterTarget {
    bool pipe = true;
    std::vector<std::string> argv;   // pipe: the spooler and its arguments
    std::string path;                // file
};

class PrinterTable {
public:
    // The defaults, changed by the entries of VHELP_PRINTERS's value.
    explicit PrinterTable(std::string_view entries = {});
    // The target of a device name ("LPT1:", "lpt2" ...), the colon and case ignored;
    // a name the table lacks pipes to lpr with the name as its queue.
    PrinterTarget target(std::string_view device) const;

private:
    std::map<std::string, PrinterTarget> m_targets;
};

// The device name without a trailing colon, lower-cased.
std::string printer_key(std::string_view device);

// Sends bytes to a target; false when it cannot be opened or written, or the
// spooler does not end with status 0.
bool send_to_printer(const PrinterTarget& target, std::string_view bytes);

}  // namespace vhelp
