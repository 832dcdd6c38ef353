.; SET options from = to LSCREEN (related options share a topic).
.topic "set ="
.title SET = - the last command
.toc set options
.seealso =
SET {b =} text

Makes the text the window's last command, the one that {l =} runs.
QUERY = shows it. The EXTRACT stem is EQUALSIGN.

.topic "set alt" alt
.title SET ALT - alteration counts
.toc set options
.seealso set autosave, status
SET {b ALT} n [m]

The file's two alteration counts: changes since the last autosave, and
changes since the last save (0 to 9999 each). Every command that changes
the file adds one to both. The id line shows them as "Alt=n,m". SET ALT
0 0 makes the file count as unchanged, so QUIT will not refuse it.

.topic "set arbchar" arbchar
.title SET ARBCHAR - wild-card characters in strings
.toc set options
.seealso change, locate, targets
SET {b ARBchar} ON | OFF [char1 [char2]]

With ARBCHAR ON, char1 (default "$") in a search string stands for any
run of characters, none included, and char2 (default "?") for exactly
one character. In CHANGE, the same characters in the new string repeat
what they matched:

  set arbchar on
  c/($)/[$]/           "(abc)" becomes "[abc]"
  c/=$/: $/            "a=1 b" becomes "a: 1 b"

A char1 at the end of a string takes the rest of the line (within the
zone); one at the start takes what lies before the rest of the string,
from where the search began; char1 alone is the whole line.
At most 8 of each may appear in one string. Default: OFF $ ?.

.topic "set arrow" arrow
.title SET ARROW - the arrow of the command line
.toc set options
.seealso set cmdline
SET {b ARRow} ON | OFF

With ON (the default) the command line starts with "====> "; with OFF
the whole width is for the command.

.topic "set attributes" attributes
.title SET ATTRIBUTES - all colours as numbers
.toc set options
.seealso set color
SET {b ATTRibutes} n [n...]

Sets the colours of the screen areas as attribute numbers (0 to 255:
foreground + 16 * background, + 8 for bright, + 128 for blink or a bright
background), in this order: filearea, curline, block, cblock, cmdline,
idline, msgline, arrow, prefix, pending, scale, tofeof, ctofeof, tabline,
shadow, statarea, divider, scrollbar, slider, mousebar, highlight,
chighlight, thighlight, cthighlight, dialog, alert. "*" keeps a value;
areas after the last number keep theirs. QUERY ATTRIBUTES lists all 26.

.topic "set autosave" autosave
.title SET AUTOSAVE - save a copy every n alterations
.toc set options
.seealso set alt, save
SET {b AUtosave} n | OFF

After every n alterations (n at least 2) the file is written to a copy
with the same name and the extension aus, and "*** Autosave ***" is
shown. The copy is deleted when you save the file. Directory listings
are never autosaved. Default: OFF.

.topic "set autoscroll" autoscroll
.title SET AUTOSCROLL - how far the text shifts sideways
.toc set options
.seealso left, right, set verify
SET {b AUTOSCroll} n | HALF | OFF

When the cursor moves past the left or right edge of the text area, the
text shifts sideways by n columns, or by half the width (HALF, the
default). With OFF the cursor cannot leave the text shown.

.topic "set backup" backup
.title SET BACKUP - keep the old file when saving
.toc set options
.seealso save, file
SET {b BACKup} OFF | TEMP | KEEP

With KEEP, saving a file first renames the old file on disk to the same
name with the extension bak (notes.txt keeps notes.bak); with TEMP the
backup is made and deleted again once the new file was written
completely. With OFF (the default) no backup is made; the file is still
written safely through a temporary file.

.topic "set beep" beep
.title SET BEEP - beep on errors
.toc set options
.seealso set mousebeep, emsg
SET {b BEEP} ON | OFF [frequency [duration]]

With ON, error messages beep, with the frequency in hertz and the
duration in milliseconds (default 1900 and 100). On a terminal the beep
is the terminal's bell. Default: OFF.

.topic "set blink" blink
.title SET BLINK - blinking or bright backgrounds
.toc set options
.seealso set color
SET {b BLINK} ON | OFF

Decides what the highest bit of a colour means: blinking text (ON, the
default) or a bright background (OFF). Where the terminal cannot do it
the error is "Operand unsupported by hardware configuration".

.topic "set block" block
.title QUERY BLOCK - the marked block
.toc set options
.seealso mark, blocks
QUERY {b BLOCK}

Items: the block type (LINE, BOX, STREAM, or NONE when there is no block),
the first line, first column, last line, last column, and the fileid of
the block's file. Can only be queried.

.topic "set border" border
.title SET BORDER - the screen border colour
.toc set options
.seealso set color
SET {b BORDer} colour

Sets the colour of the screen border, in the words of {l set color}.
Terminals usually have no border; the value is then only kept.

.topic "set case" case
.title SET CASE - typing case and case in searches
.toc set options
.seealso change, locate, sort
SET {b CASE} MIXED | UPPER [IGNORE | RESPECT [IGNORE | RESPECT]]

- MIXED or UPPER: with UPPER every letter you type is made upper case.
- IGNORE or RESPECT: whether string searches (LOCATE, CHANGE, ALL...)
  care about case.
- The third value: whether SORT cares about case.
Default: MIXED IGNORE RESPECT.

  set case m r         searches respect case

.topic "set charset" charset utf8 utf-8 cp437 "character set"
.title SET CHARSET - how text is shown and typed
.toc set options
.seealso option charset, set hex
SET {b CHARset} UTF8 | CP437

Chooses how the bytes of files are shown and how typed characters
become bytes. The default follows the locale: UTF8 when its character
set is UTF-8 (LANG, LC_CTYPE or LC_ALL ending in UTF-8), else CP437.
Files keep their bytes either way: nothing is converted when a file is
read, shown or written.

UTF8: a character of n bytes is shown over the n columns of its bytes,
the character first and the rest as a dim dot, so that columns, zones,
margins, the scale and the truncation column still count bytes. Bytes
that are not UTF-8 and control characters show as code page 437
glyphs in reverse colours. A typed or pasted character goes in as its
UTF-8 bytes; the cursor keys, Backspace and Delete step over whole
characters, and overtyping replaces a whole character. A column given
to a command still reaches any byte.

CP437: every byte is one code page 437 glyph. A typed character goes in
as its code page 437 byte; one that code page 437 has no byte for is
refused with a beep.

QUERY and EXTRACT show the setting; STATUS does not list it.

.topic "set click" click
.title QUERY CLICK - the last mouse press
.toc set options
QUERY {b CLICK}

Items: the button, the window row and the window column of the last
mouse press, counted from 1. The mouse macros use EXTRACT /CLICK/.

.topic "set clock" clock
.title SET CLOCK - the clock on the status line
.toc set options
.seealso set statusline
SET {b CLOCK} ON | OFF

Shows the time on the status line (ON, the default).

.topic "set cmdline" cmdline
.title SET CMDLINE - where the command line is
.toc set options
.seealso set arrow, the screen
SET {b CMDline} ON | OFF | TOP | BOTTOM

Puts the command line at the bottom of the window (ON or BOTTOM, the
default), at the top, or removes it (OFF). Without a command line,
commands come from keys and macros only.

.topic "set color" color colour "set colour" "colour areas"
.title SET COLOR - colours of the screen areas
.toc set options
.seealso set attributes, set highlight
SET {b COLOR} area | * colour

Sets the colour of one screen area, or of all with "*". A colour is
written as [modifiers] foreground [ON background], or as a number from
0 to 255, or DEFAULT:

  set color filearea white on blue
  set color curline bright yellow on blue
  set color block reverse
  set color * default

Colours: black, blue, green, cyan, red, magenta, brown, white, gray,
yellow. Modifiers: bright (or bold, high, light), nohigh (or low),
blinking, noblink; and for monochrome: normal, reverse, underline.

Areas: alert, arrow, block, cblock, chighlight, cmdline, cthighlight,
ctofeof, curline, dialog, divider, filearea, highlight, idline,
mousebar, msgline, pending, prefix, scale, scrollbar, shadow, slider,
statarea, tabline, thighlight, tofeof. The names starting with "c" are
the variants used on the current line. QUERY COLOR lists them all.

Colours belong to the file: every window showing it uses them, and a
file read later starts with the default colours of {l set monitor}.

.topic "set column" column
.title QUERY COLUMN - the cursor's column
.toc set options
QUERY {b COLumn}

The column of the cursor in the file, when the cursor is in the file
area; otherwise the column pointer.

.topic "set curline" curline
.title SET CURLINE - where the current line is
.toc set options
.seealso the screen, set scale, set msgline
SET {b CURLine} position

The window row that shows the current line. A position is a row number
counted from the top (1 is the top row), a negative number counted from
the bottom (-1 is the last row), or M for the middle, M+n or M-n. Default:
M. EXTRACT /CURLINE/ also gives the row, the line's text, whether it is
changed, and its selection level.

.topic "set current" current "set focus" focus
.title QUERY CURRENT and FOCUS
.toc set options
QUERY {b CURRENT} | {b FOCUS}

These names have no values; EXTRACT sets only CURRENT.0 or FOCUS.0 to 0.
Use the functions {l curline.n()|function query functions} and
{l line.1()|function query functions} instead.

.topic "set cursor" "query cursor"
.title QUERY CURSOR - where the cursor is
.toc set options
.seealso cursor
QUERY {b CURSor}

Items: the cursor's screen row and column, the line number under the
cursor and its column in the file (-1 when the cursor is not in the
file area), then the same four values remembered for the window.

.topic "set cursorshape" cursorshape
.title SET CURSORSHAPE - the shape of the cursor
.toc set options
.seealso set insertmode
SET {b CURSORSHape} AUTO | USER a b c d [ON | OFF n m]

The cursor shows whether typing inserts or overwrites. With AUTO (the
default) the editor chooses; with USER the overtype cursor covers cell
lines a to b and the insert cursor lines c to d (0 to 33). On a terminal
the shapes become a block or a bar cursor where the terminal can show
them.

.topic "set debugging" debugging
.title SET DEBUGGING - the macro debugging window
.toc set options
.seealso debug, vexx trace, dmsg
SET {b DEBUGGing} ON | OFF [rows [trace]]

Opens (ON) or closes (OFF) the debugging window at the bottom of the
screen, rows high (6 to 25), in which macro tracing, trace prompts and
DMSG lines appear. trace is the default trace setting for {l debug}
(normally ?R). The window must be open for the TRACE instruction to show
anything.

.topic "set defext" defext
.title SET DEFEXT - a default extension for fileids
.toc set options
.seealso virno, option nodefext
SET {b DEFEXT} ON | OFF

With ON, a fileid typed without an extension gets the current file's
extension: with notes.txt current, "v todo" edits todo.txt. Default: OFF.

.topic "set defprofile" defprofile
.title QUERY DEFPROFILE - the profile name
.toc set options
.seealso profile, option defprofile
QUERY {b DEFPROFile}

The name of the profile macro ("profile" unless the start-up option
{l option defprofile} changed it).

.topic "set defsort" defsort
.title SET DEFSORT - how directory listings are sorted
.toc set options
.seealso dir, dirsort
SET {b DEFSORT} OFF | key [key...]

The keys (Name, Extension, Size, Date, Path; at most 5) by which every
DIR listing is sorted. OFF leaves listings in the order found. Default:
NAME EXTENSION PATH.

.topic "set directory" directory
.title QUERY DIRECTORY - the current directory
.toc set options
.seealso chdir
QUERY {b DIRectory}

The editor's current directory. A drive letter as operand is refused,
since Linux has no drives.

.topic "set dirfileid" dirfileid
.title QUERY DIRFILEID - the fileid on the cursor line
.toc set options
.seealso dir
QUERY {b DIRFileid}

Items: the fileid named on the cursor line, then its drive (empty), its
directory, its name and its extension. In a directory listing the fileid
is built from the line's fields; in any other file it is the first word
of the line. The keys Alt-X and Ctrl-X use it to open files.

.topic "set dirformat" dirformat
.title SET DIRFORMAT - the layout of directory listings
.toc set options
.seealso dir
SET {b DIRFORMat} name-width ext-width [2 | 4]

The widths of the name field (8 to 80) and of the extension field (3 to
80) of DIR lines, and whether years have 2 or 4 digits. Longer names are
cut, with "*" in the last place, and can then not be opened from the
listing. Default: 32 10 2.

.topic "set display" display
.title SET DISPLAY - which selection levels are shown
.toc set options
.seealso set scope, set select, all, set shadow
SET {b DISPlay} low [high | *]

Every line has a selection level from 0 to 127 (set by ALL, SET SELECT
and the X prefix command). Only lines whose level lies from low to high
are shown (high defaults to low; "*" is 127); the others are excluded
and appear as shadow lines. Default: 0 0.

  set display 0 *      show every line

.topic "set drag" drag
.title SET DRAG - marking with the mouse
.toc set options
.seealso set mouse, mark
SET {b DRAG} BOX | LINE | STREAM ANCHOR | WORD [RESET]
SET {b DRAG} NONE

Used by the mouse macros: while a button is held, moving the mouse
extends a block of the given type from its anchor, by characters or by
whole words; RESET starts a new block. NONE (the default) stops marking.

.topic "set eapreserve" eapreserve
.title SET EAPRESERVE - keep extended attributes
.toc set options
SET {b EAPreserve} ON | OFF | CRITICAL

With ON (the default), the file's extended attributes (its user.
attributes on Linux) are read with the file and written back when it is
saved; with CRITICAL only those marked as needed; with OFF none.

.topic "set efileid" efileid
.title QUERY EFILEID - the fileid the file was read from
.toc set options
.seealso set fileid
QUERY {b EFILEId}

The fileid under which the file was loaded, even after SET FILEID.

.topic "set eof" eof "set tof" tof
.title QUERY EOF and TOF - at the ends of the file
.toc set options
QUERY {b EOF} | {b TOF}

ON when the cursor line (or the current line) is the End of File (or the
Top of File) line, else OFF.

.topic "set eofin" eofin "set eofout" eofout
.title SET EOFIN and EOFOUT - the end-of-file character
.toc set options
.seealso set eolin
SET {b EOFIN} ALLOW | PREVENT
SET {b EOFOUT} EOF | EOL | EOLEOF | NONE

Some files end with a Ctrl-Z character. EOFIN ALLOW (the default) drops
Ctrl-Z characters at the end of the file; PREVENT treats the first Ctrl-Z
as the end and ignores the rest. EOFOUT says how the file ends when it
is written: EOL (the default) ends the last line with a line end, EOF
adds a Ctrl-Z without it, EOLEOF both, NONE neither.

.topic "set eol" eol "set tol" tol
.title QUERY EOL and TOL - at the ends of the zone
.toc set options
QUERY {b EOL} | {b TOL}

ON when the cursor column (or the column pointer) is right of the end of
the zone (EOL) or left of its start (TOL).

.topic "set eolin" eolin "set eolout" eolout "line ends"
.title SET EOLIN and EOLOUT - line ends
.toc set options
.seealso set eofin, set recfm, files
SET {b EOLIN} CRORLF | LF | CR | NONE
SET {b EOLOUT} LF | CRLF | CR | NONE

EOLIN says what ends a line when a file is read: CRORLF (the default)
takes LF, CR LF and a lone CR; LF and CR take only that; NONE cuts the
file into records of {l set lrecl} characters. EOLOUT says what is
written at the end of each line: LF (the default on Linux), CRLF for
files that other systems read, CR, or nothing.

  set eolout crlf      write the file with CR LF line ends

.topic "set fcase" fcase
.title SET FCASE - case of typed fileids
.toc set options
SET {b FCASE} ASIS | LOWER

With LOWER, fileids you type are made lower case. ASIS (the default)
keeps them as typed; Linux fileids are case-sensitive.

.topic "set fileid" fileid "set fname" fname "set fext" fext "set ftype" ftype "set fpath" fpath "set fmode" fmode
.title SET FILEID and its parts - rename the file
.toc set options
.seealso save, rename, set efileid
SET {b FILEId} fileid
SET {b FName} name   SET {b FExt} | {b FType} ext   SET {b FPath} path
SET {b FMode} drive

Changes the name under which the file will be saved; nothing on disk
changes until you save. SET FILEID takes a whole fileid (parts left out
or given as "=" stay); the others replace one part: the name, the
extension (FEXT and FTYPE are the same), the directory. "none" empties a
part. FMODE names the drive, which Linux does not have. A name that
another file of the ring has is "Fileid already in ring". QUERY gives the
present fileid or part.

.topic "set field" field "set fieldword" fieldword "set focusword" focusword
.title QUERY FIELD, FIELDWORD and FOCUSWORD
.toc set options
.seealso set word
QUERY {b FIELD} | {b FIELDWORD} | {b FOCUSWORD}

FIELD: the text of the field under the cursor (command line, prefix
area or line), the character under the cursor and the cursor's column.
FIELDWORD: the word at the cursor in that field. FOCUSWORD: the word at
the cursor on the cursor line (or at the column pointer on the current
line). What a word is follows {l set word}.

.topic "set filestatus" filestatus
.title QUERY FILESTATUS - lock and access of the file
.toc set options
.seealso lock
QUERY {b FILESTATUS}

Items: DENYREADWRITE, DENYWRITE or NONE for the lock the editor holds,
and READONLY or READWRITE for the file on disk.

.topic "set flscreen" flscreen
.title QUERY FLSCREEN - the lines on the screen
.toc set options
QUERY {b FLscreen}

The numbers of the first and last file lines shown in the window.

.topic "set format" format
.title SET FORMAT - how FLOW fills paragraphs
.toc set options
.seealso flow, set margins
SET {b FORMAT} JUSTIFY | NOJUSTIFY BLANK | EXTENDED DOUBLE | SINGLE

- JUSTIFY widens the lines that FLOW makes so that they end at the right
  margin; NOJUSTIFY (the default) leaves them ragged.
- BLANK (the default): paragraphs end at blank lines; EXTENDED: also
  before lines starting with a blank, ":" or "." (left margin 1 only).
- DOUBLE (the default): two blanks after the end of a sentence; SINGLE:
  one.

.topic "set hex" hex
.title SET HEX - hexadecimal string operands
.toc set options
SET {b HEX} ON | OFF

With ON, string operands of CHANGE, LOCATE, INPUT and other commands may
be written in hexadecimal as x'41 42' or in decimal as d'65 66':

  set hex on
  c/x'09'/ / * *       every tab into a blank

Default: OFF.

.topic "set hexdisplay" hexdisplay
.title SET HEXDISPLAY - the character code on the status line
.toc set options
.seealso hextype, set statusline
SET {b HEXDISPlay} ON | OFF

With ON, the status line shows the character under the cursor with its
hexadecimal and decimal code, for example 'A'=41/065. Default: OFF.

.topic "set highlight" highlight
.title SET HIGHLIGHT - which lines are highlighted
.toc set options
.seealso tag, set color
SET {b HIGHlight} OFF | ALTERED | TAGGED | SELECT low [high]

Shows some lines in the highlight colour: changed and added lines
(ALTERED), lines tagged by TAG (TAGGED), or lines whose selection level
lies from low to high (SELECT). Default: OFF.

.topic "set idline" idline
.title SET IDLINE - the id line
.toc set options
.seealso the screen
SET {b IDline} ON | OFF

Shows (ON, the default) or hides the window's top row with the fileid,
the line and column, the size, the lock marker and the alteration
counts, or the first pending prefix command.

.topic "set impmacro" impmacro
.title SET IMPMACRO - implied macros
.toc set options
.seealso macro
SET {b IMPMACro} ON | OFF

With ON (the default), a command word that is neither a command nor an
option is run as a macro of that name: "tidy" runs tidy.vex.

.topic "set inputmode" inputmode
.title SET INPUTMODE - how INPUT without text works
.toc set options
.seealso input
SET {b INPUTMode} OFF | FULL | LINE

What {l input} without text does: FULL fills the window with empty lines
to type in, LINE adds one line at a time with each Enter, OFF adds one
empty line only. Default: OFF.

.topic "set insertmode" insertmode
.title SET INSERTMODE - insert or overtype
.toc set options
.seealso key ins, set cursorshape
SET {b INSERTmode} ON | OFF | TOGGLE

With ON, typed characters push the text right; with OFF (the default)
they replace it. TOGGLE switches; the Ins key runs INSERTMODE TOGGLE.

.topic "set isa" isa
.title QUERY ISA - the ISA size
.toc set options
.seealso option isa
QUERY {b ISA}

The size given with the start-up option {l option isa} (default 10). It
has no other effect.

.topic "set keyboard" keyboard
.title SET KEYBOARD - the keyboard kind
.toc set options
SET {b KEYBoard} STANDARD | ENHANCED | ENHFORCE

Only kept for QUERY: keys are always read in the same way.

.topic "set lastkey" lastkey
.title QUERY LASTKEY - recent keys
.toc set options
.seealso readv
QUERY {b LASTKEY} [n]

The n-th most recent key (1 to 8, default 1), with the items READV KEY
gives: name, character, scan code and shift states.

.topic "set lastmsg" lastmsg
.title QUERY LASTMSG - the last message
.toc set options
QUERY {b LASTmsg}

The last message shown in the window, also when MSGMODE was OFF. Macros
use it to read the result of a command run with NOMSG.

.topic "set lastop" lastop
.title SET LASTOP - remembered operands
.toc set options
.seealso =
SET {b LASTOP} family text

The operands last given to each family of commands: ALTER, CHANGE,
CLOCATE, COUNT, FIND (with FINDUP, FUP, NFIND...), LOCATE, SCHANGE and
TFIND. They are used when the command is given "=" or no operands. SET
LASTOP stores a text for one family; QUERY LASTOP shows them.

.topic "set lastrc" lastrc
.title QUERY LASTRC - the last return code
.toc set options
.seealso return codes
QUERY {b LASTRC}

The return code of the last command.

.topic "set length" length
.title QUERY LENGTH - the length of the line
.toc set options
QUERY {b LENgth}

The length of the cursor line (or the current line), up to the
truncation column, without trailing blanks.

.topic "set line" line
.title QUERY LINE - the line number
.toc set options
QUERY {b LIne}

The number of the cursor line (or the current line). Line 0 is the Top
of File.

.topic "set lineflag" lineflag
.title SET LINEFLAG - the flags of lines
.toc set options
.seealso tag, set highlight, targets
SET {b LINEFLAG} [NEW | NONEW] [CHANGE | NOCHANGE] [TAG | NOTAG] [target]

Every line has three flags: NEW (added), CHANGE (changed) and TAG (tagged
by TAG). SET LINEFLAG sets or clears them on the lines of the target
(default: the cursor line); flags not named stay. QUERY LINEFLAG shows
them for the cursor line. The targets ALTERED, CHANGED, NEW and TAGGED
find lines by their flags.

  set lineflag nochange nonew all    the file looks unchanged again

.topic "set linend" linend
.title SET LINEND - several commands on one line
.toc set options
SET {b LINENd} ON | OFF [char]

With ON, the character (default "#") separates commands on the command
line: "top#locate /x/" runs TOP and then LOCATE. Default: OFF.

.topic "set locking" locking
.title SET LOCKING - lock files when they are read
.toc set options
.seealso lock, option lock, set sharing
SET {b LOCKING} ON | OFF

With ON, every file is locked when it is read, as by {l lock}. The
start-up options LOCK and NOLOCK decide for one file. Default: OFF.

.topic "set logo" logo
.title SET LOGO - the start-up logo
.toc set options
SET {b LOGO} ON | OFF

Only kept for QUERY. Default: ON.

.topic "set lrecl" lrecl
.title SET LRECL - the record length
.toc set options
.seealso set recfm, set eolin
SET {b LRecl} n | *

The length of each line when the file is written: longer lines are cut,
and with RECFM FIXED shorter ones are padded with blanks. With EOLIN
NONE it is also the length of each record read. "*" is the maximum line
length. Default: 512.

.topic "set lscreen" lscreen
.title QUERY LSCREEN - the window's size and place
.toc set options
QUERY {b LScreen}

Items: the window's rows and columns, its first row and column on the
screen, and the screen's rows and columns.
