// The error table's rows and the message formatting rule.
#include "editor/core/error_table.hh"

#include <algorithm>
#include <array>

namespace virno {
namespace {

constexpr ErrorEntry kErrors[] = {
    {1, 5, "Invalid operand: %s"},
    {2, 5, "Too many operands"},
    {3, 5, "Too few operands"},
    {4, 5, "Invalid number: %s"},
    {5, 5, "Numeric operand too small: %s"},
    {6, 5, "Numeric operand too large: %s"},
    {7, 20, "Invalid fileid: %s"},
    {8, 12, "Invalid or protected file: %s"},
    {9, 28, "File not found: %s"},
    {10, 28, "Path not found: %s"},
    {11, 100, "Too many open files"},
    {12, 99, "Memory management error"},
    {13, 24, "Invalid drive specifier: %s"},
    {14, 99, "Not same device"},
    {15, 5, "Incomplete target specification"},
    {16, 5, "Invalid target"},
    {17, 2, "Target not found"},
    {18, 5, "Invalid line name: %s"},
    {19, 2, "Line name not defined"},
    {20, 3, "No line names defined"},
    {21, -1, "Invalid command: %s"},
    {22, 12, "File has been changed - QQUIT to quit anyway"},
    {23, 99, "REXX macro encountered, but RXINTMGR.COM is not loaded"},
    {24, 99, "REXX macro encountered, but REXX.EXE is not loaded"},
    {25, 99, "Error accessing REXX variable"},
    {26, 4, "Too many windows defined - maximum is 8"},
    {27, 5, "Invalid delimiter"},
    {28, 5, "Invalid range"},
    {29, 95, "Synonym table full"},
    {30, 94, "Memory shortage - FSA memory full"},
    {31, 3, "File already exists - use FFILE/SSAVE %s"},
    {32, 5, "Invalid hexadecimal or decimal value"},
    {33, 5, "Too many ARBCHARs"},
    {34, 2, "Line not found"},
    {35, 3, "Truncated"},
    {36, 4, "No lines changed"},
    {37, 95, "Maximum EDITV variable length exceeded"},
    {38, 2, "Improper cursor position"},
    {39, 3, "No remembered operand available"},
    {40, 99, "Cannot find command processor"},
    {41, 99, "Error loading command processor"},
    {42, 99, "Insufficient memory available for command processor"},
    {43, 2, "Operation would truncate box block"},
    {44, 2, "No marked block"},
    {45, 2, "Marked block not in current file"},
    {46, 2, "Block boundary excluded, not in range, or past truncation column"},
    {47, 2, "Operation invalid for line blocks"},
    {48, 2, "Operation invalid for box blocks"},
    {49, 2, "Operation invalid for stream blocks"},
    {50, 2, "Invalid move location"},
    {51, 3, "No preserved settings to restore"},
    {52, 12, "Disk is write protected"},
    {53, -3, "Command valid only when issued from a macro"},
    {54, 100, "Device not ready: %s"},
    {55, 100, "Printer out of paper"},
    {56, 100, "I/O error on file %s"},
    {57, 13, "Disk full error"},
    {58, 95, "Maximum number of lines exceeded"},
    {59, 3, "No lines are named"},
    {60, 2, "Line name not found"},
    {61, 6, "Command ignored due to error loading file"},
    {62, 6, "No files left in the ring - command ignored"},
    {63, 1, "Invalid cursor line or column"},
    {64, 4, "Line not reserved"},
    {65, 5, "VERSHIFT would become too large"},
    {66, 2, "Invalid match position"},
    {67, 2, "Invalid match character"},
    {68, 2, "Matching character not found"},
    {69, 97, "Macro line exceeds 250 character limit"},
    {70, 4, "No lines marked"},
    {71, -1, "Macro not found: %s"},
    {72, 100, "VIRNO cannot reset screen width"},
    {73, 100, "Operand unsupported by hardware configuration"},
    {74, 8, "Prefix area contains pending commands"},
    {75, 95, "Too many sort fields - maximum is 10"},
    {76, 95, "Too many lines to sort"},
    {78, 95, "Hit queue full"},
    {79, 97, "Invalid .VML file header line: %s"},
    {80, 96, "%s - Operation interrupted by Ctrl-Break"},
    {81, 99, "REXX macros require Personal REXX 2.0 or later"},
    {82, 98, "Error in REXX macro \"%s\""},
    {83, 99, "Error installing REXX function package"},
    {84, 97, "Invalid macro name: %s"},
    {85, 95, "Too many files in the ring"},
    {86, 5, "Unexpected null character encountered"},
    {87, 2, "Cursor line not in scope"},
    {88, 95, "Macro has multi-line definition"},
    {89, 5, "Invalid column target"},
    {90, 95, "Internal VIRNO stack full"},
    {91, 94, "Memory shortage - ISA memory full"},
    {92, 95, "Command too long"},
    {93, 4, "Fileid already in ring: %s"},
    {94, 98, "Arithmetic overflow"},
    {95, 98, "Invalid data on end of clause"},
    {96, 98, "Invalid expression"},
    {97, 98, "Invalid hexadecimal constant"},
    {98, 98, "Invalid variable name"},
    {99, 98, "Invalid whole number"},
    {100, 98, "Control stack full"},
    {101, 98, "Logical value not zero or one"},
    {102, 98, "Not numeric value"},
    {103, 98, "Symbol expected"},
    {104, 98, "THEN expected"},
    {106, 98, "Unbalanced parentheses"},
    {107, 98, "Unexpected or unmatched END"},
    {108, 98, "Unexpected THEN or ELSE"},
    {109, 98, "Unmatched \"/*\" or quote"},
    {111, 98, "Invalid function call"},
    {112, 98, "Function not found"},
    {113, 98, "Macro interrupted by Ctrl-Break"},
    {114, 98, "Interpretation error"},
    {115, 98, "Invalid LEAVE or ITERATE"},
    {116, 98, "Invalid DO syntax"},
    {117, 98, "More than 1000 lines in VEXX macro"},
    {118, 98, "Unsupported REXX feature"},
    {119, 98, "Invalid TRACE request"},
    {120, 98, "Invalid subkeyword found"},
    {121, 98, "Invalid PARSE template"},
    {122, 98, "Function did not return result"},
    {123, 98, "Invalid label"},
    {124, 98, "Unexpected PROCEDURE"},
    {125, 98, "Uninitialized variable; NOVALUE ON"},
    {131, 5, "Invalid DEFBUTTON value"},
    {132, 12, "Another process has exclusive access to %s"},
    {133, 5, "File not locked %s"},
    {134, 99, "REXX macro encountered, but REXX is not available"},
    {136, 5, "The file is already locked"},
    {137, 99, "No font available to support mode"},
    {138, 3, "Unexpected file timestamp change - use FFILE/SSAVE %s"},
    {139, 99, "File locking requires DOS 3.3 or greater"},
    {140, 99, "File locking requires that SHARE.EXE be loaded"},
    {141, 12, "Read-only file: %s"},
    {142, 99, "Command invalid while mouse button is pressed"},
    {143, 100, "Network access error"},
    {144, 4, "Nothing to UNDO"},
    {145, 4, "Nothing to REDO"},
    {146, 94, "Out of memory - UNDO or REDO incompletely processed"},
    {147, 4, "Out of memory - couldn't process UNDO or REDO"},
    {149, 100, "Enhanced keyboard not available"},
    {151, 99, "OS/2 error %s"},
    {152, 3, "Macro %s not currently in storage"},
    {153, 99, "REXX not accessible"},
    {154, 99, "Fatal XMS failure %s detected by VIRNO"},
    {155, 99, "Fatal EMS failure %s detected by VIRNO"},
    {156, 1, "Command line unavailable"},
    {157, 99, "Supported Microsoft mouse driver not loaded"},
    {158, 5, "Command invalid with NOMOUSE option"},
    {159, 99, "VHELP.EXE not found"},
    {160, 99, "Unable to initialize OS/2 threads or semaphores"},
    {162, 4, "Command invalid with NOSCREEN option"},
    {163, 99, "Not enough available memory for VHELP"},
    {164, 1, "Cannot merge overlapping areas"},
};

constexpr bool rows_sorted() {
    for (std::size_t i = 1; i < std::size(kErrors); ++i)
        if (kErrors[i - 1].number >= kErrors[i].number) return false;
    return true;
}
static_assert(rows_sorted(), "error rows must be sorted by number");

}  // namespace

std::span<const ErrorEntry> error_table() { return kErrors; }

const ErrorEntry* find_error(int number) {
    auto it = std::lower_bound(std::begin(kErrors), std::end(kErrors), number,
                               [](const ErrorEntry& e, int n) { return e.number < n; });
    if (it == std::end(kErrors) || it->number != number) return nullptr;
    return it;
}

int error_return_code(int number) {
    const ErrorEntry* e = find_error(number);
    return e ? e->return_code : 0;
}

std::string error_message(int number, std::string_view operand) {
    const ErrorEntry* e = find_error(number);
    if (!e) return {};
    std::string_view text = e->message;
    std::string out;
    auto pos = text.find("%s");
    if (pos == std::string_view::npos) {
        out = text;
    } else {
        out.append(text.substr(0, pos));
        out.append(operand);
        out.append(text.substr(pos + 2));
    }
    if (operand.empty() && out.size() >= 2 && out[out.size() - 2] == ':')
        out.resize(out.size() - 2);
    return out;
}

std::string format_error(int number, std::string_view operand) {
    return "Error " + std::to_string(number) + ": " + error_message(number, operand);
}

}  // namespace virno
