.; Commands from MACRO to XEDIT, one topic each (families share a topic).
.topic macro
.title MACRO - run a macro
.toc commands
.seealso macro files, define, debug, set macropath, set impmacro
{b MACRO} name [arguments]

Runs the macro of that name with the rest of the line as its argument.
The macro is looked for in this order: the macros in storage (made by
{l define} or loaded from a library), the keys, and then a file
name.vex along {l set macropath}. A macro that starts with a comment
"/*" runs in the external REXX interpreter, any other in VEXX.

  macro tidy
  macro wrapcol 72

With {l set impmacro} ON you may leave out the word MACRO: a command
word that is not a command or option is tried as a macro. "Macro not
found" when there is no such macro ("Invalid command" for an implied
macro).

.topic macros
.title MACROS - list macros and key definitions
.toc commands
.seealso define, purge, keys, macro files
{b MACROS} [{b ALL} | {b CHANGED} | name...] [(options]

Writes definitions into a new file "macros.vml" and shows it, in the
layout of a macro library: a line ":name" and then the definition.

- {b ALL} (the default): every key with a definition, then every macro
  in storage.
- {b CHANGED}: only the keys you redefined and the macros you defined.
- names: just those keys or macros.

You can change the file, save it and load it again with {b DEFINE
macros.vml}, which makes it an easy way to keep your own keys.

.topic mark
.title MARK - mark a block
.toc commands
.seealso blocks, reset, copy, move, delete, key a-b
{b MARK} {b Box} | {b Line} | {b Stream} [{b Anchor} | {b Word}]

Marks or extends the block. The first MARK marks the current line (the
cursor line, when a key runs it) at the cursor column; a second MARK
extends the block to the new place, moving the nearer end.

- {b Box}: a rectangle of columns (Alt-B).
- {b Line}: whole lines (Alt-L).
- {b Stream}: running text from one place to another (Alt-Z).

{b Anchor} keeps the first corner fixed, so that every further MARK
spans from it to the new place (the mouse marks this way). {b Word}
(with Stream only) extends to whole words. MARK LINE on a box block
makes it a line block of the same lines. Only one block exists at a
time; RESET BLOCK or Alt-U removes it.

.topic merge
.title MERGE - merge lines over other lines
.toc commands
.seealso copy, overlaybox
{b MErge} target1 target2 [column]

Lays the lines of target1 over the same number of lines starting at the
line that target2 reaches: the source text is moved to start at the
column (default 1), and wherever it has a blank the destination's
character shows through. The source lines are then deleted. The two
ranges may not overlap ("Cannot merge overlapping areas").

  merge 3 :20 40       three lines from here over lines 20-22, at col 40

.topic modify
.title MODIFY - edit a setting on the command line
.toc commands
.seealso set, query
{b MODify} option
{b MODify} {b COLOR} area | {b LASTOP} family | {b MACRO} name

Puts "set", the option and its present values on the command line, so
that you can change them and press Enter. For a colour area, a command
family's remembered operands or a one-line macro, name which one; a
macro comes back as its DEFINE.

  modify margins       gives "set margins 1 72 +0" to edit
  modify color cmdline gives "set color cmdline yellow on blue"

.topic more
.title MORE - show more lines
.toc commands
.seealso all, less, tag
{b MORE} target
{b MORE} {b TAG} target

Adds the lines that match the target to what {l all} shows. With {b TAG},
tags the matching lines in addition to those already tagged (see
{l tag}). When no ALL is in force, MORE first hides every line and then
shows the matching ones.

.topic move
.title MOVE - move lines or the marked block
.toc commands
.seealso copy, mark, blocks, prefix m
{b MOve} target1 [target2]
{b MOve} {b BLOCK}

The same as {l copy}, but the lines (or the block) are removed from
their old place. Moving a block into itself is "Invalid move location".
Alt-M moves the block and unmarks it.

  move 2 -5            this line and the next, after the line 5 up
  move block

.topic msg
.title MSG - show a message
.toc commands
.seealso emsg, cmsg, nomsg, vexx say
{b MSG} [text]

Shows the text on the message line. One blank after MSG is dropped; the
rest is shown as typed, so "msg  x" shows " x".

.topic next
.title NEXT - move the current line down
.toc commands
.seealso down, up
{b Next} [n | *]

The same as {l down}.

.topic nomsg
.title NOMSG - run a command without messages
.toc commands
.seealso set msgmode, command
{b NOMSG} command

Runs the command with messages switched off for the current window, so
that it leaves nothing on the message line (its return code is still
set). Errors in macros are still shown.

  'nomsg locate /x/'

.topic overlay
.title OVERLAY - overlay text on the current line
.toc commands
.seealso coverlay, replace
{b Overlay} text

Writes the text over the current line from column 1. As in
{l coverlay}, a blank leaves the character below it and "_" writes a
blank.

.topic overlaybox
.title OVERLAYBOX - overlay the box block
.toc commands
.seealso copy, mark, key a-o
{b OVERLAYBox}

Copies the marked box block to the cursor (or column pointer), writing
over the text there instead of pushing it aside. Alt-O runs OVERLAYBOX.

.topic preserve
.title PRESERVE - save the settings of a view
.toc commands
.seealso restore
{b PREServe}

Keeps a copy of the settings of the current window's view and of its
file (zone, margins, case, tabs, verify, scope, display, line ends and so
on), so that a macro can change them and put them back with
{l restore}. The text, the position, the range and the editor-wide
settings are not part of the copy. A second PRESERVE replaces the copy.

.topic print
.title PRINT - print lines or text
.toc commands
.seealso set printer
{b PRint} [target [n]]
{b PRint} {b LINE} [text]
{b PRint} {b STRING} text
{b PRint} {b FORMfeed}
{b PRint} {b CLOSE}

Sends lines to the printer device of {l set printer}.

- {b PRINT target n}: the lines of the target (default: the current
  line), with a form feed after every n lines (default 0: none). With a
  box block as target only its columns are printed.
- {b PRINT LINE text}: the text and a line end.
- {b PRINT STRING text}: the text without a line end.
- {b PRINT FORMFEED}: a form feed.
- {b PRINT CLOSE}: ends the print job; until then all output goes to one.

  print * 60           the rest of the file, 60 lines a page

.topic purge
.title PURGE - remove a macro or key definition
.toc commands
.seealso define, macros
{b PURge} name...

Removes stored macros, or takes the definition away from keys (a key
without definition types its character, or does nothing). A macro that
is running is removed when it ends. Names that are neither are passed
over silently.

.topic put putd
.title PUT, PUTD - write lines to a file
.toc commands
.seealso get
{b PUT} [target [fileid]]
{b PUTD} [target [fileid]]
{b PUT} {b LINE} fileid text

Writes the lines of the target (default: the current line) to a file. With
a fileid they are added at the end of that file (which is created when
it is new); without one they go to a temporary file that a later
{l get} without a fileid reads back, so PUT and GET move lines between
files. {b PUTD} writes the lines and then deletes them. With a box or
stream block as target, only the block's columns are written.
{b PUT LINE} adds one line of text to the end of a file.

  put 10 part.txt
  putd block
  put line todo.txt buy milk

.topic qquit
.title QQUIT - quit without saving
.toc commands
.seealso quit, file
{b QQuit} [n]

Removes the file from the ring without saving it, even when it has
changes. On the last file the editor ends, with exit code n (0 to 255)
when it is given.

.topic query
.title QUERY - show a setting
.toc commands
.seealso set, extract, modify, status, set options
{b Query} option

Shows the option's present value on the message line, in the form SET
accepts. Options that cannot be set, such as SIZE, LINE or RING, can be
queried too; see {l set options}. Examples:

  query zone           "zone 1 72"
  query size           the number of lines
  query ring           every file in the ring
  query lastop         the remembered operands of CHANGE, LOCATE...
  query synonym *      every synonym

.topic quit
.title QUIT - quit an unchanged file
.toc commands
.seealso qquit, file, cancel, exit codes
{b QUIT} [n]

Removes the file from the ring when it has no unsaved changes; otherwise
it refuses with "File has been changed - QQUIT to quit anyway". On the
last file the editor ends, with exit code n (0 to 255) when given. F3
runs QUIT.

.topic readv
.title READV - read a key or a line (macros)
.toc commands
.seealso vexx parse, set lastkey, keys
{b READV} {b KEY} [{b IGNOREMOUSE} | {b NOIGNOREMOUSE}]
{b READV} {b CMDLINE} [text]

Valid only in a macro.

{b READV KEY} waits for a key and sets READV.1 to the key name
("f5", "c-x", "a"), READV.2 to its character, READV.3 to its scan code,
READV.4 and READV.5 to the shift states as eight 0s and 1s; READV.0 is 5.
With NOIGNOREMOUSE a mouse press ends the wait with return code 2;
otherwise it beeps and waits on.

{b READV CMDLINE text} puts the text on the command line for the user to
edit; when Enter is pressed READV.1 holds the line and READV.0 is 1.

  'readv key'
  if readv.1 = 'esc' then exit

.topic recover
.title RECOVER - bring back deleted lines
.toc commands
.seealso delete, undo
{b RECover} [n | *]

Inserts above the current line the last n lines (default 1; {b *} all)
that were deleted or replaced, in their old order. The editor keeps the
last 25 such lines. The message is "n line(s) recovered". Alt-R runs
RECOVER.

.topic redo
.title REDO - redo what UNDO undid
.toc commands
.seealso undo, set undoing
{b REDO}

Makes again the last change that {l undo} took back. After a new change
there is nothing to redo ("Nothing to REDO"). Ctrl-F2 and Ctrl-Backspace
run REDO.

.topic refresh
.title REFRESH - redraw the screen
.toc commands
{b REFRESH}

Redraws the whole screen at once. A macro uses it to show its progress;
from the keyboard Alt-F10 runs it when the screen was disturbed.

.topic rename
.title RENAME - rename a file on disk
.toc commands
.seealso erase, set fileid
{b REName} fileid1 fileid2

Renames (moves) a file on disk. Parts left out are taken from the
current directory and the current file's name. Files in the ring are not
affected; to save the current file under a new name use
{l set fileid} or {l file} fileid.

.topic repeat
.title REPEAT - repeat the last command on more lines
.toc commands
.seealso =
{b REPEat} [target]

Moves down one line and runs the last command again, once for each line
of the target after the current one (default 1). It stops when a command
fails or the window changes file. The whole REPEAT counts as one
alteration.

  c/a/b/
  repeat 9             the same change on the next nine lines

.topic replace
.title REPLACE - replace the current line
.toc commands
.seealso input, overlay
{b Replace} [text]

Replaces the current line with the text. Without text the line is
emptied and input mode starts as with {l input}. On the Top or End of
File line REPLACE adds a line instead.

.topic reset
.title RESET - unmark the block, clear prefixes
.toc commands
.seealso mark, prefix commands, undo
{b RESet} [{b Block} | {b FIELD} | {b MOUSE} | {b Prefix} | {b THIGHlight} | {b UNDO}]

- {b Block}: removes the marked block.
- {b FIELD}: drops what you typed in the field under the cursor since
  the cursor came into it (Esc).
- {b Prefix}: clears every pending prefix command.
- {b THIGHlight}: removes the highlight of the last string found.
- {b UNDO}: starts a new UNDO level, so that a macro's later changes
  can be undone apart.
- {b MOUSE}: accepted; does nothing.
Without an operand both the block and the prefix commands are reset.
Alt-U resets the block and the highlight.

.topic restore
.title RESTORE - restore preserved settings
.toc commands
.seealso preserve
{b RESTore}

Puts back the settings that {l preserve} kept, and drops the copy; a
second RESTORE is "No preserved settings to restore". When the column
pointer has to move into the restored zone the return code is 1.

.topic rgtleft
.title RGTLEFT - shift the view right, or back
.toc commands
.seealso left, right
{b RGTLEFT} [n]

When the view is shifted, shifts it back by n columns (not past column
1); otherwise shifts it right by n columns. Without n, about three
quarters of the text width. Pressed twice, it toggles between the two
views.

.topic right
.title RIGHT - shift the view right
.toc commands
.seealso left, rgtleft
{b RIght} [n | {b Half}]

Shifts the view of the file so that you see columns further right: the
text moves n columns (default 1) to the left on the screen. {b Half}
moves half the text width; {b RIGHT 0} shows the file from column 1
again. Shift-F10 runs RIGHT HALF.

.topic rightadjust
.title RIGHTADJUST - move text to the right margin
.toc commands
.seealso leftadjust, center, set margins
{b RIGHTAdjust} [target]

Moves the text of each line of the target (default: the current line) so
that it ends at the right margin (for a box block, at the block's last
column). Ctrl-R runs RIGHTADJUST.

.topic save
.title SAVE - save the file
.toc commands
.seealso ssave, file, set backup, set autosave
{b SAVE} [fileid]

Writes the file and keeps it in the ring. With a fileid it is written
under that name. The same checks as for {l file} apply: SAVE does not
write over an existing file of another name, nor over a file that was
changed on disk since you read it. The file is written safely: first to
a temporary file beside it, which then replaces the old file.

.topic schange
.title SCHANGE - change strings one by one, asking
.toc commands
.seealso change
{b SCHange} /string1/string2/ [target [n [m]]]

Like {l change}, but shows each occurrence and asks:
  {b F5}  leave this one and go to the next
  {b F6}  change it (F6 again undoes that change)
  {b Esc} or {b End}  stop
Without a target it runs to the end of the file.

.topic set
.title SET - change a setting
.toc commands
.seealso set options, query, modify, extract, status
{b Set} option values

Changes an option. See {l set options} for every option. You may leave
out the word SET: an option name typed as a command is a SET, so
"zone 1 40" and "z 1 40" are "set zone 1 40". When anything in the
values is wrong, nothing changes.

.topic shift
.title SHIFT - shift text left or right
.toc commands
.seealso prefix <, key s-f7
{b SHift} {b Left} | {b Right} [n] [target]

Moves the text of the lines of the target (default: the current line) n
columns (default 1) left or right, from the start of the zone (or the
block's first column). Text shifted past the truncation column is lost
and the lines that lost text are counted. Shift-F7 and Shift-F8 shift
the block by one column.

  shift right 4 block
  shift l 2 10

.topic sort
.title SORT - sort lines
.toc commands
.seealso dirsort, set case
{b SORT} target [[{b Ascending} | {b Descending} [{b YY}]] col1 [col2]]...

Sorts the lines of the target by up to 10 fields of columns. Each field
is col1 to col2 (default: to the end of the zone), ascending unless
Descending is given; a direction carries over to later fields. Without
fields the zone is sorted ascending. {b YY} marks a field that starts
with a two-digit year (80-99 are the 1900s, 00-79 the 2000s). Lines that
are equal keep their order. Letters compare without case when
{l set case} ignores case.

  sort *               from here to the end, on the zone
  sort all d 1 5 a 10 12
  sort block           the marked block (a box block: on its columns)

Pending prefix commands must be done first.

.topic sos
.title SOS - cursor and field operations
.toc commands
.seealso sos operations, keys, define
{b SOS} operation [operation...]

Runs the named cursor and field operations one after another. The
default keys are written with them; see {l sos operations} for the list.

  sos lineadd marginl  add a line, cursor to the left margin
  define c-k 'sos delend'

.topic split
.title SPLIT - split the line at the cursor
.toc commands
.seealso join, spltjoin, key a-s
{b SPlit} [{b Aligned}]

Cuts the current line at the cursor column (at the column pointer from
the command line); the rest becomes a new line after it. With
{b Aligned} the new line is indented like the current one. Alt-S runs
SPLIT ALIGNED.

.topic spltjoin
.title SPLTJOIN - split or join at the cursor
.toc commands
.seealso split, join, key f11
{b SPLTJOIN}

With the cursor after the end of the text of its line, joins the next
line (aligned); otherwise splits the line at the cursor (aligned). The
cursor must be in the file text. F11 runs SPLTJOIN.

.topic ssave
.title SSAVE - save without checks
.toc commands
.seealso save, ffile
{b SSave} [fileid]

The same as {l save}, but it writes even over an existing file and even
when the file on disk has changed.

.topic status
.title STATUS - show many settings at once
.toc commands
.seealso query, set options
{b STATus} [{b ALL} | {b CHANGED}]

Shows the values of most options in columns over the screen. With
{b CHANGED}, only those you set since the editor started (the profile
included).

.topic synex
.title SYNEX - run a command with synonyms
.toc commands
.seealso command, set synonym
{b SYNEX} text

Runs the text as a command with the synonyms of {l set synonym} applied,
as if it had been typed. Macros use it to reach synonyms.

.topic tag
.title TAG - tag lines that match a target
.toc commands
.seealso more, less, set highlight, targets
{b TAG} [target]

Tags every line that matches the target and shows tagged lines
highlighted (HIGHLIGHT becomes TAGGED). Without a target every tag is
removed. {b MORE TAG} target adds tags, {b LESS TAG} target removes them.
A count target tags every n-th line: "tag 5" tags lines 5, 10, 15...

  tag /TODO/
  more tag /FIXME/
  all tagged           show only the tagged lines

.topic text
.title TEXT - type text at the cursor
.toc commands
.seealso set insertmode, set wordwrap, keys
{b TEXT} text

Types the text at the cursor as if its characters were typed on the
keyboard: in insert mode they push the text right, otherwise they write
over it; word wrap, CASE UPPER and hexadecimal fields behave as when
typing. Every key that types a character runs TEXT.

  define c-d 'text' date()

.topic tfind
.title TFIND - find a target at the zone start
.toc commands
.seealso locate, find
{b TFind} target

Like {l locate}, but a string must start at the first column of the zone
(unless it starts with the ARBCHAR character).

.topic top
.title TOP - go to the Top of File
.toc commands
.seealso bottom, up, backward
{b TOP}

Makes the Top of File line (line 0) the current line. Ctrl-PgUp runs
TOP. The return code is 1.

.topic undo
.title UNDO - undo the last change
.toc commands
.seealso redo, set undoing, reset
{b UNDO}

Takes back the last change to the current file: all that one key, or
one command line, did. The settings of the view (block, display, current
line) come back too. The message tells what was affected: "UNDO affected
3 line(s)". Each file keeps its own levels, 100 by default (see
{l set undoing}); "Nothing to UNDO" when there are none. Ctrl-F1 and
Alt-Backspace run UNDO; {l redo} undoes UNDO.

.topic unlock
.title UNLOCK - release the file lock
.toc commands
.seealso lock
{b UNLOCK}

Releases the lock taken by {l lock} or by {l set locking}. "File not
locked" when the file holds none.

.topic up
.title UP - move the current line up
.toc commands
.seealso down, backward, top
{b Up} [n | *]

Moves the current line n lines (default 1) towards the top of the file,
counting only the lines shown. Stops at the Top of File with return
code 1.

.topic uppercase
.title UPPERCASE - change letters to upper case
.toc commands
.seealso lowercase, key s-f5
{b UPPercase} [target]

Changes the letters of the lines of the target (default: the current
line) to upper case; with a box or stream block only the block's
columns. Shift-F5 runs UPPERCASE BLOCK.

.topic virno xedit edit
.title VIRNO - edit a file
.toc commands
.seealso files, startup options, quit, file
{b Virno} [fileid] [(options]
{b Xedit} [fileid] [(options]
{b Virno} -

Edits a file: when it is in the ring it becomes the current file,
otherwise it is read and added to the ring. A fileid with blanks is
written in double quotes; parts left out are taken from the current
file. Wildcards try each matching file. Without a fileid the next file
of the ring becomes current; "virno -" goes to the previous one.
Options after "(" are the {l per-file start-up options|startup options}
such as NEW, NOPROFILE or LOCK.

  v notes.txt
  v "my notes.txt"
  v =.h                the file with the same name and extension h
  v new.txt (new

A file that is not on disk yet starts empty ("New file..."). Shift-F4
runs VIRNO. The profile runs for the first file, and for others with
{l set reprofile} ON.
