.; SET options from MACRO to ZONE (related options share a topic).
.topic "set macro" "query macro"
.title QUERY MACRO - the text of a macro
.toc set options
.seealso define, macros
QUERY {b MACRO} name

Shows the stored text of a macro or key definition, as DEFINE name
shows it. EXTRACT /MACRO/ is not allowed.

.topic "set macropath" macropath
.title SET MACROPATH - where macros are looked for
.toc set options
.seealso macro, option macropath, set path
SET {b MACROPath} ON | OFF | variable

Where macro files (name.vex) are looked for when they are not in the
current directory: ON (the default) means the directories of the PATH
environment variable; OFF means nowhere else; any other word is the name
of an environment variable (at most 16 characters) that holds a list of
directories separated by ":". A name without a directory is then looked
for in your own macro folder, $XDG_CONFIG_HOME/virno (else
~/.config/virno), and last in the installed data folder (share/virno).

  set macropath VIRNOMACROS

.topic "set margins" margins
.title SET MARGINS - left and right margins, paragraph indent
.toc set options
.seealso flow, set wordwrap, leftadjust
SET {b MARgins} left right [[+|-]indent]

The margins used by FLOW, word wrap, LEFTADJUST, RIGHTADJUST, CENTER and
the Enter key. The indent is the column where a paragraph's first line
starts; with "+" or "-" it counts from the left margin. Default: 1 72 +0.

  set margins 5 70 +3

.topic "set memory" memory
.title QUERY MEMORY - storage in use
.toc set options
.seealso set undo
QUERY {b MEMory}

Seven numbers, kept for macros that read them; the last one is the
storage used by the UNDO levels of all files, in kilobytes.

.topic "set monitor" monitor
.title SET MONITOR - colour or monochrome
.toc set options
.seealso set color
SET {b MONitor} COLOR | MONO

Chooses the default colours for files read later: the colour set or the
black-and-white set.

.topic "set mouse" mouse
.title SET MOUSE - mouse support
.toc set options
.seealso option nomouse, set drag
SET {b MOUSE} ON | OFF [HIDE | NOHIDE [LEFT | RIGHT [clicktime [ticktime]]]]

Switches the mouse on or off. HIDE (the default) hides the pointer while
you type; LEFT swaps the buttons for the left hand; clicktime is the
double-click time and ticktime the repeat interval, in milliseconds
(default 500 and 100). The mouse cannot be switched on with the start-up
options NOMOUSE or NOSCREEN, nor when the terminal reports no mouse.

.topic "set mousebar" mousebar
.title SET MOUSEBAR - the mouse bar
.toc set options
.seealso set mousetext
SET {b MOUSEBAR} ON | OFF

With ON the last screen row holds the mouse bar, with items in brackets
such as [Save] and [Quit]: clicking an item runs the macro
mousebar_item (for example mousebar_save), which you may redefine.
Default: OFF.

.topic "set mousebeep" mousebeep
.title SET MOUSEBEEP - beep for mouse mistakes
.toc set options
.seealso set beep
SET {b MOUSEBEEP} ON | OFF [frequency [duration]]

The beep given when a key is pressed while a mouse button is held, or a
click lands where the cursor cannot go. Default: ON 1900 50.

.topic "set mousetext" mousetext
.title SET MOUSETEXT - the items of the mouse bar
.toc set options
.seealso set mousebar
SET {b MOUSETEXT} DEFault
SET {b MOUSETEXT} USER text

Gives the current file its own mouse bar text, items in brackets:

  set mousetext user [Save] [Flow] [Quit]

DEFAULT goes back to the built-in items. QUERY MOUSETEXT shows "default"
or "user" and the text; EXTRACT /MOUSETEXT/ gives the text the bar shows.

.topic "set msgline" msgline
.title SET MSGLINE - where messages appear
.toc set options
.seealso set msgmode, the screen
SET {b MSGLine} ON position [lines] [OVERLAY]

The row where messages start (a position as for {l set curline}) and
how many rows they may take (1 to 120). With OVERLAY the messages are
written over the file rows; otherwise the row is kept for them. Default:
ON 2 5 OVERLAY. OFF is not allowed.

.topic "set msgmode" msgmode
.title SET MSGMODE - show messages
.toc set options
.seealso nomsg, set lastmsg
SET {b MSGMode} ON | OFF

With OFF, messages and errors are not shown (their return codes are
still set, and QUERY LASTMSG still has them). Default: ON.

.topic "set nbfile" nbfile
.title QUERY NBFILE - files in the ring
.toc set options
QUERY {b NBFile}

The number of files in the ring, and 100, the most it can hold.

.topic "set nbscope" nbscope
.title QUERY NBSCOPE - lines in scope
.toc set options
QUERY {b NBScope}

The number of lines that are shown (in scope), and the place of the
cursor line among them.

.topic "set newlines" newlines
.title SET NEWLINES - where the cursor goes after a new line
.toc set options
.seealso sos lineadd
SET {b NEWLines} SAMELINE | BELOW | BELOWCURR

After Enter adds a line: SAMELINE (the default) keeps the cursor on the
same screen row and the text moves up; BELOW puts it on the next row;
BELOWCURR on the next row or else on the current-line row.

.topic "set novalue" novalue
.title SET NOVALUE - unset variables are errors
.toc set options
.seealso vexx
SET {b NOVALUE} ON | OFF

With ON, a VEXX macro that uses a variable which was never set stops
with "Uninitialized variable; NOVALUE ON". With OFF (the default) such
a variable stands for its own name in upper case.

.topic "set number" number
.title SET NUMBER - line numbers in the prefix area
.toc set options
.seealso set prefix
SET {b NUMber} ON | OFF

With ON, the prefix area shows the line numbers (their last five
digits) instead of "=====". Default: OFF.

.topic "set opmode" opmode "set opsys" opsys
.title QUERY OPMODE and OPSYS
.toc set options
QUERY {b OPMODE} | {b OPSYS}

OPMODE tells how the editor runs, such as "fullscreen"; OPSYS gives the
name and version of the operating system.

.topic "set path" path
.title SET PATH - where files are looked for
.toc set options
.seealso set macropath, option path
SET {b PATH} ON | OFF | variable

Where a fileid without a directory is looked for when it is not in the
current directory: ON (the default) the directories of the PATH
environment variable, OFF nowhere else, any other word the name of an
environment variable (at most 16 characters) with a list of directories.
When the file is found nowhere it is a new file in the current directory.

.topic "set point" point "line names"
.title SET POINT - name a line
.toc set options
.seealso locate, targets
SET {b Point} .name [OFF]

Gives the cursor line (or the current line) the name .name, so that
".name" can be used as a target: "locate .top", "delete .end". A name
moves when it is given again; OFF removes it. The name follows its line
when lines are added or deleted. QUERY POINT shows the names of the line;
QUERY POINT * every named line. The keys Alt-1, Alt-2 and Alt-3 name
lines .a, .b and .c; Alt-4, Alt-5 and Alt-6 go back to them.

.topic "set prefix" prefix
.title SET PREFIX - the prefix area
.toc set options
.seealso prefix commands, set number
SET {b PREfix} ON | OFF | NULLS [LEFT | RIGHT]
SET {b PREfix} SYNONYM name command

With ON, every file row has a prefix area of five characters, on the left
(the default) or the right, where you type {l prefix commands}. NULLS
shows it blank instead of "=====". Default: OFF.

SYNONYM gives a prefix command a name of your own (up to 15 of them):

  set prefix synonym k d     "k" in the prefix area deletes

QUERY PREFIX SYNONYM * lists them.

.topic "set printer" printer
.title SET PRINTER - the printer device
.toc set options
.seealso print
SET {b PRINTER} LPT1: | LPT2: | LPT3: | COM1: | COM2:

The device that PRINT writes to. Default: LPT1:. Each device name stands
for an output set by an environment variable named after it
(VIRNO_LPT1, VIRNO_LPT2, VIRNO_LPT3, VIRNO_COM1, VIRNO_COM2): a file
name, appended to, or "|" and a program with its arguments, which gets
the printed bytes on its standard input (it is run without a shell).
When the variable is not set the spooler "lp" is used when it is
installed, else the file virno-lpt1.prn (after the device's name) in the
home directory, named in a message when printing starts.

  VIRNO_LPT1='|lp -d office' virno notes.txt

.topic "set pscreen" pscreen
.title SET PSCREEN - the size of the screen
.toc set options
.seealso set screen
SET {b PSCReen} rows [columns] [PRESET | RESET]

Asks for a screen of that many rows (13 to 120); "*" keeps the present
value. Only 80 columns or "*" are accepted for the width ("VIRNO cannot
reset screen width"). On a terminal the size is the terminal window's;
the editor follows it when the window is resized.

.topic "set range" range
.title SET RANGE - work on part of the file
.toc set options
.seealso targets, all
SET {b RANge} target1 target2

Limits the editor to the lines from target1 to target2, counted in the
whole file: the lines outside are not shown and no command reaches them,
as if the range bounds were the Top and End of File.

  set range :100 :200
  set range :0 *       the whole file again

.topic "set recfm" recfm
.title SET RECFM - fixed or varying records
.toc set options
.seealso set lrecl
SET {b RECFm} FIXED | VARYING

With FIXED every line is written padded with blanks to {l set lrecl}
characters; VARYING (the default) writes each line as long as it is.

.topic "set reprofile" reprofile
.title SET REPROFILE - run the profile for every file
.toc set options
.seealso profile
SET {b REPROFile} ON | OFF

With ON, the profile runs for every file that is added to the ring, not
only for the first. With OFF (the default) a new file takes its settings
from the file that was current.

.topic "set reserved" reserved
.title SET RESERVED - reserve a screen row for a text
.toc set options
.seealso the screen
SET {b RESERved} position [colour] text
SET {b RESERved} position OFF

Keeps a window row (a position as for {l set curline}) for a text of
your own, for example a title or a reminder of your keys, in its own
colour. OFF gives the row back. QUERY RESERVED lists the positions.

  set reserved -2 bright white on red F5=run F6=check

.topic "set retrace" retrace
.title SET RETRACE - screen retrace
.toc set options
SET {b RETRace} ON | OFF | BIOS

Only kept for QUERY.

.topic "set rexxio" rexxio
.title SET REXXIO - REXX macro output on the message line
.toc set options
.seealso rexx macros
SET {b REXXIO} ON | OFF

With ON (the default), SAY and PULL of REXX macros use the message line
and the command line, and their trace output the debugging window. With
OFF the REXX interpreter writes to the terminal itself.

.topic "set rexxversion" rexxversion
.title QUERY REXXVERSION - the REXX interpreter
.toc set options
.seealso rexx macros
QUERY {b REXXversion}

The name and version of the external REXX interpreter, or "REXX not
accessible" when none can be loaded.

.topic "set rightctrl" rightctrl
.title SET RIGHTCTRL - right Ctrl as Enter
.toc set options
SET {b RIGHTCTRL} ON | OFF

With ON, pressing the right Ctrl key alone acts as the keypad Enter key,
where the terminal reports a lone Ctrl key; most terminals do not.
Default: OFF.

.topic "set ring" ring
.title QUERY RING - the files in the ring
.toc set options
.seealso files, virno
QUERY {b RING}

Shows "n file(s) in ring" and one line per file, starting with the
current one: the fileid, its current line and column, its size and its
alteration counts. EXTRACT gives one item per file.

.topic "set scale" scale
.title SET SCALE - the column scale
.toc set options
.seealso set tabline, prefix scale
SET {b SCALe} ON | OFF [position]

Shows a row with column numbers, the zone ("<" ">"), the margins ("["
"]"), the truncation column ("T") and the column pointer ("|"), at the
position (default M+1, the row below the current line). Default: OFF.

.topic "set scope" scope
.title SET SCOPE - whether hidden lines count
.toc set options
.seealso set display, all
SET {b SCOPE} ALL | DISPLAY

With DISPLAY (the default), commands see only the lines that are shown
(see {l set display}); with ALL, commands work on every line, shown or
not.

.topic "set screen" screen "split screen"
.title SET SCREEN - several windows
.toc set options
.seealso the screen, sos tabcmdf
SET {b SCReen} n [Horizontal | Vertical | Split]
SET {b SCReen} Size s1 [Split] [s2 [Split]]...

Divides the screen into n windows (at most 8): one above the other
(Horizontal, the default), side by side (Vertical, at most 2), or rows of
two (Split). With Size you give the height of each row of windows; Split
after a size puts two windows in that row. Each window has at least 6
rows. F10 moves the cursor to the next window; each window can show any
file of the ring.

  set screen 2         two windows, one above the other
  set screen size 15 split 8
  set screen 1         one window again

.topic "set scrollbar" scrollbar
.title SET SCROLLBAR - scroll bars
.toc set options
SET {b SCROLLbar} ON | OFF [BOTH | HORIZONTAL | VERTICAL]

Shows scroll bars at the right and bottom edges of each window, for the
mouse. Default: OFF BOTH.

.topic "set select" select
.title SET SELECT - set selection levels
.toc set options
.seealso set display, all
SET {b SELect} [+|-]n target

Sets the selection level of the lines of the target to n (0 to 127), or
with a sign adds or subtracts n. Together with {l set display} it hides
and shows groups of lines. QUERY SELECT gives the level of the cursor
line and the highest level in the file.

  set select 1 /x/     level 1 up to the next line with x

.topic "set shadow" shadow
.title SET SHADOW - show where lines are hidden
.toc set options
.seealso set display
SET {b SHADow} ON | OFF

With ON (the default), every run of hidden lines is shown as one row
"--- n line(s) not displayed ---"; with OFF hidden lines leave no trace.

.topic "set sharing" sharing
.title SET SHARING - what other programs may do
.toc set options
.seealso lock, set locking
SET {b SHARING} DENYNONE | DENYWRITE [DENYREADWRITE | DENYWRITE]

Kept for the two share modes: one for files read without a lock, one for
locked files. On Linux a lock keeps out other programs that take locks
themselves; files are not otherwise barred. Default: DENYWRITE
DENYREADWRITE.

.topic "set shiftstate" shiftstate
.title SET SHIFTSTATE - shift keys on the status line
.toc set options
SET {b SHIFTState} ON | OFF

With ON, the status line shows the insert mode ("i") and, as far as the
terminal reports them, the lock keys. Default: OFF.

.topic "set size" size
.title QUERY SIZE - the number of lines
.toc set options
QUERY {b SIze}

The number of lines of the file.

.topic "set statusline" statusline
.title SET STATUSLINE - the status line
.toc set options
.seealso the screen
SET {b STATUSLine} ON | OFF [TOP | BOTTOM]

The row at the bottom (or top) of the screen with the number of files,
the clock, the character code and the block type. Default: ON BOTTOM.

.topic "set stay" stay
.title SET STAY - stay on the line after a search fails
.toc set options
.seealso locate, change
SET {b STAY} ON | OFF

With ON (the default), the current line stays where it was when a
search fails, and after CHANGE and other commands over several lines.
With OFF it moves to where the command stopped.

.topic "set stream" stream
.title SET STREAM - column searches go on to later lines
.toc set options
.seealso clocate
SET {b STReam} ON | OFF

With ON (the default), CLOCATE /string/ searches on in the following
lines when the current line has no more matches.

.topic "set swap" swap
.title SET SWAP - swapping
.toc set options
SET {b SWAP} ON | OFF

Only kept for QUERY.

.topic "set synonym" synonym synonyms
.title SET SYNONYM - your own command names
.toc set options
.seealso command, synex
SET {b SYNonym} ON | OFF
SET {b SYNonym} [LINEND char] name [n] definition

Defines a new command name. When you type the name (or at least n of its
letters), the definition is run with whatever you typed after the name.
With LINEND, the character splits the definition into several commands.
Up to 100 synonyms. ON and OFF switch synonyms on and off for the window.

  set synonym ll 2 locate
  set synonym linend # tl top#locate

QUERY SYNONYM * lists them. COMMAND runs a command without synonyms.

.topic "set sysrc" sysrc
.title SET SYSRC - the exit code of the editor
.toc set options
.seealso exit codes
SET {b SYSRC} n

The exit code (0 to 255) the editor ends with, for scripts that run it.

.topic "set tabline" tabline
.title SET TABLINE - show the tab stops
.toc set options
.seealso set tabs, set scale, prefix tabl
SET {b TABLine} ON | OFF [position]

Shows a row with a "T" at every tab stop, at the position (default -2).
On the same row as the scale, the tabs appear on the scale. Default: OFF.

.topic "set tabs" tabs "tab stops"
.title SET TABS - tab stops
.toc set options
.seealso sos tab, expand, compress, sos settab
SET {b TABs} col [col...]
SET {b TABs} INCR n

The tab stops used by the Tab key, EXPAND and COMPRESS: up to 32 columns,
or every n columns from column 1. Default: 1 9 17 25 ... (INCR 8).

  set tabs 1 10 16 30 40
  set tabs incr 4

.topic "set tabsin" tabsin
.title SET TABSIN - expand tabs when reading
.toc set options
.seealso set tabsout, expand
SET {b TABSIn} ON | OFF | TABQUOTE [width]

With ON, tab characters in a file are turned into blanks when it is read,
with a tab stop every width columns (default 8). TABQUOTE does the same
except after the first quote on a line. Default: OFF.

.topic "set tabsout" tabsout
.title SET TABSOUT - write tabs when saving
.toc set options
.seealso set tabsin, compress
SET {b TABSOut} ON | OFF [width]

With ON, runs of blanks that end at a tab stop (every width columns,
default 8) are written as tab characters; nothing after the first quote
of a line is changed. Default: OFF.

.topic "set target" target
.title QUERY TARGET - the last target found
.toc set options
.seealso targets
QUERY {b TARGet}

The first line, first column, last line and last column of the last
target found.

.topic "set thighlight" thighlight
.title SET THIGHLIGHT - highlight the string found
.toc set options
.seealso reset, set color
SET {b THIGHlight} ON | OFF

With ON (the default), the string that a search found is shown in the
thighlight colour until the next search or RESET THIGHLIGHT (Alt-U).

.topic "set time" time
.title QUERY TIME - the date and time
.toc set options
QUERY {b TIME}

The date and the time "hh:mm". EXTRACT adds the date as "mm-dd-yy",
the time with seconds and hundredths, and the date as "yyyy-mm-dd".

.topic "set timecheck" timecheck
.title SET TIMECHECK - notice changes by other programs
.toc set options
.seealso save
SET {b TIMECHECK} ON | OFF

With ON (the default), FILE and SAVE refuse to write when the file on
disk was changed since it was read ("Unexpected file timestamp change -
use FFILE/SSAVE"), so that the other program's changes are not lost by
accident.

.topic "set tofeof" tofeof
.title SET TOFEOF - show the Top and End of File lines
.toc set options
SET {b TOFEOF} ON | OFF

With ON (the default) the lines "* * * Top of File * * *" and "* * * End
of File * * *" are shown; with OFF those rows stay blank.

.topic "set topview" topview
.title SET TOPVIEW - a setting kept for QUERY
.toc set options
SET {b TOPVIEW} ON | OFF

Only kept for QUERY.

.topic "set trailing" trailing
.title SET TRAILING - trailing blanks
.toc set options
SET {b TRAILING} OFF | ON | SINGLE | EMPTY

With OFF (the default), blanks at the ends of lines are removed, in
memory and when the file is written. ON keeps them. SINGLE writes one
blank at the end of every line, EMPTY one blank on empty lines only.

.topic "set trunc" trunc
.title SET TRUNC - the truncation column
.toc set options
.seealso set zone
SET {b TRunc} n | *

The last column that commands may change; text is never pushed past it.
The zone and the margins are kept inside it. "*" is the maximum line
length. Default: 512.

.topic "set undo" "query undo"
.title QUERY UNDO - the UNDO levels of the file
.toc set options
.seealso undo, redo, set undoing
QUERY {b UNDO}

The number of levels UNDO can take back, the number REDO can make again,
and the storage they use in kilobytes.

.topic "set undoing" undoing
.title SET UNDOING - how much UNDO keeps
.toc set options
.seealso undo
SET {b UNDOING} ON | OFF [levels [kilobytes]]

With ON (the default), the file keeps up to levels UNDO levels (default
100) in up to kilobytes of storage (default 256); the oldest are dropped
first. OFF keeps none.

.topic "set varblank" varblank
.title SET VARBLANK - one blank matches several
.toc set options
SET {b VARblank} ON | OFF

With ON, a blank in a search string matches one or more blanks in the
line, so "/a b/" finds "a    b". Default: OFF.

.topic "set verify" verify
.title SET VERIFY - which columns are shown
.toc set options
.seealso left, right, hextype
SET {b Verify} [HEX] first [last] [[HEX] first [last]]...

Chooses the columns of the file shown in the window, up to 10 groups
side by side; HEX shows a group's characters as two hexadecimal digits
each, which you can type over. Default: all columns as text.

  set verify 1 40 hex 1 20   columns 1-40, and 1-20 in hexadecimal

.topic "set vershift" vershift
.title QUERY VERSHIFT - the sideways shift
.toc set options
.seealso left, right
QUERY {b VERShift}

How many columns the view is shifted to the right by RIGHT (negative
after LEFT).

.topic "set version" version
.title QUERY VERSION - the version of the editor
.toc set options
QUERY {b VERSION}

The program's name and version: VIRNO 5.00.

.topic "set width" width
.title QUERY WIDTH - the maximum line length
.toc set options
.seealso option width
QUERY {b Width}

The longest line the editor holds, set with the start-up option
{l option width} (default 512).

.topic "set word" word
.title SET WORD - what a word is
.toc set options
.seealso sos tabwordf, sos delword
SET {b WORD} NONBLANK | ALPHANUM

How the word keys and operations see words: NONBLANK (the default) takes
every run of non-blank characters as a word; ALPHANUM takes runs of
letters, digits and "_" as words, and runs of other characters too.

.topic "set wordwrap" wordwrap
.title SET WORDWRAP - wrap words while typing
.toc set options
.seealso set margins, flow
SET {b WORDWrap} ON | OFF

With ON, a word typed past the right margin moves to a new line at the
left margin. Default: OFF.

.topic "set wrap" wrap
.title SET WRAP - searches go round the end of the file
.toc set options
.seealso locate, find
SET {b WRap} ON | OFF

With ON, a search that reaches the End of File goes on from the Top (and
backward searches the other way); "Wrapped..." is shown when it finds
the string that way. Default: OFF.

.topic "set zone" zone
.title SET ZONE - the columns searched and changed
.toc set options
.seealso set trunc, change, locate
SET {b Zone} left right | *

Searches and changes look only at the columns from left to right; "*"
is the truncation column. Default: 1 512.

  zone 10 20           searches see only columns 10 to 20
  zone 1 *             the whole line again
