.; Commands from = to LPREFIX, one topic each (families share a topic).
.topic =
.title = - run the last command again
.toc commands
.seealso ?, repeat, set =, set linend
{b =} [command]

Runs again the last command you typed, once for every "=" you type:
{b ==} runs it twice. Blanks may stand between the equal signs. When a
command follows the equal signs, that command runs first and then the
last command:

  = locate /x/         locate x, then repeat the last command

"=" itself never becomes the last command, so it can be repeated. Each
window keeps its own last command; with a LINEND character every piece
of a command line becomes the last command in turn, so "=" repeats the
last piece. Macros can set the last command with {l set =}.

A command that takes operands and is given the single operand "=" reuses
the operands its family was last given: {b change =}, {b locate =} and
so on; see {l QUERY LASTOP|set lastop}.

.topic ?
.title ? - recall earlier commands
.toc commands
.seealso =, sos retrieveb, sos retrievef
{b ?}[?...] | {b ?+}

Puts an earlier command back on the command line, ready to be changed
and run. Each "?" goes one command further back; "?+" goes the other
way, to newer commands. Commands that start with "?" are not kept.

The editor keeps the last 40 command lines. A command equal to the one
before it is kept only once. F6 runs "?" for you; Ctrl-Up and Ctrl-Down
({l sos retrieveb} and {l sos retrievef}) step through the same list.

.topic add
.title ADD - add empty lines
.toc commands
.seealso input, duplicate, prefix a, sos lineadd
{b Add} [n]

Adds n empty lines (default 1, at most 999999999) after the current
line. The first new line becomes the current line and the cursor goes to
it, at the left margin, ready for typing.

  add 5                five empty lines after the current line

.topic alert
.title ALERT - show a message box (macros)
.toc commands
.seealso dialog, msg, emsg, readv
{b ALERT} /prompt/ [options]

Shows a framed box in the middle of the screen with the prompt and one
to three buttons, beeps when {l set beep} is ON, and waits for an
answer. Valid only in a macro, and not with the {l option noscreen}
start-up option. A line feed in the prompt starts a new line.

Options, each at most once:
  {b OKCANCEL}, {b YESNO}, {b YESNOCANCEL}, {b OK}   the buttons (default OK)
  {b DEFButton} n        which button Enter chooses (1 to 3)
  {b DELAY} n            show the box for n seconds (1 to 60), no buttons
  {b EDITfield} [/text/] an input field; the buttons are then OK, Cancel
  {b TITLE} /text/       a title on the frame

Results: {b ALERT.0} is 2, {b ALERT.1} holds the edit field's text and
{b ALERT.2} the label of the button chosen ("OK", "Cancel", "Yes" or
"No"). With DELAY, ALERT.0 is 0.

Keys: Tab and Right go to the next button, Shift-Tab and Left to the
previous one; Enter or Space chooses; Esc chooses Cancel (or the only
button); Y and N answer Yes and No. The mouse can press a button too.

  'alert /Save the file?/ yesno title /Question/'
  if alert.2 = 'Yes' then 'save'

.topic all
.title ALL - show only the lines that match a target
.toc commands
.seealso more, less, set display, set scope, set shadow, targets
{b ALL} [target]

Shows only the lines that match the target; the others are excluded and
appear as shadow lines ("--- n line(s) not displayed ---"). The first
matching line becomes the current line. ALL works by selection levels:
every line is set to level 0, the matching lines to level 1, and
{l set display} becomes 1 1.

{b ALL} without a target shows every line again (all levels 0,
DISPLAY 0 0).

  all /error/          only the lines that contain "error"
  all /if/ | /else/    lines with "if" or "else"
  all                  everything again

Use {l more} and {l less} to add or remove lines from what ALL shows.
Alt-Plus switches between showing everything and the ALL selection.

.topic alter
.title ALTER - change one character into another
.toc commands
.seealso change, targets
{b ALter} char1 char2 [target [n [m]]]

Changes the character char1 into char2. Each character may be typed
as itself or given as its code, a number from 0 to 255, so characters
you cannot type can be changed too. A single character stands for
itself, so a code below 10 is written with two digits (09 for a tab).
The target, n and m work as for {l change}: without a target only the
current line is changed, and n (default 1) occurrences per line from
the m-th (default 1) are changed.

  alter 09 32 *        the first tab of each line into a blank
  alter 09 32 * *      every tab, to the end of the file
  alter a b            the first "a" of the current line into "b"

.topic backward
.title BACKWARD - scroll back by pages
.toc commands
.seealso forward, up, top, key pgup
{b BAckward} [n | * | Half] [Lines]

Scrolls the window towards the top of the file: n pages (default 1), a
page being the number of file rows less one. {b Half} scrolls half a page,
{b *} to the top. With {b Lines} the window scrolls by n rows instead.
When the window already shows the Top of File on the current-line row,
nothing moves and the return code is 1. PgUp runs BACKWARD.

.topic bottom
.title BOTTOM - go to the last line
.toc commands
.seealso top, down, forward
{b Bottom}

Makes the last line of the file (or of the range set by
{l set range}) the current line. Ctrl-PgDn runs BOTTOM.

.topic cancel
.title CANCEL - quit every unchanged file
.toc commands
.seealso quit, qquit, file
{b CANCEL}

Removes from the ring every file that has no unsaved changes, and every
directory listing and macro listing. Files with changes stay. When any
file is left, CANCEL reports "File has been changed - QQUIT to quit
anyway". When no file is left the editor ends.

.topic cappend
.title CAPPEND - append text to the current line
.toc commands
.seealso cinsert, coverlay, creplace, overlay
{b CAppend} [text]

Adds the text after the last non-blank character of the current line
(within the truncation column). The column pointer is then set to where
the text starts, so CAPPEND without text simply moves the column pointer
to the end of the line. The text is everything after the one blank that
follows the command word, blanks included.

  cappend  ; end of line comment

Text that would pass the truncation column is dropped and "Truncated" is
reported.

.topic cdelete
.title CDELETE - delete columns
.toc commands
.seealso cinsert, clocate, delete, targets
{b CDelete} [column-target]

Deletes text from the column pointer. A target to the right deletes from
the column pointer up to, not including, the target column; a target to
the left deletes from the column after the target up to and including
the column pointer. Without a target one character is deleted. A target
on another line deletes across lines: the rest of the current line, the
lines between, and the start of the target line.

  cdelete 5            five characters from the column pointer
  cdelete /;/          up to the next semicolon
  cdelete :40          up to column 40

When nothing could be deleted the message is "No lines changed".

.topic center
.title CENTER - center text between the margins
.toc commands
.seealso leftadjust, rightadjust, set margins, flow
{b CEnter} [target]

Moves the text of each line of the target (default: the current line)
so that it stands in the middle between the left and right margins. With
the target {b BLOCK} and a box block, the block's columns are the bounds.
Blank lines are left alone. Ctrl-C runs CENTER.

  center 3             the current line and the next two

.topic cfirst
.title CFIRST - column pointer to the start of the zone
.toc commands
.seealso clast, clocate, set zone
{b CFirst}

Moves the column pointer to the first column of the zone.

.topic change
.title CHANGE - change one string into another
.toc commands
.seealso schange, count, alter, targets, set arbchar, set case, set zone
{b Change} /string1/string2/ [target [n [m]]]

Changes string1 into string2. The first character is the delimiter; any
character that is not a letter or a digit may be used. The last delimiter
may be left out.

- {b target}: the lines to work on. Without a target only the current
  line is changed; {b *} means to the end of the file.
- {b n}: how many occurrences to change in each line (default 1; {b *}
  means all).
- {b m}: which occurrence is changed first (default 1).

  c/cat/dog/           the first "cat" of the current line
  c/cat/dog/ * *       every "cat" from here to the end of the file
  c/cat/dog/ 1 *       every "cat" of the current line
  c/a/b/ 1 2 3         the 3rd and 4th "a" of the current line
  c/old// 5            removes "old" from five lines
  c word /is/was/      "is" as a whole word only

{b PREFIX}, {b SUFFIX} or {b WORD} before the strings make "cat" match only
at the start of a word, at its end, or as a whole word. Only the zone is
searched ({l set zone}); {l set case} decides whether case matters and
{l set arbchar} lets "$" stand for any run of characters and "?" for one
character, which string2 can then repeat:

  c/x$y/y$x/           with ARBCHAR ON: swaps the parts around the middle

Text is never pushed past the truncation column; lines that lose text
are counted: "n occurrence(s) changed on n line(s); n line(s)
truncated" (return code 3). When nothing was changed the message is
"No lines changed" (return code 4). {b change} alone repeats the last
CHANGE; with {l set stay} OFF the current line moves to the last line
changed.

.topic chdir
.title CHDIR - change the current directory
.toc commands
.seealso dir, chdrive, query
{b CHDir} path

Makes path the editor's current directory. Relative fileids, DIR and
the other file commands then start from there. QUERY DIRECTORY shows the
current directory.

  chdir /home/anna/src
  chdir ..

.topic chdrive
.title CHDRIVE - change the current drive
.toc commands
.seealso chdir
{b CHDRive} drive

Linux has no drive letters: there is one tree of directories, so this
command can only refuse its operand, with "Invalid drive specifier". It
is kept so that macros written with it fail clearly. Use {l chdir}.

.topic cinsert
.title CINSERT - insert text at the column pointer
.toc commands
.seealso cappend, coverlay, creplace, cdelete
{b CInsert} text

Inserts the text into the current line at the column pointer (at the
cursor when a key runs the command with the cursor in the text). The text
to the right moves over; what is pushed past the truncation column is
lost, and "Truncated" is reported when that was not blank. The text is
everything after the one blank that follows the command word.

.topic clast
.title CLAST - column pointer to the end of the zone
.toc commands
.seealso cfirst, clocate, set zone
{b CLAst}

Moves the column pointer to the last column of the zone.

.topic clocate
.title CLOCATE - move the column pointer
.toc commands
.seealso locate, cfirst, clast, targets, set stream
{b CLocate} column-target

Moves the column pointer. The target is a column target:

  clocate 5            five columns to the right
  clocate -3           three columns to the left
  clocate :20          to column 20
  clocate /abc/        to the next "abc"; on later lines too when
                       {l set stream} is ON
  clocate -/abc/       to the previous "abc"

When the target names a place on another line, that line becomes the
current line. The return code is 1 when the column lies outside the zone.

.topic cmatch
.title CMATCH - find the matching bracket
.toc commands
.seealso key s-f3
{b CMATCH}

With the cursor (or the column pointer) on one of the characters
( ) \{ \} [ ] < >, moves the cursor to its partner. Opening brackets search
forward, closing ones backward; nested pairs are counted, so in f(a(b)c)
the first "(" matches the last ")". The column pointer follows the cursor.

Errors: "Invalid match position" when the cursor is not on a line of the
file, "Invalid match character" when it is not on a bracket, "Matching
character not found" when there is no partner. Shift-F3 runs CMATCH.

.topic cmsg
.title CMSG - put text on the command line
.toc commands
.seealso msg, emsg, modify
{b CMSG} [text]

Replaces the command line with the text (after one blank), ready to be
edited and run. Without text it empties the command line. Macros use it
to offer a command to the user:

  'cmsg sort * 1 10'

.topic command
.title COMMAND - run a command, bypassing synonyms
.toc commands
.seealso synex, set synonym, macro
{b COMMAND} text

Runs the text as a command as it stands: no synonym defined with
{l set synonym} is applied to it. Macros that redefine a command with a
synonym use COMMAND to reach the real one.

.topic compress
.title COMPRESS - turn blanks into tabs
.toc commands
.seealso expand, set tabs, set tabsout
{b COMPress} [target]

In each line of the target (default: the current line), turns every run
of blanks that ends at a tab stop of {l set tabs} into one tab
character. To write tabs only in the saved file, use {l set tabsout}.

.topic copy
.title COPY - copy lines or the marked block
.toc commands
.seealso move, duplicate, mark, blocks, prefix c
{b COpy} target1 [target2]
{b COpy} {b BLOCK}

{b COPY target1 target2} copies the lines of target1 (counted from the
current line) to after the line that target2 reaches.

  copy 3 :20           this line and the next two, after line 20
  copy /begin/ -1      up to "begin", after the line above

{b COPY BLOCK} copies the marked block, which may be in any file of the
ring:
- a line block goes after the current line (after the cursor line when
  a key runs the command); the copy becomes the marked block;
- a box block is inserted at the cursor (or the column pointer), pushing
  text right; "Operation would truncate box block" when it would not
  fit before the truncation column;
- a stream block is inserted at the cursor, splitting the line.

Alt-K runs COPY BLOCK; Alt-C copies and then unmarks the block.

.topic count
.title COUNT - count occurrences of a string
.toc commands
.seealso change, all, targets
{b COUnt} /string/ [target [n [m]]]

Counts how often the string occurs, as CHANGE would find it, without
changing anything. Without a target only the current line is searched;
n defaults to all occurrences in a line. The message is "n occurrence(s)
counted in n line(s)" or "No occurrences counted".

  count /the/ *        on every line from here to the end
  count word /i/ all   the word "i" in the whole file

.topic coverlay
.title COVERLAY - overlay text at the column pointer
.toc commands
.seealso overlay, creplace, cinsert
{b COVerlay} text

Writes the text over the current line from the column pointer (from the
cursor when a key runs it). A blank in the text leaves the character
below it as it is; an underscore "_" writes a blank. So "a_b" over
"xyz" gives "a z", and "a b" gives "ayb".

.topic creplace
.title CREPLACE - replace text at the column pointer
.toc commands
.seealso coverlay, cinsert
{b CReplace} text

Writes the text over the current line from the column pointer (from the
cursor when a key runs it), every character including blanks. Text past
the truncation column is dropped with "Truncated".

.topic cursor
.title CURSOR - move the cursor
.toc commands
.seealso sos operations, key curu, set autoscroll
{b CURsor} {b Cmdline} [n]
{b CURsor} {b Column}
{b CURsor} {b File} line [column]
{b CURsor} {b Home}
{b CURsor} [{b Screen} | {b Escreen}] {b Up} | {b Down} | {b Left} | {b Right}

- {b Cmdline} [n]: to column n (default 1) of the command line.
- {b Column}: to the column pointer on the current line.
- {b File} line [column]: to that line and column of the file, which
  must be shown in the window ("Invalid cursor line or column").
- {b Home}: from the file to the command line, and back again.
- {b Screen} direction: one position on the screen, over rows and the
  gap beside the prefix area; it never scrolls.
- {b Escreen} direction (the default): the same, but the window scrolls
  or the text shifts when the cursor would leave it.

The cursor keys run CURSOR UP, DOWN, LEFT and RIGHT; F12 runs CURSOR
HOME. After CURSOR the current line is the one on the current-line row.

.topic debug
.title DEBUG - run a macro under the tracer
.toc commands
.seealso set debugging, vexx trace, macro, dmsg
{b DEBUG} [/settings | -settings] name [arguments]
{b DEBUG} {b START} name
{b DEBUG} {b STOP} name

Runs a macro with tracing in the debugging window, which is opened
first when it is not on (see {l set debugging}). The settings are a
trace setting as for the {l TRACE|vexx trace} instruction; without them
the window's default setting is used (normally ?R: every clause and its
result, pausing after each). At the "TRACE> " prompt press Enter to go
on, type a clause to run it, or type TRACE OFF.

{b DEBUG START name} marks a macro or key so that it is traced every
time it runs; {b DEBUG STOP name} removes the mark.

  debug tidy
  debug /i count 5     trace everything, also intermediate values

.topic define
.title DEFINE - define a key or a macro
.toc commands
.seealso keys, macros, purge, macro files, macro
{b DEFine} name text
{b DEFine} fileid.ext
{b DEFine} name

{b DEFINE name text} stores the text, a VEXX macro on one line, under
the name. When the name is a key name, the key gets that definition;
otherwise it becomes a macro kept in storage and run by name.

  define f5 'sos makecurr'
  define c-s 'save'; 'msg Saved'
  define hello say 'Hello'

{b DEFINE fileid} with an extension loads macros from a file: a file
with the extension vml is a macro library (all its macros and keys), any
other file becomes one macro named after the file.

  define mykeys.vml
  define tidy.vex

{b DEFINE name} alone shows the definition of a key or stored macro.

Names have at most 40 characters and no blanks; the text at most 250
characters. See {l key names} for how keys are named.

.topic delete
.title DELETE - delete lines or the marked block
.toc commands
.seealso recover, undo, targets, blocks, prefix d
{b DELete} [target]

Deletes the lines of the target, starting with the current line (default:
the current line alone). The line after the deleted ones becomes current.

  delete               the current line
  delete 5             this line and the next four
  delete /end/         up to, not including, the line with "end"
  delete *             to the end of the file
  delete -3            this line and the two above it

{b DELETE BLOCK} deletes the marked block: a line block's lines, a box
block's columns (text on the right moves left), or a stream block's text.
The block is then unmarked. Alt-G runs DELETE BLOCK.

Deleted lines can be brought back with {l recover} or {l undo}.

.topic dialog
.title DIALOG - ask for a text in a dialog box (macros)
.toc commands
.seealso alert, readv
{b DIALOG} /prompt/ [options]

The same as {l alert}, but the box is drawn in the dialog colour and
does not beep. With {b EDITFIELD} the user can type an answer:

  'dialog /File name?/ editfield /notes.txt/'
  if dialog.2 = 'OK' then 'virno' dialog.1

Results are in DIALOG.0 (2), DIALOG.1 (the text) and DIALOG.2 (the
button). In the field, Enter chooses OK and Esc chooses Cancel.

.topic dir dirappend "directory listing"
.title DIR - list files and directories
.toc commands
.seealso dirsort, set dirformat, set defsort, set dirfileid, chdir
{b DIR} [filespec...] [({b options}]
{b DIRAppend} [filespec...] [({b options}]

Lists the files that match the file specifications into a file named
"dir.dir" in the current directory, one line per file or directory, and
shows it. The listing is an ordinary file of the ring: you can search
it, sort it, mark lines and so on. Without a filespec the directory of
the current file is listed, and relative filespecs start from there too;
a directory lists everything in it. Wildcards "*" and "?" work as in the
shell: names that begin with "." (hidden files) match only a pattern
that begins with "." too. A symbolic link is shown as what it points to.

  dir                  the current file's directory
  dir *.c *.h          C sources and headers
  dir /etc             everything in /etc

Each line shows "/:" (where other systems show a drive), the name, the
extension, the size (or <dir>), the date, the time and the directory
that holds the entry; {l set dirformat} sets the widths. With the
cursor on a line, Alt-X edits that file or lists that directory, and
Ctrl-X lists the parent directory; a double click does the same as
Alt-X.

{b DIRAPPEND} adds the new entries at the end of the listing instead of
replacing it. After either, the listing is sorted as {l set defsort}
says. Options after "(" are start-up options for the listing file.
"File not found" when the first filespec matches nothing.

.topic dirsort
.title DIRSORT - sort a directory listing
.toc commands
.seealso dir, set defsort, sort
{b DIRSORT} key [key...]

Sorts the current directory listing by up to five keys: {b Name},
{b Extension}, {b Size}, {b Date} and {b Path} (each may be shortened
to its first letter). Sizes and dates sort newest and largest first.
Name alone sorts by name and then extension; Extension alone by
extension and then name. Without keys the keys of {l set defsort} are
used. On a file that is not a listing the error is "Invalid fileid".

  dirsort date
  dirsort ext name

.topic dmsg
.title DMSG - write a line in the debugging window
.toc commands
.seealso debug, set debugging, msg
{b DMSG} text

Writes the text as a new line at the bottom of the debugging window (see
{l set debugging}), scrolling it. Useful to follow a macro without
disturbing the message line.

.topic dos dosnowait dosquiet shell
.title DOS, DOSNOWAIT, DOSQUIET - run a shell command
.toc commands
.seealso option noscreen
{b DOS} [command]
{b DOSNowait} command
{b DOSQuiet} command
{b DOS} /c fileid command

Runs a command through your shell ($SHELL -c, or /bin/sh). While it runs,
the terminal is given back to it; afterwards the editor's screen returns.

- {b DOS command}: clears the screen, runs the command, and waits for a
  key ("Press any key to continue") so that you can read its output.
- {b DOS} alone starts an interactive shell; type exit to come back.
- {b DOSNOWAIT command}: the same, without waiting for a key.
- {b DOSQUIET command}: runs the command without clearing the screen,
  for commands that show nothing.
- {b /c fileid command}: runs the command and also writes everything it
  prints to the file.

  dos make
  dos /c build.log make all
  dosq cp notes.txt /tmp

The return code is 0 when the command could be started, whatever it
returned; an error is reported only when the shell could not be run.

.topic down
.title DOWN - move the current line down
.toc commands
.seealso up, next, forward, bottom
{b Down} [n | *]

Moves the current line n lines (default 1) towards the end of the file,
counting only the lines that are shown. Stops at the End of File line
with return code 1. {b *} goes to the End of File.

.topic duplicate dup
.title DUPLICATE - duplicate lines
.toc commands
.seealso copy, prefix quote, key f8
{b DUPlicate} [n [target]]

Copies the lines of the target (default: the current line) n times
(default 1) after the last of them. The first copy becomes the current
line. F8 and Alt-= run DUPLICATE.

  dup                  the current line once
  dup 3 2              this line and the next, three times
  dup 1 block          the marked line block once

.topic editv
.title EDITV - keep values between macros
.toc commands
.seealso macro files, extract
{b EDITV} {b GET} | {b GETF} name...
{b EDITV} {b PUT} | {b PUTF} name...
{b EDITV} {b SET} | {b SETF} name value [name value]...
{b EDITV} {b SETL} | {b SETLF} | {b SETFL} name [text]
{b EDITV} {b LIST} | {b LISTF} [name...]

Keeps named values inside the editor, so that one macro can leave a
value for another. The forms without F work on values shared by the
whole editor; the forms with F on values of the current file. The
sub-command words must be written in full.

- {b PUT}, {b PUTF}: store the macro variables of those names (macros only).
- {b GET}, {b GETF}: set the macro variables from the stored values
  (empty when there is none; macros only).
- {b SET}, {b SETF}: store pairs of words; a name without a value at the
  end removes that value.
- {b SETL}, {b SETLF}, {b SETFL}: store the rest of the line, blanks
  included.
- {b LIST}, {b LISTF}: show the values, or "No values defined".

Names are stored in upper case up to the first "." ("a.b" is A.b).
An empty value removes the name.

  editv setl greeting hello,  world
  'editv get greeting'; say greeting

.topic emsg
.title EMSG - show an error message
.toc commands
.seealso msg, cmsg, set beep
{b EMSG} [text]

Shows the text on the message line as an error message: it beeps when
{l set beep} is ON. One blank after EMSG is dropped; the rest is shown
as typed.

.topic erase
.title ERASE - delete a file on disk
.toc commands
.seealso rename, dir
{b ERASE} fileid

Deletes the file from disk. Parts of the fileid that are left out are
taken from the current directory and the current file's name. The files
in the ring are not affected.

.topic expand
.title EXPAND - turn tabs into blanks
.toc commands
.seealso compress, set tabs, set tabsin
{b EXPand} [target]

In each line of the target (default: the current line), turns every tab
character into blanks up to the next tab stop of {l set tabs}. Lines
that become longer than the truncation column are cut, and the number of
such lines is reported (return code 3). To expand tabs when a file is
read, use {l set tabsin}.

.topic extract
.title EXTRACT - put settings into macro variables
.toc commands
.seealso query, set options, function query functions
{b EXTract} /name/[name/...]

Valid only in a macro. For each option named (abbreviations allowed),
sets the variables name.1, name.2 ... to its values and name.0 to their
number. The first character is the delimiter.

  'extract /zone/size/curline'
  say 'zone' zone.1 'to' zone.2 'in' size.1 'lines'

A few options take an operand after their name, as their QUERY does:
"macro name", "lastkey n", "lastop family" and "synonym *" (one item for
each synonym: its name, its minimum abbreviation and its definition).

  'extract /lastkey 2/synonym */'

The stem is the option's name in upper case; for "=" it is EQUALSIGN.
When a name fails, the rest are not extracted, EXTRACT.0 is 1, EXTRACT.1
names the failing option and RC is the error's return code. Each topic
of {l set options} tells what its items are. The functions
{l NAME.n()|function query functions} give single items.

.topic file
.title FILE - save the file and quit it
.toc commands
.seealso ffile, save, quit, set backup, files
{b FILE} [fileid]

Saves the file and removes it from the ring. With a fileid the file is
saved under that name; parts left out, or given as "=", are taken from
the current fileid ("file =.bak").

FILE refuses to write over another file that exists ("File already exists
- use FFILE/SSAVE") and refuses when the file was changed on disk since
it was read ("Unexpected file timestamp change - use FFILE/SSAVE"). A file
from which all lines were deleted is not written: the file on disk stays
as it was. When the last file leaves the ring the editor ends.

.topic ffile
.title FFILE - save and quit, without checks
.toc commands
.seealso file, ssave
{b FFile} [fileid]

The same as {l file}, but it writes even over an existing file and
even when the file on disk has changed.

.topic fillbox
.title FILLBOX - fill the box block with a character
.toc commands
.seealso mark, blocks
{b FILLbox} [char]

Sets every column of the marked box block to the character (default a
blank). The block must be a box block in the current file. Alt-F asks
for the character and runs FILLBOX.

.topic find findup fup nfind nfindup nfup
.title FIND and its relatives - find a line by its first columns
.toc commands
.seealso locate, set wrap, set case
{b Find} text            next line that starts with the text
{b FINDUp} text, {b FUp} text   the same, upward
{b NFind} text           next line that does not start with the text
{b NFINDUp} text, {b NFUp} text the same, upward

The text is compared with the line from column 1: a blank in the text
matches any character, and an underscore "_" matches a blank. Everything
after the one blank following the command word is the text, trailing
blanks included.

  find if              a line starting with "if"
  find a_b             a line starting with "a b"
  find a b             "a b", "axb", "a-b" ...
  nfind *              the next line not starting with "*"

With {l set wrap} ON the search goes round the end of the file. When no
line matches the message is "Line not found".

.topic flow
.title FLOW - reflow paragraphs
.toc commands
.seealso set margins, set format, leftadjust, key c-f
{b FLOW} [target]

Refills the paragraphs of the target (default: the current paragraph)
between the margins of {l set margins}: the first line of each
paragraph starts at the paragraph indent, the others at the left margin,
and no line passes the right margin. A paragraph ends at a blank line
(with {l set format} EXTENDED also before a line that starts with a
blank, ":" or "."). With FORMAT JUSTIFY the lines are widened to end at
the right margin; with FORMAT DOUBLE two blanks follow the end of a
sentence. Ctrl-F runs FLOW.

  flow                 the paragraph at the current line
  flow all             every paragraph of the file

.topic forward
.title FORWARD - scroll forward by pages
.toc commands
.seealso backward, down, bottom, key pgdn
{b FOrward} [n | * | Half] [Lines]

Scrolls the window towards the end of the file: n pages (default 1), a
page being the number of file rows less one. {b Half} scrolls half a page,
{b *} to the end. With {b Lines} the window scrolls by n rows. When the
End of File is already on the current-line row nothing moves and the
return code is 1. PgDn runs FORWARD.

.topic get
.title GET - insert lines from a file
.toc commands
.seealso put, putd
{b GET} [fileid [first [count]]]

Inserts lines of a file after the current line; the last one inserted
becomes current. first is the number of the first line to take (default
the first), count how many ({b *} or default: all). Without a fileid GET
reads the lines that the last {l put} without a fileid wrote, so PUT and
GET move lines between files. The message is "n line(s) added".

  get header.txt
  get log.txt 100 20   lines 100 to 119 of log.txt

.topic help vhelp
.title HELP - show help
.toc commands
.seealso VHelp Help, vrmtoc
{b HELP} [topic]
{b VHELP} [topic]

Starts the help viewer on the topic, and returns to the editor when
you leave it. The topic is a command, "set" and an option, "sos" and an
operation, or any other topic name; without a topic you get the contents.
A command's shortest abbreviation works too: {b help c} shows CHANGE.

  help change
  help set zone
  help sos tab
  help function substr
  help error 17

F1 runs VHELP. The viewer is the program vhelp beside virno (or on the
PATH); "VHELP.EXE not found" when there is none.

.topic hextype
.title HEXTYPE - show character codes
.toc commands
.seealso set hexdisplay, set verify
{b HEXType}

Shows the decimal and hexadecimal codes of the characters of the current
line that are on the screen, in the message area: three rows of decimal
digits, a blank row, two rows of hexadecimal digits and the characters
themselves, one column per character, read from top to bottom.

.topic hit
.title HIT - queue keys or macros to run
.toc commands
.seealso define, keys, macro
{b HIT} name...

Queues keys (by key name) or stored macros to run after the current
command has ended, as if the keys had been pressed. At most 12 can wait
("Hit queue full"). A name that is neither a key nor a stored macro is
"Macro not found". Ctrl-Break empties the queue.

  'hit f5 c-pgdn'

.topic immediate
.title IMMEDIATE - run one line of VEXX
.toc commands
.seealso macro, vexx
{b IMMediate} text

Runs the text as a one-line VEXX macro (at most 250 characters). Handy
for quick sums and for trying out functions:

  imm say 17 * 3
  imm say date('w')
  imm do i = 1 to 5; 'input line' i; end

.topic input
.title INPUT - add a line, or enter input mode
.toc commands
.seealso replace, add, set inputmode, text
{b Input} [text]

{b INPUT text} adds a line holding the text after the current line.
Text past the truncation column is dropped and "Truncated" is reported.

{b INPUT} alone adds an empty line, puts the cursor on it at the left
margin and enters input mode as {l set inputmode} says: with LINE each
Enter adds the next line; with FULL the window fills with empty lines to
type in and the prefix area is hidden. The command line shows "* * *
Input Mode * * *". Input mode ends when the cursor goes back to the
command line (Home); with FULL, the empty lines never typed in are then
removed. With INPUTMODE OFF only the empty line is added.

.topic join
.title JOIN - join the next line to this one
.toc commands
.seealso split, spltjoin, key a-j
{b Join} [{b Aligned}]

Puts the next line at the cursor column of the current line and deletes
the next line; anything from that column on is replaced. From the
command line the column pointer is the column, but no text is lost: when
it stands inside the text, the next line follows the text after one
blank. With {b Aligned} the
leading blanks of the next line are reduced to the smaller indentation
of the two lines. When the result would pass the truncation column
nothing happens ("No lines changed"). Alt-J runs JOIN ALIGNED.

.topic left
.title LEFT - shift the view left
.toc commands
.seealso right, rgtleft, set verify
{b LEft} [n | {b Half}]

Shifts the view of the file so that you see columns further left: the
text moves n columns (default 1) to the right on the screen. {b Half}
moves half the width of the text area; {b LEFT 0} shows the file from
column 1 again. Shift-F9 runs LEFT HALF.

.topic leftadjust
.title LEFTADJUST - move text to the left margin
.toc commands
.seealso rightadjust, center, set margins
{b LEFTAdjust} [target]

Moves the text of each line of the target (default: the current line) so
that it starts at the left margin (for a box block, at the block's first
column). Ctrl-L runs LEFTADJUST.

.topic less
.title LESS - show fewer lines
.toc commands
.seealso all, more, tag
{b LESS} target
{b LESS} {b TAG} target

Removes the lines that match the target from what {l all} shows (they
become excluded). With {b TAG}, removes the tag from the lines that
match (see {l tag}). When no ALL is in force, LESS first shows every
line and then excludes the matching ones.

  all /func/
  less /static/        hide the "static" ones among them

.topic locate
.title LOCATE - go to a target
.toc commands
.seealso targets, find, clocate, set wrap, set stay
{b Locate} target [command]

Makes the line that the target names the current line. A target typed
alone on the command line is a LOCATE, so you rarely type the word:

  5                    five lines down
  -2                   two lines up
  :120                 line 120
  /printf/             the next line that contains "printf"
  -/main/              the previous line with "main"
  .here                the line named .here
  /x/ & ~/y/           the next line with "x" but without "y"

When the target reaches the Top or End of File the return code is 1.
A command after the target runs once the line was found:

  locate /TODO/ change /TODO/DONE/

{b locate} alone repeats the last search (Shift-F1).

.topic lock
.title LOCK - lock the file
.toc commands
.seealso unlock, set locking, option lock
{b LOCK}

Takes a lock on the file on disk, so that other programs that honour
locks cannot change it while you edit it. The lock is an advisory
(fcntl) lock and is released by {l unlock} or when the file leaves the
ring. "The file is already locked" when you hold it already; a read-only
file cannot be locked. The id line shows "*" before a locked fileid.

.topic lowercase
.title LOWERCASE - change letters to lower case
.toc commands
.seealso uppercase, key s-f6
{b LOWercase} [target]

Changes the letters of the lines of the target (default: the current
line) to lower case; with a box or stream block only the block's
columns. Shift-F6 runs LOWERCASE BLOCK.

.topic lprefix
.title LPREFIX - run a prefix command from a macro
.toc commands
.seealso prefix commands, sos doprefix
{b LPrefix} text

Enters the text (at most 5 characters) as the prefix command of the
current line (of the cursor line when the cursor is in the file area)
and runs the pending prefix commands, as if it had been typed in the
prefix area and Ctrl-Enter pressed.

  lprefix dd           mark the start of a block to delete
