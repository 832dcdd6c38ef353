// The viewer's numbered errors: their names, messages, and which of them end it.
#pragma once

#include <string_view>

namespace vhelp {

enum ViewerError : int {
    kErrTopicNotFound = 1,
    kErrCannotOpenHelpFile = 2,
    kErrRetrievingText = 3,
    kErrNoHelpFiles = 4,
    kErrStringNotFound = 5,
    kErrLocateNotInitiated = 6,
    kErrHelpFileNotFound = 7,
    kErrWindowHeight = 8,
    kErrClosingProfile = 9,
    kErrReadingProfile = 10,
    kErrProfileInformation = 11,
    kErrOpeningProfile = 12,
    kErrMouseThread = 13,
    kErrKeyboardThread = 14,
    kErrRetrievingText15 = 15,
    kErrRetrievingText16 = 16,
    kErrPreviousTopic = 17,
    kErrNextTopic = 18,
    kErrDefaultTopic = 19,
    kErrOneTopicShown = 20,
    kErrFileOfLastTopic = 21,
    kErrNoTableOfContents = 22,
    kErrNoMemory = 23,
    kErrUnknownCommand = 24,
    kErrTooManyOperands = 25,
    kErrInvalidOperand = 26,
    kErrInvalidNumber = 27,
    kErrTooFewOperands = 28,
    kErrTooManyHelpFiles = 29,
    kErrHelpFileOpen = 30,
    kErrNotHelpFile = 31,
    kErrMouseTimerThread = 32,
    kErrCopyFile = 33,
    kErrPrinter = 34,
    kErrAccessingFile = 35,
    kErrNoDuplicate = 36,
    kErrHelpFileInUse = 37,
    kErrProfileCommand = 38,
    kErrProfileOperand = 39,
    kErrCrossReference = 40,
    kErrInternal = 49,
};

// The message of an error number ("" for numbers without one).
std::string_view error_message(int code);

// Whether an error ends the viewer once its dialog closes: 7, 14, 19, 23, 37, and
// 49 except with the texts of the two that it can live with.
bool error_is_fatal(int code, std::string_view text);

// The texts error 49 comes with.
inline constexpr std::string_view kTextNoTopicName = "Could not retrieve topic name string";
inline constexpr std::string_view kTextFreeSegment = "DosFreeSeg()";
inline constexpr std::string_view kTextNoMemory = "Memory allocation failure";

}  // namespace vhelp
