// The error table's rows and the message formatting rule.
#include "editor/core/error_table.hh"

#include <algorithm>
#include <array>

namespace virno {
namespace {

// Maps error numbers to a return code and a message text, and builds the finished message from
// them. The rows are constant data, ordered by number, and that order is checked at compile time
// because the lookup is a binary search. The return code and the message text both go through that
// lookup, so an unknown number is handled in one place and yields neutral results instead of a
// failure. A row's text may hold one %s, which is replaced by the operand when the message is
// built. The numbered form shown to the user adds a prefix to that result.
constexpr ErrorEntry kErrors[] = {
    {kErrInvalidOperand, 5, "Invalid operand: %s"},
    {kErrTooManyOperands, 5, "Too many operands"},
    {kErrTooFewOperands, 5, "Too few operands"},
    {kErrInvalidNumber, 5, "Invalid number: %s"},
    {kErrNumberTooSmall, 5, "Numeric operand too small: %s"},
    {kErrNumberTooLarge, 5, "Numeric operand too large: %s"},
    {kErrInvalidFileid, 20, "Invalid fileid: %s"},
    {kErrProtectedFile, 12, "Invalid or protected file: %s"},
    {kErrFileNotFound, 28, "File not found: %s"},
    {kErrPathNotFound, 28, "Path not found: %s"},
    {kErrTooManyOpenFiles, 100, "Too many open files"},
    {kErrMemoryManagement, 99, "Memory management error"},
    {kErrInvalidDrive, 24, "Invalid drive specifier: %s"},
    {kErrNotSameDevice, 99, "Not same device"},
    {kErrIncompleteTarget, 5, "Incomplete target specification"},
    {kErrInvalidTarget, 5, "Invalid target"},
    {kErrTargetNotFound, 2, "Target not found"},
    {kErrInvalidLineName, 5, "Invalid line name: %s"},
    {kErrLineNameNotDefined, 2, "Line name not defined"},
    {kErrNoLineNamesDefined, 3, "No line names defined"},
    {kErrInvalidCommand, -1, "Invalid command: %s"},
    {kErrFileChanged, 12, "File has been changed - QQUIT to quit anyway"},
    {kErrRexxManagerNotLoaded, 99, "REXX macro encountered, but RXINTMGR.COM is not loaded"},
    {kErrRexxProgramNotLoaded, 99, "REXX macro encountered, but REXX.EXE is not loaded"},
    {kErrRexxVariableAccess, 99, "Error accessing REXX variable"},
    {kErrTooManyWindows, 4, "Too many windows defined - maximum is 8"},
    {kErrInvalidDelimiter, 5, "Invalid delimiter"},
    {kErrInvalidRange, 5, "Invalid range"},
    {kErrSynonymTableFull, 95, "Synonym table full"},
    {kErrFsaMemoryFull, 94, "Memory shortage - FSA memory full"},
    {kErrFileExists, 3, "File already exists - use FFILE/SSAVE %s"},
    {kErrInvalidHexOrDecimal, 5, "Invalid hexadecimal or decimal value"},
    {kErrTooManyArbchars, 5, "Too many ARBCHARs"},
    {kErrLineNotFound, 2, "Line not found"},
    {kErrTruncated, 3, "Truncated"},
    {kErrNoLinesChanged, 4, "No lines changed"},
    {kErrEditvTooLong, 95, "Maximum EDITV variable length exceeded"},
    {kErrImproperCursorPosition, 2, "Improper cursor position"},
    {kErrNoRememberedOperand, 3, "No remembered operand available"},
    {kErrNoCommandProcessor, 99, "Cannot find command processor"},
    {kErrCommandProcessorLoad, 99, "Error loading command processor"},
    {kErrCommandProcessorMemory, 99, "Insufficient memory available for command processor"},
    {kErrWouldTruncateBox, 2, "Operation would truncate box block"},
    {kErrNoMarkedBlock, 2, "No marked block"},
    {kErrBlockNotInFile, 2, "Marked block not in current file"},
    {kErrBlockBoundary, 2, "Block boundary excluded, not in range, or past truncation column"},
    {kErrInvalidForLineBlock, 2, "Operation invalid for line blocks"},
    {kErrInvalidForBoxBlock, 2, "Operation invalid for box blocks"},
    {kErrInvalidForStreamBlock, 2, "Operation invalid for stream blocks"},
    {kErrInvalidMoveLocation, 2, "Invalid move location"},
    {kErrNothingToRestore, 3, "No preserved settings to restore"},
    {kErrWriteProtected, 12, "Disk is write protected"},
    {kErrMacroOnly, -3, "Command valid only when issued from a macro"},
    {kErrDeviceNotReady, 100, "Device not ready: %s"},
    {kErrOutOfPaper, 100, "Printer out of paper"},
    {kErrInputOutput, 100, "I/O error on file %s"},
    {kErrDiskFull, 13, "Disk full error"},
    {kErrTooManyLines, 95, "Maximum number of lines exceeded"},
    {kErrNoLinesNamed, 3, "No lines are named"},
    {kErrLineNameNotFound, 2, "Line name not found"},
    {kErrFileLoadFailed, 6, "Command ignored due to error loading file"},
    {kErrRingEmpty, 6, "No files left in the ring - command ignored"},
    {kErrInvalidCursorPlace, 1, "Invalid cursor line or column"},
    {kErrLineNotReserved, 4, "Line not reserved"},
    {kErrVershiftTooLarge, 5, "VERSHIFT would become too large"},
    {kErrInvalidMatchPosition, 2, "Invalid match position"},
    {kErrInvalidMatchCharacter, 2, "Invalid match character"},
    {kErrMatchNotFound, 2, "Matching character not found"},
    {kErrMacroLineTooLong, 97, "Macro line exceeds 250 character limit"},
    {kErrNoLinesMarked, 4, "No lines marked"},
    {kErrMacroNotFound, -1, "Macro not found: %s"},
    {kErrScreenWidthReset, 100, "VIRNO cannot reset screen width"},
    {kErrUnsupportedByHardware, 100, "Operand unsupported by hardware configuration"},
    {kErrPendingPrefixCommands, 8, "Prefix area contains pending commands"},
    {kErrTooManySortFields, 95, "Too many sort fields - maximum is 10"},
    {kErrTooManyLinesToSort, 95, "Too many lines to sort"},
    {kErrHitQueueFull, 95, "Hit queue full"},
    {kErrInvalidLibraryHeader, 97, "Invalid .VML file header line: %s"},
    {kErrBreak, 96, "%s - Operation interrupted by Ctrl-Break"},
    {kErrRexxVersion, 99, "REXX macros require Personal REXX 2.0 or later"},
    {kErrRexxMacro, 98, "Error in REXX macro \"%s\""},
    {kErrRexxFunctionPackage, 99, "Error installing REXX function package"},
    {kErrInvalidMacroName, 97, "Invalid macro name: %s"},
    {kErrTooManyFiles, 95, "Too many files in the ring"},
    {kErrNullCharacter, 5, "Unexpected null character encountered"},
    {kErrNotInScope, 2, "Cursor line not in scope"},
    {kErrMultiLineMacro, 95, "Macro has multi-line definition"},
    {kErrInvalidColumnTarget, 5, "Invalid column target"},
    {kErrStackFull, 95, "Internal VIRNO stack full"},
    {kErrNoMemory, 94, "Memory shortage - ISA memory full"},
    {kErrCommandTooLong, 95, "Command too long"},
    {kErrFileInRing, 4, "Fileid already in ring: %s"},
    {kErrArithmeticOverflow, 98, "Arithmetic overflow"},
    {kErrInvalidClauseEnd, 98, "Invalid data on end of clause"},
    {kErrInvalidExpression, 98, "Invalid expression"},
    {kErrInvalidHexConstant, 98, "Invalid hexadecimal constant"},
    {kErrInvalidVariableName, 98, "Invalid variable name"},
    {kErrInvalidWholeNumber, 98, "Invalid whole number"},
    {kErrControlStackFull, 98, "Control stack full"},
    {kErrNotLogicalValue, 98, "Logical value not zero or one"},
    {kErrNotNumeric, 98, "Not numeric value"},
    {kErrSymbolExpected, 98, "Symbol expected"},
    {kErrThenExpected, 98, "THEN expected"},
    {kErrUnbalancedParentheses, 98, "Unbalanced parentheses"},
    {kErrUnmatchedEnd, 98, "Unexpected or unmatched END"},
    {kErrUnexpectedThenOrElse, 98, "Unexpected THEN or ELSE"},
    {kErrUnmatchedCommentOrQuote, 98, "Unmatched \"/*\" or quote"},
    {kErrInvalidFunctionCall, 98, "Invalid function call"},
    {kErrFunctionNotFound, 98, "Function not found"},
    {kErrMacroBreak, 98, "Macro interrupted by Ctrl-Break"},
    {kErrInterpretation, 98, "Interpretation error"},
    {kErrInvalidLeaveOrIterate, 98, "Invalid LEAVE or ITERATE"},
    {kErrInvalidDo, 98, "Invalid DO syntax"},
    {kErrMacroTooLong, 98, "More than 1000 lines in VEXX macro"},
    {kErrUnsupportedRexxFeature, 98, "Unsupported REXX feature"},
    {kErrInvalidTrace, 98, "Invalid TRACE request"},
    {kErrInvalidSubkeyword, 98, "Invalid subkeyword found"},
    {kErrInvalidParseTemplate, 98, "Invalid PARSE template"},
    {kErrNoFunctionResult, 98, "Function did not return result"},
    {kErrInvalidLabel, 98, "Invalid label"},
    {kErrUnexpectedProcedure, 98, "Unexpected PROCEDURE"},
    {kErrNovalue, 98, "Uninitialized variable; NOVALUE ON"},
    {kErrInvalidDefbutton, 5, "Invalid DEFBUTTON value"},
    {kErrExclusiveAccess, 12, "Another process has exclusive access to %s"},
    {kErrFileNotLocked, 5, "File not locked %s"},
    {kErrRexxNotAvailable, 99, "REXX macro encountered, but REXX is not available"},
    {kErrAlreadyLocked, 5, "The file is already locked"},
    {kErrNoFont, 99, "No font available to support mode"},
    {kErrTimestampChanged, 3, "Unexpected file timestamp change - use FFILE/SSAVE %s"},
    {kErrLockingNeedsDos33, 99, "File locking requires DOS 3.3 or greater"},
    {kErrLockingNeedsShare, 99, "File locking requires that SHARE.EXE be loaded"},
    {kErrReadOnlyFile, 12, "Read-only file: %s"},
    {kErrMouseButtonPressed, 99, "Command invalid while mouse button is pressed"},
    {kErrNetworkAccess, 100, "Network access error"},
    {kErrNothingToUndo, 4, "Nothing to UNDO"},
    {kErrNothingToRedo, 4, "Nothing to REDO"},
    {kErrUndoIncomplete, 94, "Out of memory - UNDO or REDO incompletely processed"},
    {kErrUndoNoMemory, 4, "Out of memory - couldn't process UNDO or REDO"},
    {kErrNoEnhancedKeyboard, 100, "Enhanced keyboard not available"},
    {kErrSystemError, 99, "OS/2 error %s"},
    {kErrMacroNotInStorage, 3, "Macro %s not currently in storage"},
    {kErrRexxNotAccessible, 99, "REXX not accessible"},
    {kErrXmsFailure, 99, "Fatal XMS failure %s detected by VIRNO"},
    {kErrEmsFailure, 99, "Fatal EMS failure %s detected by VIRNO"},
    {kErrNoCommandLine, 1, "Command line unavailable"},
    {kErrNoMouseDriver, 99, "Supported Microsoft mouse driver not loaded"},
    {kErrNoMouseOption, 5, "Command invalid with NOMOUSE option"},
    {kErrHelpNotFound, 99, "VHELP.EXE not found"},
    {kErrThreadsOrSemaphores, 99, "Unable to initialize OS/2 threads or semaphores"},
    {kErrNoScreenOption, 4, "Command invalid with NOSCREEN option"},
    {kErrHelpMemory, 99, "Not enough available memory for VHELP"},
    {kErrOverlappingAreas, 1, "Cannot merge overlapping areas"},
};

// Compares each row with the one before it, starting at index 1 because the first row has no
// predecessor. The test is strict: two rows with the same number fail it just as two rows in the
// wrong order do, so a number can name one row at most. It is constexpr so that the check below
// costs nothing at run time.
constexpr bool rows_sorted() {
    for (std::size_t i = 1; i < std::size(kErrors); ++i)
        if (kErrors[i - 1].number >= kErrors[i].number) return false;
    return true;
}
// A new row has to go in at the place its number gives it, not at the end or beside a related
// message. A misplaced row stops the build here; without this check the binary search could miss
// rows that are in the table.
static_assert(rows_sorted(), "error rows must be sorted by number");

}  // namespace

// The span points straight at the constant array, so it stays valid for the whole run and nothing
// has to be freed. Readers see the rows in ascending order of number.
std::span<const ErrorEntry> error_table() { return kErrors; }

// Returns a pointer into the constant table, which the caller must not free and may keep as long
// as it likes. The result is null when no row has the number, so each caller has to test it before
// reading a field.
const ErrorEntry* find_error(int number) {
    // The search stops at the first row whose number is not below the one asked for. That row is a
    // match only if the numbers are equal.
    auto it = std::lower_bound(std::begin(kErrors), std::end(kErrors), number,
                               [](const ErrorEntry& e, int n) { return e.number < n; });
    // Two kinds of miss are told apart from a hit here. A number above the last row gives the end
    // of the table, which must be tested first because there is no row to read there. A number
    // that falls in a gap gives the next higher row, which the comparison then rejects.
    if (it == std::end(kErrors) || it->number != number) return nullptr;
    return it;
}

// No row carries the code 0, so 0 here means that the number is not in the table. Codes can also
// be negative: an invalid command and a macro that is not found give -1, and a command valid only
// from a macro gives -3. A caller that looks for failure should therefore compare with 0 and not
// test for a positive value.
int error_return_code(int number) {
    const ErrorEntry* e = find_error(number);
    return e ? e->return_code : 0;
}

// Gives the text without the number. An unknown number yields an empty string, and an operand
// passed for a row without %s is ignored. The operand is copied in as plain text and not used as a
// format, so percent signs inside it come out unchanged.
std::string error_message(int number, std::string_view operand) {
    const ErrorEntry* e = find_error(number);
    if (!e) return {};
    std::string_view text = e->message;
    std::string out;
    // Only the first %s is looked for, so a row's text can take one operand and a second marker
    // would be shown literally.
    auto pos = text.find("%s");
    if (pos == std::string_view::npos) {
        out = text;
    } else {
        out.append(text.substr(0, pos));
        out.append(operand);
        // The 2 skips the marker itself. For kErrBreak the marker stands at position 0, so the
        // operand "SORT" gives "SORT - Operation interrupted by Ctrl-Break".
        out.append(text.substr(pos + 2));
    }
    // Without an operand, "File not found: %s" has become "File not found: ", and cutting the last
    // two characters leaves "File not found". The size test keeps the index from wrapping round on
    // a very short text. Only a colon in the last place but one triggers the cut, so a row whose
    // marker follows a plain word, such as "File not locked %s", keeps its trailing blank.
    if (operand.empty() && out.size() >= 2 && out[out.size() - 2] == ':')
        out.resize(out.size() - 2);
    return out;
}

// For a number without a row the message part is empty, so the result is just the prefix with its
// number, colon and blank. The shortening of a missing operand has already been done by
// error_message and does not touch the colon of this prefix.
std::string format_error(int number, std::string_view operand) {
    return "Error " + std::to_string(number) + ": " + error_message(number, operand);
}

}  // namespace virno
