// The printer devices PRINT writes to. The names SET PRINTER takes stand for
// a file or for a pipe into the system's spooler:
//
//   VIRNO_LPT1 ... VIRNO_LPT3, VIRNO_COM1, VIRNO_COM2 (environment)
//       "|program arguments..."  a pipe into the program (run without a shell,
//                                the arguments split at blanks)
//       anything else            a file (or device) path, appended to
//   unset: a pipe into "lp" when it is on PATH, else the file
//          "virno-lpt1.prn" (named after the device) in the home folder, named
//          in a message when it is opened.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "editor/core/os_errors.hh"

namespace virno {

// Where a device name leads.
struct PrinterRoute {
    bool pipe = false;
    std::vector<std::string> program;   // argv of the pipe's program
    std::string path;                   // the file of a file route
    bool announce = false;              // the default file: named in a message
};
PrinterRoute printer_route(std::string_view device);

// The open device: none until the first write, open until PRINT CLOSE.
class PrinterDevice {
public:
    ~PrinterDevice();
    bool is_open() const { return fd_ >= 0; }
    // Opens `device` (the SET PRINTER value) when it is not open yet. The
    // message text is set when the default file was opened.
    FileError open(std::string_view device, std::string& message);
    // Writes every byte. Errors: the write's (57 when fewer bytes went), or
    // 54 naming the device when the spooler ended (what it wrote to its
    // standard error goes to `detail`).
    FileError write(std::string_view bytes, std::string& detail);
    // A spooler that already ended with a failure, reported at once: 54.
    FileError check(std::string& detail);
    // Closes the device: the spooler's input ends and it is waited for (a
    // break stops the wait). 54 when it failed.
    FileError close(std::string& detail);
    // Lets go of the device at once (a spooler gets the end of its input and
    // goes on alone).
    void discard();

private:
    FileError spooler_failed(std::string& detail);
    void drain_errors(int timeout_ms);

    int fd_ = -1;
    pid_t child_ = -1;
    int errors_fd_ = -1;          // the spooler's standard error
    std::string errors_;
    std::string device_;
    int exit_status_ = -1;        // once the spooler was reaped
};

// The editor's one printer.
PrinterDevice& printer();
// Back to a new run's state: no device open.
void reset_printer();

}  // namespace virno
