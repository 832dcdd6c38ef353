// The error messages, by number.
#include "vhelp/app/error_table.hh"

#include <array>

namespace vhelp {
namespace {

// Turns error numbers into message texts and decides which errors end the viewer. The number is
// the index into the table, so position alone ties a text to its constant in the header. Both
// functions accept numbers outside the table: such a number has an empty message and is not fatal.
// The blank entries for 41 to 48 hold the place of unassigned numbers, so that 49 lands on the
// last of the 50 elements. Leaving out an entry would still compile, but every later message would
// move down by one and the last element would be empty.
constexpr std::array<std::string_view, 50> kMessages = {
    "",                                                                      // 0
    "Topic not found",                                                       // 1
    "Unable to open help file",                                              // 2
    "Error retrieving help text",                                            // 3
    "No help files found",                                                   // 4
    "String not found",                                                      // 5
    "Locate not initiated",                                                  // 6
    "Help file not found",                                                   // 7
    "Invalid window height",                                                 // 8
    "Error occurred while closing profile",                                  // 9
    "Error occurred while reading profile",                                  // 10
    "Error occurred while getting profile information",                     // 11
    "Error occurred while opening profile",                                  // 12
    "Error starting mouse thread",                                           // 13
    "Error starting keyboard thread",                                        // 14
    "Error retrieving help text",                                            // 15
    "Error retrieving help text",                                            // 16
    "Error retrieving previous topic",                                       // 17
    "Error retrieving next topic",                                           // 18
    "VHELP default help topic not found",                                    // 19
    "Only one help topic has been displayed",                                // 20
    "Help file is associated with the most recently displayed help topic",  // 21
    "This help topic does not have a table of contents",                     // 22
    "Not enough available memory to continue",                               // 23
    "Unknown or unsupported command",                                        // 24
    "Too many operands",                                                     // 25
    "Invalid operand",                                                       // 26
    "Invalid number",                                                        // 27
    "Too few operands",                                                      // 28
    "Maximum number of help files are currently open",                       // 29
    "Specified help file is already open",                                   // 30
    "File specified is not a valid help file",                               // 31
    "Error starting mouse timer thread",                                     // 32
    "Error encountered while accessing copy file",                           // 33
    "Error encountered while accessing printer device",                      // 34
    "Error encountered while accessing file",                                // 35
    "Duplicate help topic not found",                                        // 36
    "Help file is in use by another process",                                // 37
    "Invalid or unsupported profile command",                                // 38
    "Invalid profile command operand",                                       // 39
    "Internal cross-reference not found",                                    // 40
    "", "", "", "", "", "", "", "",                                          // 41-48
    "Internal VHelp Error",                                                  // 49
};

}  // namespace

// The bounds are tested before the cast, since a negative number would become a huge index. For
// example, -1 and 50 fail the test and give "", 45 passes and gives the blank entry, and 49 gives
// the last text.
std::string_view error_message(int code) {
    return code >= 0 && code < static_cast<int>(kMessages.size()) ? kMessages[static_cast<size_t>(code)] : "";
}

// The text matters for error 49 alone; the other numbers are decided by the switch without looking
// at it.
bool error_is_fatal(int code, std::string_view text) {
    switch (code) {
        case kErrHelpFileNotFound:
        case kErrKeyboardThread:
        case kErrDefaultTopic:
        case kErrNoMemory:
        case kErrHelpFileInUse:
            return true;
        case kErrInternal:
            // The whole text is compared, so the caller has to pass the shared constant unaltered.
            // "DosFreeSeg()" lets the viewer go on, while "Memory allocation failure", an empty
            // text or a longer text that merely contains one of the two exceptions is fatal.
            return text != kTextNoTopicName && text != kTextFreeSegment;
        default:
            return false;
    }
}

}  // namespace vhelp
