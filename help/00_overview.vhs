.; Overview of the editor: the default topic and the main guide topics.
.topic vrmtoc overview contents
.title The virno editor - overview
.fixed 2
{b virno}: a full-screen, command-driven text editor for Linux terminals
{d ------------------------------------------------------------------------}

virno keeps a ring of up to 100 files in memory and shows them in up to
eight windows. You work by typing commands on the command line, by keys
(each key runs a small macro), by prefix commands typed beside lines, and
with the mouse. Everything can be automated in the macro language VEXX,
and macros that start with a comment run in an external REXX interpreter.

{b Starting the editor}
  virno notes.txt              edit notes.txt (created when it is new)
  virno dir *.c                list the C files of the current directory
  virno notes.txt (noprofile   edit without running the profile
See {l Starting the editor|starting} and {l start-up options|startup options}.

{b Where to look next}
  {l The screen|the screen}               what the parts of the screen are for
  {l Commands|commands}                  every command, with its abbreviation
  {l SET options|set options}               settings you change with SET, QUERY
  {l Targets|targets}                   how commands name lines and columns
  {l Prefix commands|prefix commands}           commands typed beside a line
  {l Keys|keys}                      what each key does, and DEFINE
  {l The mouse|using the mouse}                 clicks, marking, scroll bars, mouse bar
  {l SOS operations|sos operations}            the cursor and field operations
  {l Files and the ring|files}        fileids, line ends, saving, backups
  {l Blocks|blocks}                    line, box and stream blocks
  {l Macros|macro files}               macro files, libraries, the profile
  {l The VEXX language|vexx}         instructions, expressions, PARSE
  {l Functions|functions}                 built-in and editor functions
  {l Error messages|errors}            every numbered message explained
  {l Return codes|return codes}              what RC means after a command
  {l How to read this help|syntax}     the notation used in these topics
  {l Using the help viewer|VHelp Help}     keys and commands of this viewer

Type {b help} and a name on the editor's command line to come straight to
a topic: {b help change}, {b help set zone}, {b help sos tab},
{b help function substr}, {b help error 17}. The shortest abbreviation
of a command or an option works too: {b help c} shows CHANGE and
{b help z} shows SET ZONE.

.topic syntax notation "how to read this help"
.title How to read this help
.toc vrmtoc
.seealso commands, set options, targets
{b Syntax lines}
A syntax line shows the command word, then its operands:

  {b Change} /string1/string2/ [target [n [m]]]

- Upper-case letters of the command word are the shortest abbreviation
  you may type: C, CH, CHA ... CHANGE all mean CHANGE. Case never matters
  when you type a command.
- Words in lower case stand for something you supply: a target, a number,
  a fileid, a text.
- Square brackets [ ] enclose operands you may leave out.
- A vertical bar | separates choices: ON | OFF means type ON or OFF.
- Keywords that may be abbreviated are shown the same way as commands.

{b Delimited strings}
Strings such as /string1/ start with any character that is not a letter
or a digit (the delimiter) and end at the next one. The last delimiter may
be left out when nothing follows the string.

{b Columns and lines}
Columns are counted from 1. Line 0 is the "Top of File" line; the "End of
File" line follows the last line of the file.

.topic starting startup "starting the editor" "virno command line" "environment variable" "virno variable"
.title Starting the editor
.toc vrmtoc
.seealso startup options, profile, virno, dir, exit codes
{b virno} [fileid | {b dir} [filespec...]] [{b (}options[{b )}]]

The operands name the first file to edit. Options go after a left
parenthesis; see {l start-up options|startup options}.

  virno report.txt            edit one file
  virno dir /etc/*.conf       start with a directory listing
  virno "my notes.txt"        a fileid with blanks, in double quotes
  virno (noprofile            no file given: virno asks for one

Without a fileid the editor asks "What file do you want to edit ?" and
reads the answer from the terminal; options given on the command line
still apply to the answer. An empty answer ends the editor with exit
code 2.

{b The VIRNO environment variable}
Options that you always want can be put into the environment variable
VIRNO, for example  export VIRNO="width 2000 nomouse". They are read
before the command line. An error in them is reported with "Error in
VIRNO= environment variable" and the editor does not start.

{b The profile}
After the first file is added to the ring the editor runs the profile
macro ({l profile}), before the file's lines are read, so that SET
commands in the profile apply to that file.

{b Batch use}
When standard input is not a terminal, virno reads keys from it as bytes
(a line feed is Enter) and writes messages to standard output:

  printf 'c/old/new/ * *\nfile\n' | virno notes.txt

changes every "old" into "new" and files the result.

{b Ending}
The editor ends when the last file leaves the ring: {l quit}, {l qquit},
{l file} or {l ffile} on the last file. See {l exit codes}.

.topic "exit codes" "exit code"
.title Exit codes of the editor
.toc starting
.seealso quit, qquit, set sysrc, sos abort
virno ends with one of these process exit codes:

  0       normal end
  n       the number given to QUIT n or QQUIT n on the last file, or
          set by SET SYSRC n (0 to 255)
  2       an error before the first file was in the ring (for example
          the first file could not be read, or a bad start-up option)
  4       SOS ABORT ended the editor at once

When messages had to be written to the terminal while the full screen was
in use, the editor shows "Press any key..." before it ends, so that you
can read them.

.topic "the screen" windows "screen layout" "status line" "column pointer" "cursor line" "focus line"
.title The screen
.toc vrmtoc
.seealso set screen, set idline, set msgline, set cmdline, set prefix
The screen holds one to eight windows and one status line. Each window
has, from top to bottom by default:

  {b id line}        fileid, current line and column, file size, the lock
                 marker and the alteration counts ({l set idline})
  {b message line}   messages and errors of commands ({l set msgline})
  {b file area}      the lines of the file around the current line
  {b command line}   "====> " and the command you type ({l set cmdline})

Optional rows: the scale ({l set scale}), the tab line
({l set tabline}), reserved lines ({l set reserved}) and the prefix
area beside each line ({l set prefix}).

{b The current line} is the line on the current-line row
({l set curline}), normally the middle of the window. Most commands act
on it or start from it. The "Top of File" and "End of File" lines mark
the ends of the file.

{b The status line} ({l set statusline}) shows the number of files in
the ring, the clock ({l set clock}), the character under the cursor
({l set hexdisplay}), the shift states ({l set shiftstate}) and the type
letter of a marked block: B box, L line, S stream (lower case when the
block is in another file).

{b The column pointer} is a column of the current line from which the
column commands (CINSERT, CDELETE, CLOCATE ...) start; the scale shows
it as "|". {l clocate} moves it.

{b The cursor line.} When a key runs a command while the cursor is on a
line of the file, most commands work on that line instead of the current
line: Alt-D deletes the line under the cursor, and a LOCATE moves the
cursor rather than the window, which scrolls only when the line found is
off the screen.

{b Windows} are made with {l set screen}. The cursor moves between them
with {l SOS TABCMDF|sos tabcmdf} (F10 by default).

{b Excluded lines} (see {l all} and {l set display}) are shown as one
shadow row "--- n line(s) not displayed ---" when {l set shadow} is ON.

.topic files "the ring" fileids "files and the ring"
.title Files and the ring
.toc vrmtoc
.seealso virno, file, save, quit, set eolin, set backup, set fileid
Every file you edit is in the {b ring}: up to 100 files kept in memory.
{l virno} (or X, XEDIT) adds a file or makes another file current;
{l virno} without an operand goes to the next file of the ring, and
VIRNO - to the previous one. {l QUERY RING|set ring} lists the ring.

{b Fileids} are ordinary Linux paths. A fileid that is relative is taken
from the current directory. Names are case-sensitive. A fileid that
contains blanks is written in double quotes. When you save or edit with
a partial fileid, an "=" in a part means "the same as the current file":
  file =.bak        save under the current name with extension bak

{b Reading}: lines end with LF, CR LF or CR as {l set eolin} allows; tabs
can be expanded ({l set tabsin}); a line longer than the maximum line
length ({l option width}) is split into two lines.

{b Writing}: lines end with LF unless {l set eolout} says otherwise;
trailing blanks are removed unless {l set trailing} keeps them; tabs can
be put back ({l set tabsout}); fixed records follow {l set lrecl} and
{l set recfm}.

{b Saving safely}: the new text is first written to a temporary file in
the same directory, which then replaces the old file. If anything fails
while writing, the old file on disk is left as it was. With
{l set backup} KEEP the old file is kept with the extension bak
(notes.txt keeps notes.bak).

{b Other protections}: {l set timecheck} warns when another program
changed the file since it was read; {l set autosave} writes a copy with
extension "aus" every so many alterations; {l lock} takes an advisory
lock so that other programs that honour locks leave the file alone.

.topic "return codes" rc "return code"
.title Return codes
.toc vrmtoc
.seealso errors, macro files, query
Every command sets a return code. Macros see it in the variable RC;
{l QUERY LASTRC|set lastrc} shows the last one.

   0      success
   1      a target reached the Top or End of File, or similar
   2      not found (a target, a line name, a matching bracket)
   3      a partial success: lines truncated, nothing to recover
   4      nothing done (no lines changed, nothing to undo)
   5      bad operands
   6      the file could not be loaded; no file in the ring
  12      the file is protected, changed or locked by another process
  13      disk full
  20      invalid fileid
  28      file or path not found
  94-100  memory, internal limits and system failures
  98      an error in a VEXX macro
  -1      unknown command or macro
  -3      a command that is valid only in a macro

The return code of each numbered error is listed with the error in
{l errors}.

.topic profile "profile macro" profile.vex
.title The profile macro
.toc macro files
.seealso macro files, option profile, option noprofile, set reprofile
The profile is a macro that the editor runs when it adds the first file
to the ring, and for every later file when {l set reprofile} is ON or a
{l profile|option profile} option names one.

Its name is "profile" (so the file profile.vex is looked for along
{l set macropath}) unless the start-up option {l option defprofile}
names another. When the default profile is not found nothing is said; a
profile named with the {b profile} option must exist.

The profile runs before the file is read, so SET commands in it apply to
the new file: line ends, tabs, margins, colours and so on. Its argument
is the fileid as typed. A command that needs the file's lines (such as
LOCATE) makes the editor read the file at that point.

Example profile.vex:
  'set tabsin on 8'
  'set margins 1 72 +3'
  'set prefix on'
  if initial() then 'set statusline on top'

Use {l option noprofile} to skip it, and {l option profdebug} to trace it.

.topic blocks "marked block" "block commands"
.title Blocks
.toc vrmtoc
.seealso mark, reset, copy, move, delete, fillbox, overlaybox, set block
One block can be marked at a time, in any file of the ring. It is shown
in the block colour, and the status line shows its kind: B box, L line,
S stream (lower case when it is in another file).

  {b line block}     whole lines                       Alt-L, MARK LINE
  {b box block}      a rectangle of columns            Alt-B, MARK BOX
  {b stream block}   text from one place to another    Alt-Z, MARK STREAM

Press the key once at one end and once at the other; pressing it again
moves the nearer end. With the mouse, drag with button 1 for a stream
block and with button 2 for a line block.

Block commands: {l COPY BLOCK|copy} (Alt-K), {l MOVE BLOCK|move}, Alt-C
and Alt-M (copy or move, then unmark), {l DELETE BLOCK|delete} (Alt-G),
{l OVERLAYBOX|overlaybox} (Alt-O), {l FILLBOX|fillbox} (Alt-F). Box and
line blocks can be copied from another file into the current one.

Many commands accept {b BLOCK} as their target and then work on the
block's lines, and for box and stream blocks only on its columns:
SHIFT, UPPERCASE (Shift-F5), LOWERCASE (Shift-F6), CHANGE, COUNT, SORT,
FLOW, LEFTADJUST, RIGHTADJUST, CENTER, PUT, PRINT, TAG and others.

  change /a/b/ block *
  sort block

RESET BLOCK (or Alt-U) unmarks the block. The block moves with its lines
when lines above it are added or deleted.
