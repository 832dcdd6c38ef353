.; Every numbered message: its text, its return code and what to do.
.topic errors "error messages" "error list" messages
.title Error messages
.toc vrmtoc
.seealso return codes, macro files
Errors are shown as "Error n: text". In the texts, ... stands for the
operand or file named in the message. Select a number for more.

    {l 1|error 1}  Invalid operand: ...
    {l 2|error 2}  Too many operands
    {l 3|error 3}  Too few operands
    {l 4|error 4}  Invalid number: ...
    {l 5|error 5}  Numeric operand too small: ...
    {l 6|error 6}  Numeric operand too large: ...
    {l 7|error 7}  Invalid fileid: ...
    {l 8|error 8}  Invalid or protected file: ...
    {l 9|error 9}  File not found: ...
   {l 10|error 10}  Path not found: ...
   {l 11|error 11}  Too many open files
   {l 12|error 12}  Memory management error
   {l 13|error 13}  Invalid drive specifier: ...
   {l 14|error 14}  Not same device
   {l 15|error 15}  Incomplete target specification
   {l 16|error 16}  Invalid target
   {l 17|error 17}  Target not found
   {l 18|error 18}  Invalid line name: ...
   {l 19|error 19}  Line name not defined
   {l 20|error 20}  No line names defined
   {l 21|error 21}  Invalid command: ...
   {l 22|error 22}  File has been changed - QQUIT to quit anyway
   {l 23|error 23}  REXX macro encountered, but RXINTMGR.COM is not loaded
   {l 24|error 24}  REXX macro encountered, but REXX.EXE is not loaded
   {l 25|error 25}  Error accessing REXX variable
   {l 26|error 26}  Too many windows defined - maximum is 8
   {l 27|error 27}  Invalid delimiter
   {l 28|error 28}  Invalid range
   {l 29|error 29}  Synonym table full
   {l 30|error 30}  Memory shortage - FSA memory full
   {l 31|error 31}  File already exists - use FFILE/SSAVE ...
   {l 32|error 32}  Invalid hexadecimal or decimal value
   {l 33|error 33}  Too many ARBCHARs
   {l 34|error 34}  Line not found
   {l 35|error 35}  Truncated
   {l 36|error 36}  No lines changed
   {l 37|error 37}  Maximum EDITV variable length exceeded
   {l 38|error 38}  Improper cursor position
   {l 39|error 39}  No remembered operand available
   {l 40|error 40}  Cannot find command processor
   {l 41|error 41}  Error loading command processor
   {l 42|error 42}  Insufficient memory available for command processor
   {l 43|error 43}  Operation would truncate box block
   {l 44|error 44}  No marked block
   {l 45|error 45}  Marked block not in current file
   {l 46|error 46}  Block boundary excluded, not in range, or past truncation column
   {l 47|error 47}  Operation invalid for line blocks
   {l 48|error 48}  Operation invalid for box blocks
   {l 49|error 49}  Operation invalid for stream blocks
   {l 50|error 50}  Invalid move location
   {l 51|error 51}  No preserved settings to restore
   {l 52|error 52}  Disk is write protected
   {l 53|error 53}  Command valid only when issued from a macro
   {l 54|error 54}  Device not ready: ...
   {l 55|error 55}  Printer out of paper
   {l 56|error 56}  I/O error on file ...
   {l 57|error 57}  Disk full error
   {l 58|error 58}  Maximum number of lines exceeded
   {l 59|error 59}  No lines are named
   {l 60|error 60}  Line name not found
   {l 61|error 61}  Command ignored due to error loading file
   {l 62|error 62}  No files left in the ring - command ignored
   {l 63|error 63}  Invalid cursor line or column
   {l 64|error 64}  Line not reserved
   {l 65|error 65}  VERSHIFT would become too large
   {l 66|error 66}  Invalid match position
   {l 67|error 67}  Invalid match character
   {l 68|error 68}  Matching character not found
   {l 69|error 69}  Macro line exceeds 250 character limit
   {l 70|error 70}  No lines marked
   {l 71|error 71}  Macro not found: ...
   {l 72|error 72}  VIRNO cannot reset screen width
   {l 73|error 73}  Operand unsupported by hardware configuration
   {l 74|error 74}  Prefix area contains pending commands
   {l 75|error 75}  Too many sort fields - maximum is 10
   {l 76|error 76}  Too many lines to sort
   {l 78|error 78}  Hit queue full
   {l 79|error 79}  Invalid .VML file header line: ...
   {l 80|error 80}  ... - Operation interrupted by Ctrl-Break
   {l 81|error 81}  REXX macros require Personal REXX 2.0 or later
   {l 82|error 82}  Error in REXX macro "..."
   {l 83|error 83}  Error installing REXX function package
   {l 84|error 84}  Invalid macro name: ...
   {l 85|error 85}  Too many files in the ring
   {l 86|error 86}  Unexpected null character encountered
   {l 87|error 87}  Cursor line not in scope
   {l 88|error 88}  Macro has multi-line definition
   {l 89|error 89}  Invalid column target
   {l 90|error 90}  Internal VIRNO stack full
   {l 91|error 91}  Memory shortage - ISA memory full
   {l 92|error 92}  Command too long
   {l 93|error 93}  Fileid already in ring: ...
   {l 94|error 94}  Arithmetic overflow
   {l 95|error 95}  Invalid data on end of clause
   {l 96|error 96}  Invalid expression
   {l 97|error 97}  Invalid hexadecimal constant
   {l 98|error 98}  Invalid variable name
   {l 99|error 99}  Invalid whole number
  {l 100|error 100}  Control stack full
  {l 101|error 101}  Logical value not zero or one
  {l 102|error 102}  Not numeric value
  {l 103|error 103}  Symbol expected
  {l 104|error 104}  THEN expected
  {l 106|error 106}  Unbalanced parentheses
  {l 107|error 107}  Unexpected or unmatched END
  {l 108|error 108}  Unexpected THEN or ELSE
  {l 109|error 109}  Unmatched "/*" or quote
  {l 111|error 111}  Invalid function call
  {l 112|error 112}  Function not found
  {l 113|error 113}  Macro interrupted by Ctrl-Break
  {l 114|error 114}  Interpretation error
  {l 115|error 115}  Invalid LEAVE or ITERATE
  {l 116|error 116}  Invalid DO syntax
  {l 117|error 117}  More than 1000 lines in VEXX macro
  {l 118|error 118}  Unsupported REXX feature
  {l 119|error 119}  Invalid TRACE request
  {l 120|error 120}  Invalid subkeyword found
  {l 121|error 121}  Invalid PARSE template
  {l 122|error 122}  Function did not return result
  {l 123|error 123}  Invalid label
  {l 124|error 124}  Unexpected PROCEDURE
  {l 125|error 125}  Uninitialized variable; NOVALUE ON
  {l 131|error 131}  Invalid DEFBUTTON value
  {l 132|error 132}  Another process has exclusive access to ...
  {l 133|error 133}  File not locked ...
  {l 134|error 134}  REXX macro encountered, but REXX is not available
  {l 136|error 136}  The file is already locked
  {l 137|error 137}  No font available to support mode
  {l 138|error 138}  Unexpected file timestamp change - use FFILE/SSAVE ...
  {l 139|error 139}  File locking requires DOS 3.3 or greater
  {l 140|error 140}  File locking requires that SHARE.EXE be loaded
  {l 141|error 141}  Read-only file: ...
  {l 142|error 142}  Command invalid while mouse button is pressed
  {l 143|error 143}  Network access error
  {l 144|error 144}  Nothing to UNDO
  {l 145|error 145}  Nothing to REDO
  {l 146|error 146}  Out of memory - UNDO or REDO incompletely processed
  {l 147|error 147}  Out of memory - couldn't process UNDO or REDO
  {l 149|error 149}  Enhanced keyboard not available
  {l 151|error 151}  OS/2 error ...
  {l 152|error 152}  Macro ... not currently in storage
  {l 153|error 153}  REXX not accessible
  {l 154|error 154}  Fatal XMS failure ... detected by VIRNO
  {l 155|error 155}  Fatal EMS failure ... detected by VIRNO
  {l 156|error 156}  Command line unavailable
  {l 157|error 157}  Supported Microsoft mouse driver not loaded
  {l 158|error 158}  Command invalid with NOMOUSE option
  {l 159|error 159}  VHELP.EXE not found
  {l 160|error 160}  Unable to initialize OS/2 threads or semaphores
  {l 162|error 162}  Command invalid with NOSCREEN option
  {l 163|error 163}  Not enough available memory for VHELP
  {l 164|error 164}  Cannot merge overlapping areas

The return code of a command that fails is the one listed with its
error; see {l return codes}.

.topic "error 1"
.title Error 1
.toc errors
Error 1: Invalid operand: ...

A word in the operands is not one the command knows, or is in the wrong
place. The message names the word.

Return code: 5

.topic "error 2"
.title Error 2
.toc errors
Error 2: Too many operands

More operands were given than the command takes. Look at the syntax in
the command's topic.

Return code: 5

.topic "error 3"
.title Error 3
.toc errors
Error 3: Too few operands

The command needs an operand that was not given.

Return code: 5

.topic "error 4"
.title Error 4
.toc errors
Error 4: Invalid number: ...

A number was expected; the word named is not one (an optional sign and
at most 9 digits), or "*" is not allowed there.

Return code: 5

.topic "error 5"
.title Error 5
.toc errors
Error 5: Numeric operand too small: ...

The number is below the smallest value allowed here.

Return code: 5

.topic "error 6"
.title Error 6
.toc errors
Error 6: Numeric operand too large: ...

The number is above the largest value allowed here.

Return code: 5

.topic "error 7"
.title Error 7
.toc errors
Error 7: Invalid fileid: ...

The fileid cannot name a file, for example because it is empty or has a
part that is too long.

Return code: 20

.topic "error 8"
.title Error 8
.toc errors
Error 8: Invalid or protected file: ...

The name is a directory or a special file, or you may not read or write
it.

Return code: 12

.topic "error 9"
.title Error 9
.toc errors
Error 9: File not found: ...

No file of that name exists; for GET, and for the first file when the
editor starts with an empty answer.

Return code: 28

.topic "error 10"
.title Error 10
.toc errors
Error 10: Path not found: ...

A directory in the fileid does not exist.

Return code: 28

.topic "error 11"
.title Error 11
.toc errors
Error 11: Too many open files

The editor has as many files open as the system allows.

Return code: 100

.topic "error 12"
.title Error 12
.toc errors
Error 12: Memory management error

The system reported a memory management failure.

Return code: 99

.topic "error 13"
.title Error 13
.toc errors
Error 13: Invalid drive specifier: ...

Linux has no drive letters, so a drive given to CHDRIVE or QUERY
DIRECTORY is refused.

Return code: 24

.topic "error 14"
.title Error 14
.toc errors
Error 14: Not same device

A file cannot be renamed onto another file system; copy it instead.

Return code: 99

.topic "error 15"
.title Error 15
.toc errors
Error 15: Incomplete target specification

The target ends too early, for example after "~" or after PREFIX.

Return code: 5

.topic "error 16"
.title Error 16
.toc errors
Error 16: Invalid target

The target is not valid: two signs, a sign before ":", "." or a keyword,
more than 10 terms, or an empty string with PREFIX, SUFFIX or WORD.

Return code: 5

.topic "error 17"
.title Error 17
.toc errors
Error 17: Target not found

The search found nothing, or the line named is hidden or outside the
range. The current line does not move (with SET STAY ON).

Return code: 2

.topic "error 18"
.title Error 18
.toc errors
Error 18: Invalid line name: ...

A line name must start with ".".

Return code: 5

.topic "error 19"
.title Error 19
.toc errors
Error 19: Line name not defined

The line name is not defined in this file.

Return code: 2

.topic "error 20"
.title Error 20
.toc errors
Error 20: No line names defined

No line of the file has a name.

Return code: 3

.topic "error 21"
.title Error 21
.toc errors
Error 21: Invalid command: ...

The command word is neither a command, nor an option, nor (with IMPMACRO
ON) a macro. The return code is -1.

Return code: -1

.topic "error 22"
.title Error 22
.toc errors
Error 22: File has been changed - QQUIT to quit anyway

The file has changes that are not saved. Save it with FILE or SAVE, or
leave it with QQUIT.

Return code: 12

.topic "error 23"
.title Error 23
.toc errors
Error 23: REXX macro encountered, but RXINTMGR.COM is not loaded

A REXX macro cannot run because its interpreter is missing.

Return code: 99

.topic "error 24"
.title Error 24
.toc errors
Error 24: REXX macro encountered, but REXX.EXE is not loaded

A REXX macro cannot run because its interpreter is missing.

Return code: 99

.topic "error 25"
.title Error 25
.toc errors
Error 25: Error accessing REXX variable

A variable of the REXX macro could not be read or set.

Return code: 99

.topic "error 26"
.title Error 26
.toc errors
Error 26: Too many windows defined - maximum is 8

SET SCREEN would make more than 8 windows.

Return code: 4

.topic "error 27"
.title Error 27
.toc errors
Error 27: Invalid delimiter

A string must start with a delimiter that is not a letter or a digit.

Return code: 5

.topic "error 28"
.title Error 28
.toc errors
Error 28: Invalid range

In SET RANGE the second target lies before the first.

Return code: 5

.topic "error 29"
.title Error 29
.toc errors
Error 29: Synonym table full

At most 100 synonyms can be defined.

Return code: 95

.topic "error 30"
.title Error 30
.toc errors
Error 30: Memory shortage - FSA memory full

The editor ran out of memory for lines or work space. Save your work,
quit files you do not need, and try again.

Return code: 94

.topic "error 31"
.title Error 31
.toc errors
Error 31: File already exists - use FFILE/SSAVE ...

FILE and SAVE do not write over another existing file. Use FFILE or
SSAVE to write over it.

Return code: 3

.topic "error 32"
.title Error 32
.toc errors
Error 32: Invalid hexadecimal or decimal value

A string in x'..' or d'..' form is not valid: hexadecimal digits in
pairs, or decimal numbers below 256, and a closing quote.

Return code: 5

.topic "error 33"
.title Error 33
.toc errors
Error 33: Too many ARBCHARs

A string may hold at most 8 of each ARBCHAR character, and the new
string of CHANGE no more than the old one.

Return code: 5

.topic "error 34"
.title Error 34
.toc errors
Error 34: Line not found

FIND and its relatives found no line that starts with the text.

Return code: 2

.topic "error 35"
.title Error 35
.toc errors
Error 35: Truncated

Text that would pass the truncation column was cut off. The command was
done otherwise; the return code is 3.

Return code: 3

.topic "error 36"
.title Error 36
.toc errors
Error 36: No lines changed

The command found nothing to change.

Return code: 4

.topic "error 37"
.title Error 37
.toc errors
Error 37: Maximum EDITV variable length exceeded

An EDITV value is longer than the maximum line length.

Return code: 95

.topic "error 38"
.title Error 38
.toc errors
Error 38: Improper cursor position

The cursor is not where the command or operation can work, for example
on the Top of File line or outside the text.

Return code: 2

.topic "error 39"
.title Error 39
.toc errors
Error 39: No remembered operand available

A command was given "=" as its operand, or no operand, but none was
remembered for it yet.

Return code: 3

.topic "error 40"
.title Error 40
.toc errors
Error 40: Cannot find command processor

No shell could be started for DOS.

Return code: 99

.topic "error 41"
.title Error 41
.toc errors
Error 41: Error loading command processor

The shell could not be started.

Return code: 99

.topic "error 42"
.title Error 42
.toc errors
Error 42: Insufficient memory available for command processor

There is not enough memory to start the shell.

Return code: 99

.topic "error 43"
.title Error 43
.toc errors
Error 43: Operation would truncate box block

The box block would not fit before the truncation column at the
destination.

Return code: 2

.topic "error 44"
.title Error 44
.toc errors
Error 44: No marked block

The command needs a marked block, and there is none. Mark one with MARK
or Alt-B, Alt-L, Alt-Z.

Return code: 2

.topic "error 45"
.title Error 45
.toc errors
Error 45: Marked block not in current file

The marked block is in another file, and the command works only on the
current file.

Return code: 2

.topic "error 46"
.title Error 46
.toc errors
Error 46: Block boundary excluded, not in range, or past truncation column

An end of the block is hidden or outside the range, or its columns lie
past the truncation column.

Return code: 2

.topic "error 47"
.title Error 47
.toc errors
Error 47: Operation invalid for line blocks

This command cannot work on a line block.

Return code: 2

.topic "error 48"
.title Error 48
.toc errors
Error 48: Operation invalid for box blocks

This command cannot work on a box block.

Return code: 2

.topic "error 49"
.title Error 49
.toc errors
Error 49: Operation invalid for stream blocks

This command cannot work on a stream block.

Return code: 2

.topic "error 50"
.title Error 50
.toc errors
Error 50: Invalid move location

A block cannot be moved into itself.

Return code: 2

.topic "error 51"
.title Error 51
.toc errors
Error 51: No preserved settings to restore

RESTORE was given without a PRESERVE before it.

Return code: 3

.topic "error 52"
.title Error 52
.toc errors
Error 52: Disk is write protected

The file system is mounted read-only.

Return code: 12

.topic "error 53"
.title Error 53
.toc errors
Error 53: Command valid only when issued from a macro

The command (EXTRACT, READV, ALERT, DIALOG, EDITV GET and PUT) can only
be used in a macro.

Return code: -3

.topic "error 54"
.title Error 54
.toc errors
Error 54: Device not ready: ...

The device, for example the printer, is not ready.

Return code: 100

.topic "error 55"
.title Error 55
.toc errors
Error 55: Printer out of paper

The printer reports that it is out of paper.

Return code: 100

.topic "error 56"
.title Error 56
.toc errors
Error 56: I/O error on file ...

Reading or writing the file failed.

Return code: 100

.topic "error 57"
.title Error 57
.toc errors
Error 57: Disk full error

The disk is full: the file could not be written completely. The old file
on disk is still as it was.

Return code: 13

.topic "error 58"
.title Error 58
.toc errors
Error 58: Maximum number of lines exceeded

A file holds at most 999999998 lines.

Return code: 95

.topic "error 59"
.title Error 59
.toc errors
Error 59: No lines are named

QUERY POINT * found no named line.

Return code: 3

.topic "error 60"
.title Error 60
.toc errors
Error 60: Line name not found

SET POINT .name OFF names a line name that does not exist.

Return code: 2

.topic "error 61"
.title Error 61
.toc errors
Error 61: Command ignored due to error loading file

The file could not be read, so commands on it are refused; it is removed
from the ring.

Return code: 6

.topic "error 62"
.title Error 62
.toc errors
Error 62: No files left in the ring - command ignored

The command needs a file in the ring.

Return code: 6

.topic "error 63"
.title Error 63
.toc errors
Error 63: Invalid cursor line or column

CURSOR names a line or column that is not shown in the window.

Return code: 1

.topic "error 64"
.title Error 64
.toc errors
Error 64: Line not reserved

SET RESERVED position OFF names a row that is not reserved.

Return code: 4

.topic "error 65"
.title Error 65
.toc errors
Error 65: VERSHIFT would become too large

LEFT, RIGHT or RGTLEFT would shift the view further than the maximum
line length.

Return code: 5

.topic "error 66"
.title Error 66
.toc errors
Error 66: Invalid match position

CMATCH needs the cursor on a line of the file, within the truncation
column.

Return code: 2

.topic "error 67"
.title Error 67
.toc errors
Error 67: Invalid match character

CMATCH works only on ( ) \{ \} [ ] < >.

Return code: 2

.topic "error 68"
.title Error 68
.toc errors
Error 68: Matching character not found

CMATCH found no partner before the Top or End of File.

Return code: 2

.topic "error 69"
.title Error 69
.toc errors
Error 69: Macro line exceeds 250 character limit

A macro line may hold at most 250 characters.

Return code: 97

.topic "error 70"
.title Error 70
.toc errors
Error 70: No lines marked

MARK cannot mark the Top or End of File line.

Return code: 4

.topic "error 71"
.title Error 71
.toc errors
Error 71: Macro not found: ...

MACRO, HIT or DEBUG names a macro that is neither in storage, nor a key,
nor a file along MACROPATH.

Return code: -1

.topic "error 72"
.title Error 72
.toc errors
Error 72: VIRNO cannot reset screen width

SET PSCREEN cannot change the number of columns.

Return code: 100

.topic "error 73"
.title Error 73
.toc errors
Error 73: Operand unsupported by hardware configuration

The terminal cannot do what was asked, for example change SET BLINK.

Return code: 100

.topic "error 74"
.title Error 74
.toc errors
Error 74: Prefix area contains pending commands

SORT refuses to run while prefix commands are pending. Run them (Enter)
or clear them with RESET PREFIX.

Return code: 8

.topic "error 75"
.title Error 75
.toc errors
Error 75: Too many sort fields - maximum is 10

SORT takes at most 10 fields.

Return code: 95

.topic "error 76"
.title Error 76
.toc errors
Error 76: Too many lines to sort

The range is too large to sort.

Return code: 95

.topic "error 78"
.title Error 78
.toc errors
Error 78: Hit queue full

At most 12 keys or macros can wait in the HIT queue.

Return code: 95

.topic "error 79"
.title Error 79
.toc errors
Error 79: Invalid .VML file header line: ...

In a macro library, a line before the first ":name" header must be empty
or a comment.

Return code: 97

.topic "error 80"
.title Error 80
.toc errors
Error 80: ... - Operation interrupted by Ctrl-Break

Ctrl-C (Break) interrupted the command named; what it did before stays
done.

Return code: 96

.topic "error 81"
.title Error 81
.toc errors
Error 81: REXX macros require Personal REXX 2.0 or later

A REXX macro needs a newer REXX interpreter.

Return code: 99

.topic "error 82"
.title Error 82
.toc errors
Error 82: Error in REXX macro "..."

The REXX interpreter reported an error in the macro named; its own
message was shown first.

Return code: 98

.topic "error 83"
.title Error 83
.toc errors
Error 83: Error installing REXX function package

The REXX interpreter refused the editor's functions.

Return code: 99

.topic "error 84"
.title Error 84
.toc errors
Error 84: Invalid macro name: ...

A macro name may have 1 to 40 characters and no blanks.

Return code: 97

.topic "error 85"
.title Error 85
.toc errors
Error 85: Too many files in the ring

The ring holds at most 100 files. Quit some first.

Return code: 95

.topic "error 86"
.title Error 86
.toc errors
Error 86: Unexpected null character encountered

A command or macro line holds a NUL character.

Return code: 5

.topic "error 87"
.title Error 87
.toc errors
Error 87: Cursor line not in scope

The command works on the cursor line, and that line is hidden.

Return code: 2

.topic "error 88"
.title Error 88
.toc errors
Error 88: Macro has multi-line definition

EXTRACT /MACRO/ cannot give a definition of several lines.

Return code: 95

.topic "error 89"
.title Error 89
.toc errors
Error 89: Invalid column target

A column target cannot be a keyword, a Boolean term or "&".

Return code: 5

.topic "error 90"
.title Error 90
.toc errors
Error 90: Internal VIRNO stack full

Macros or synonyms call each other too deeply.

Return code: 95

.topic "error 91"
.title Error 91
.toc errors
Error 91: Memory shortage - ISA memory full

The editor ran out of memory for its own records.

Return code: 94

.topic "error 92"
.title Error 92
.toc errors
Error 92: Command too long

A command may not be longer than the maximum line length.

Return code: 95

.topic "error 93"
.title Error 93
.toc errors
Error 93: Fileid already in ring: ...

Another file of the ring already has that fileid.

Return code: 4

.topic "error 94"
.title Error 94
.toc errors
Error 94: Arithmetic overflow

A result beyond 999999999, an overflow, or a division by 0.

Return code: 98

.topic "error 95"
.title Error 95
.toc errors
Error 95: Invalid data on end of clause

Something follows an instruction that takes nothing more, for example
END, NOP, LEAVE or PROCEDURE.

Return code: 98

.topic "error 96"
.title Error 96
.toc errors
Error 96: Invalid expression

An expression is incomplete or has an operator in the wrong place.

Return code: 98

.topic "error 97"
.title Error 97
.toc errors
Error 97: Invalid hexadecimal constant

A hexadecimal string such as '41 42'x is not valid.

Return code: 98

.topic "error 98"
.title Error 98
.toc errors
Error 98: Invalid variable name

A value was assigned to something that is not a variable name, or a name
became longer than 250 characters.

Return code: 98

.topic "error 99"
.title Error 99
.toc errors
Error 99: Invalid whole number

A whole number is needed here, and the value is negative or not one.

Return code: 98

.topic "error 100"
.title Error 100
.toc errors
Error 100: Control stack full

DO and IF are nested too deeply, or macros run inside each other too
deeply.

Return code: 98

.topic "error 101"
.title Error 101
.toc errors
Error 101: Logical value not zero or one

IF, WHILE, UNTIL and the operators & | \\ need 1 or 0.

Return code: 98

.topic "error 102"
.title Error 102
.toc errors
Error 102: Not numeric value

Arithmetic or a DO needs a whole number, and the value is not one.

Return code: 98

.topic "error 103"
.title Error 103
.toc errors
Error 103: Symbol expected

DROP, CALL or PARSE VAR needs a symbol here.

Return code: 98

.topic "error 104"
.title Error 104
.toc errors
Error 104: THEN expected

IF must be followed by THEN.

Return code: 98

.topic "error 106"
.title Error 106
.toc errors
Error 106: Unbalanced parentheses

A "(" has no matching ")" in the clause.

Return code: 98

.topic "error 107"
.title Error 107
.toc errors
Error 107: Unexpected or unmatched END

An END without DO, or a DO without END.

Return code: 98

.topic "error 108"
.title Error 108
.toc errors
Error 108: Unexpected THEN or ELSE

THEN or ELSE stands where it does not belong to an IF.

Return code: 98

.topic "error 109"
.title Error 109
.toc errors
Error 109: Unmatched "/*" or quote

A comment or a quoted string must end on the line where it starts.

Return code: 98

.topic "error 111"
.title Error 111
.toc errors
Error 111: Invalid function call

A function was called with wrong arguments: too many, a required one
left out, or a value of the wrong kind.

Return code: 98

.topic "error 112"
.title Error 112
.toc errors
Error 112: Function not found

No internal routine, built-in function or editor function has that name.

Return code: 98

.topic "error 113"
.title Error 113
.toc errors
Error 113: Macro interrupted by Ctrl-Break

Ctrl-C (Break) stopped the macro.

Return code: 98

.topic "error 114"
.title Error 114
.toc errors
Error 114: Interpretation error

The macro's control structure was broken inside the interpreter.

Return code: 98

.topic "error 115"
.title Error 115
.toc errors
Error 115: Invalid LEAVE or ITERATE

LEAVE or ITERATE stands outside a repeating DO loop.

Return code: 98

.topic "error 116"
.title Error 116
.toc errors
Error 116: Invalid DO syntax

A DO has TO, BY or FOR twice.

Return code: 98

.topic "error 117"
.title Error 117
.toc errors
Error 117: More than 1000 lines in VEXX macro

A VEXX macro may have at most 1000 lines.

Return code: 98

.topic "error 118"
.title Error 118
.toc errors
Error 118: Unsupported REXX feature

The macro uses a REXX feature that VEXX does not have (ADDRESS, SIGNAL,
SELECT, "/" division...). Write it as a REXX macro.

Return code: 98

.topic "error 119"
.title Error 119
.toc errors
Error 119: Invalid TRACE request

The TRACE setting is not valid.

Return code: 98

.topic "error 120"
.title Error 120
.toc errors
Error 120: Invalid subkeyword found

PARSE must be followed by ARG, PULL, LINEIN, VAR, VALUE, SOURCE or
VERSION.

Return code: 98

.topic "error 121"
.title Error 121
.toc errors
Error 121: Invalid PARSE template

The PARSE template is not valid, or PARSE VALUE lacks WITH.

Return code: 98

.topic "error 122"
.title Error 122
.toc errors
Error 122: Function did not return result

A routine called as a function ended without RETURN and a value.

Return code: 98

.topic "error 123"
.title Error 123
.toc errors
Error 123: Invalid label

A label must stand at the start of its line.

Return code: 98

.topic "error 124"
.title Error 124
.toc errors
Error 124: Unexpected PROCEDURE

PROCEDURE must be the first clause of an internal routine.

Return code: 98

.topic "error 125"
.title Error 125
.toc errors
Error 125: Uninitialized variable; NOVALUE ON

With SET NOVALUE ON a variable was used that was never set.

Return code: 98

.topic "error 131"
.title Error 131
.toc errors
Error 131: Invalid DEFBUTTON value

DEFBUTTON names a button that the box does not have.

Return code: 5

.topic "error 132"
.title Error 132
.toc errors
Error 132: Another process has exclusive access to ...

Another program holds a lock on the file.

Return code: 12

.topic "error 133"
.title Error 133
.toc errors
Error 133: File not locked ...

UNLOCK was given for a file that holds no lock.

Return code: 5

.topic "error 134"
.title Error 134
.toc errors
Error 134: REXX macro encountered, but REXX is not available

A REXX macro was to run, but no REXX interpreter library could be
loaded.

Return code: 99

.topic "error 136"
.title Error 136
.toc errors
Error 136: The file is already locked

LOCK was given for a file that is locked already.

Return code: 5

.topic "error 137"
.title Error 137
.toc errors
Error 137: No font available to support mode

The terminal cannot show the screen size asked for.

Return code: 99

.topic "error 138"
.title Error 138
.toc errors
Error 138: Unexpected file timestamp change - use FFILE/SSAVE ...

The file on disk was changed by another program since it was read. Look
at it first, or use FFILE or SSAVE to write over it.

Return code: 3

.topic "error 139"
.title Error 139
.toc errors
Error 139: File locking requires DOS 3.3 or greater

File locking is not available.

Return code: 99

.topic "error 140"
.title Error 140
.toc errors
Error 140: File locking requires that SHARE.EXE be loaded

File locking is not available.

Return code: 99

.topic "error 141"
.title Error 141
.toc errors
Error 141: Read-only file: ...

The file is read-only on disk; it can be read but not written or locked.

Return code: 12

.topic "error 142"
.title Error 142
.toc errors
Error 142: Command invalid while mouse button is pressed

The command cannot run while a mouse button is held.

Return code: 99

.topic "error 143"
.title Error 143
.toc errors
Error 143: Network access error

A network file system reported an error.

Return code: 100

.topic "error 144"
.title Error 144
.toc errors
Error 144: Nothing to UNDO

There are no changes to undo.

Return code: 4

.topic "error 145"
.title Error 145
.toc errors
Error 145: Nothing to REDO

There is nothing to redo: UNDO was not used, or a change was made after
it.

Return code: 4

.topic "error 146"
.title Error 146
.toc errors
Error 146: Out of memory - UNDO or REDO incompletely processed

UNDO or REDO ran out of memory and could only be partly done; the undo
history was dropped.

Return code: 94

.topic "error 147"
.title Error 147
.toc errors
Error 147: Out of memory - couldn't process UNDO or REDO

UNDO or REDO ran out of memory; the file was put back as before and the
undo history dropped.

Return code: 4

.topic "error 149"
.title Error 149
.toc errors
Error 149: Enhanced keyboard not available

SET KEYBOARD ENHANCED was refused.

Return code: 100

.topic "error 151"
.title Error 151
.toc errors
Error 151: OS/2 error ...

The system reported an error that has no number of its own; the message
names it.

Return code: 99

.topic "error 152"
.title Error 152
.toc errors
Error 152: Macro ... not currently in storage

DEFINE name or MACROS name names no key or macro in storage.

Return code: 3

.topic "error 153"
.title Error 153
.toc errors
Error 153: REXX not accessible

No REXX interpreter can be loaded, so QUERY REXXVERSION has no answer.

Return code: 99

.topic "error 154"
.title Error 154
.toc errors
Error 154: Fatal XMS failure ... detected by VIRNO

A failure of the memory services.

Return code: 99

.topic "error 155"
.title Error 155
.toc errors
Error 155: Fatal EMS failure ... detected by VIRNO

A failure of the memory services.

Return code: 99

.topic "error 156"
.title Error 156
.toc errors
Error 156: Command line unavailable

The window has no command line (SET CMDLINE OFF).

Return code: 1

.topic "error 157"
.title Error 157
.toc errors
Error 157: Supported Microsoft mouse driver not loaded

The terminal offers no mouse.

Return code: 99

.topic "error 158"
.title Error 158
.toc errors
Error 158: Command invalid with NOMOUSE option

The editor was started with the NOMOUSE option.

Return code: 5

.topic "error 159"
.title Error 159
.toc errors
Error 159: VHELP.EXE not found

The help viewer vhelp is neither beside virno nor on the PATH.

Return code: 99

.topic "error 160"
.title Error 160
.toc errors
Error 160: Unable to initialize OS/2 threads or semaphores

The editor could not set up its threads at start-up.

Return code: 99

.topic "error 162"
.title Error 162
.toc errors
Error 162: Command invalid with NOSCREEN option

The command needs the full screen, and the editor runs with NOSCREEN (or
without a terminal).

Return code: 4

.topic "error 163"
.title Error 163
.toc errors
Error 163: Not enough available memory for VHELP

There is not enough memory to start the help viewer.

Return code: 99

.topic "error 164"
.title Error 164
.toc errors
Error 164: Cannot merge overlapping areas

MERGE needs two ranges of lines that do not overlap.

Return code: 1
