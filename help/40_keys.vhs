.; Keys: names, what each key does when the editor starts, and DEFINE.
.topic keys "key list" "default keys" "key definitions"
.title Keys
.toc vrmtoc
.seealso key names, define, sos operations, macros, text
Every key runs a small macro, its definition. The definitions the editor
starts with are listed below; {l define} changes them and {l macros}
lists them. A key without a definition types its character, or does
nothing. Select a key for details.

{b Function keys}
  {l F1|key f1}   help           {l F7|key f7}   cursor to column 1
  {l F2|key f2}   add a line     {l F8|key f8}   duplicate the line
  {l F3|key f3}   quit           {l F9|key f9}   repeat the last command
  {l F4|key f4}   next tab stop  {l F10|key f10}  next window
  {l F5|key f5}   cursor line current     {l F11|key f11}  split or join
  {l F6|key f6}   recall a command        {l F12|key f12}  command line
{b Cursor and editing keys}
  {l Home|key home}  command line   {l Ins|key ins}     insert on or off
  {l End|key end}   end of text     {l Del|key del}     delete a character
  {l PgUp|key pgup}  page back      {l Backspace|key bksp} delete left
  {l PgDn|key pgdn}  page forward   {l Enter|key enter}   run, or next line
  {l Up|key curu}, {l Down|key curd}, {l Left|key curl}, {l Right|key curr}  move the cursor
  {l Tab|key tab}   next tab stop or field       {l Esc|key esc}   undo typing
{b Keypad}
  {l Star|key star}, {l Minus|key minus}, {l Plus|key plus}, {l Slash|key slash}, {l Center|key center}, {l Enter|key numenter}
{b Letter and digit keys}
  {l Alt keys|alt keys}     marking blocks, copying, joining, line names
  {l Ctrl keys|ctrl keys}    adjusting, flowing, centring, directories
  {l Typing characters|key ascii}

Ctrl-C while a command or macro runs interrupts it (the editor's Break).
Some combinations, such as Ctrl with a digit, cannot be sent by every
terminal; terminals with extended key reporting deliver them.

.topic "key names" "naming keys"
.title Key names
.toc keys
.seealso keys, define, readv
Keys are named in DEFINE, PURGE, HIT, READV and QUERY LASTKEY by a prefix
for the shift key and the key's name:

  {b s-} Shift    {b c-} Ctrl    {b a-} Alt    (or shift-, ctrl-, alt-, sh-...)

Character keys are named by their character: a, 1, =, [, ;, /, and so
on. The other keys: f1 to f12, esc, tab, bksp, enter, home, end, pgup,
pgdn, curu, curd, curl, curr (the arrow keys), ins, del, space, and on
the keypad star, minus, plus, slash, center and numenter.

  define a-q 'quit'
  define s-f12 'cursor home'
  define c-enter 'sos doprefix'

Names are not case-sensitive. A combination that does not exist, such as
c-1, is not a key: DEFINE c-1 defines a macro named c-1 instead. The
pseudo-key {l ascii|key ascii} runs for characters that no key has.

.topic "key f1" "key s-f1" "key c-f1" "key a-f1"
.title F1 key
.toc keys
  F1        VHELP: show help
  Shift-F1  LOCATE: repeat the last search
  Ctrl-F1   UNDO
  Alt-F1    no definition

.topic "key f2" "key s-f2" "key c-f2" "key a-f2"
.title F2 key
.toc keys
  F2        SOS LINEADD MARGINL: add a line after the cursor line, cursor
            to the left margin
  Shift-F2  SOS CURRENT: cursor to the current line
  Ctrl-F2   REDO
  Alt-F2    no definition

.topic "key f3" "key s-f3" "key c-f3" "key a-f3"
.title F3 key
.toc keys
  F3        QUIT
  Shift-F3  CMATCH: the matching bracket
  Ctrl-F3, Alt-F3   no definition

.topic "key f4" "key s-f4" "key c-f4" "key a-f4"
.title F4 key
.toc keys
  F4        SOS TAB: cursor to the next tab stop
  Shift-F4  VIRNO: the next file of the ring
  Ctrl-F4, Alt-F4   no definition

.topic "key f5" "key s-f5" "key c-f5" "key a-f5"
.title F5 key
.toc keys
  F5        SOS MAKECURR: the cursor line becomes the current line
  Shift-F5  UPPERCASE BLOCK
  Ctrl-F5, Alt-F5   no definition
During SCHANGE, F5 goes to the next occurrence.

.topic "key f6" "key s-f6" "key c-f6" "key a-f6"
.title F6 key
.toc keys
  F6        ?: recall the previous command
  Shift-F6  LOWERCASE BLOCK
  Ctrl-F6, Alt-F6   no definition
During SCHANGE, F6 changes the string (or undoes the change).

.topic "key f7" "key s-f7" "key c-f7" "key a-f7"
.title F7 key
.toc keys
  F7        SOS FIRSTCOL: cursor to the first column
  Shift-F7  SHIFT LEFT 1 BLOCK
  Ctrl-F7, Alt-F7   no definition

.topic "key f8" "key s-f8" "key c-f8" "key a-f8"
.title F8 key
.toc keys
  F8        DUPLICATE: duplicate the current line
  Shift-F8  SHIFT RIGHT 1 BLOCK
  Alt-F8    SOS CHECK: checksum and unbalanced brackets and quotes
  Ctrl-F8   no definition

.topic "key f9" "key s-f9" "key c-f9" "key a-f9"
.title F9 key
.toc keys
  F9        =: run the last command again
  Shift-F9  LEFT HALF
  Alt-F9    reads the next key and types its character (for characters
            that have a definition of their own)
  Ctrl-F9   no definition

.topic "key f10" "key s-f10" "key c-f10" "key a-f10"
.title F10 key
.toc keys
  F10       SOS TABCMDF: cursor to the command line of the next window
  Shift-F10 RIGHT HALF
  Alt-F10   REFRESH
  Ctrl-F10  no definition

.topic "key f11" "key s-f11" "key c-f11" "key a-f11"
.title F11 key
.toc keys
  F11       SPLTJOIN: split the line at the cursor, or join the next one
  Shift-F11, Ctrl-F11, Alt-F11   no definition

.topic "key f12" "key s-f12" "key c-f12" "key a-f12"
.title F12 key
.toc keys
  F12       CURSOR HOME: to the command line and back
  Shift-F12, Ctrl-F12, Alt-F12   no definition

.topic "key esc" "key a-esc"
.title Esc key
.toc keys
  Esc       RESET FIELD: drop what you typed in the field under the cursor
  Alt-Esc   no definition
In SCHANGE, ALERT and DIALOG, Esc leaves or cancels.

.topic "key tab" "key s-tab" "key c-tab" "key a-tab"
.title Tab key
.toc keys
  Tab       with the prefix area on, SOS TABFIELDF (the next field:
            prefix area, text, next line); otherwise SOS TAB (next tab
            stop)
  Shift-Tab the same backward: SOS TABFIELDB or SOS TABB
  Ctrl-Tab, Alt-Tab   no definition

.topic "key bksp" "key c-bksp" "key a-bksp" "key backspace"
.title Backspace key
.toc keys
  Backspace      SOS DELBACK: delete the character left of the cursor
  Ctrl-Backspace REDO
  Alt-Backspace  UNDO

.topic "key enter" "key c-enter" "key a-enter"
.title Enter key
.toc keys
.seealso set newlines, prefix commands
  Enter     on the command line: run the command (SOS EXECUTE). In line
            input mode: add a line and go to its left margin. Otherwise:
            cursor down, then to the prefix area (when it is on the left)
            or to the left margin
  Ctrl-Enter  run the pending prefix commands (SOS DOPREFIX)
  Alt-Enter   no definition

.topic "key numenter" "key c-numenter" "key a-numenter"
.title Keypad Enter key
.toc keys
  Enter, Ctrl-Enter   the same as the main {l Enter|key enter} keys
  Alt-Enter           no definition

.topic "key home" "key s-home" "key c-home" "key a-home"
.title Home key
.toc keys
  Home      CURSOR CMDLINE, then SOS DOPREFIX: to the command line,
            running any pending prefix commands
  Ctrl-Home SOS TOPEDGE LEFTEDGE: to the top left of the file area
  Shift-Home, Alt-Home   no definition

.topic "key end" "key s-end" "key c-end" "key a-end"
.title End key
.toc keys
  End       SOS ENDCHAR: after the last character of the field
  Ctrl-End  SOS DELEND: delete to the end of the field
  Shift-End, Alt-End   no definition

.topic "key pgup" "key s-pgup" "key c-pgup" "key a-pgup"
.title PgUp key
.toc keys
  PgUp      BACKWARD: one page back
  Ctrl-PgUp TOP, then SOS MAKECURR
  Shift-PgUp, Alt-PgUp   no definition

.topic "key pgdn" "key s-pgdn" "key c-pgdn" "key a-pgdn"
.title PgDn key
.toc keys
  PgDn      FORWARD: one page forward
  Ctrl-PgDn BOTTOM, then SOS MAKECURR
  Shift-PgDn, Alt-PgDn   no definition

.topic "key curu" "key s-curu" "key c-curu" "key a-curu" "key up"
.title Up arrow key
.toc keys
  Up        CURSOR UP (the window scrolls at its top)
  Ctrl-Up   SOS RETRIEVEB: the previous command on the command line
  Shift-Up, Alt-Up   no definition

.topic "key curd" "key s-curd" "key c-curd" "key a-curd" "key down"
.title Down arrow key
.toc keys
  Down      CURSOR DOWN
  Ctrl-Down SOS RETRIEVEF: the next command on the command line
  Shift-Down, Alt-Down   no definition

.topic "key curl" "key s-curl" "key c-curl" "key a-curl" "key left"
.title Left arrow key
.toc keys
  Left      with the prefix area on, CURSOR SCREEN LEFT; otherwise CURSOR
            LEFT (the text shifts at the edge)
  Ctrl-Left SOS TABWORDB: to the previous word
  Shift-Left, Alt-Left   no definition

.topic "key curr" "key s-curr" "key c-curr" "key a-curr" "key right"
.title Right arrow key
.toc keys
  Right      with the prefix area on, CURSOR SCREEN RIGHT; otherwise
             CURSOR RIGHT
  Ctrl-Right SOS TABWORD: to the next word
  Shift-Right, Alt-Right   no definition

.topic "key ins" "key s-ins" "key c-ins" "key a-ins"
.title Ins key
.toc keys
  Ins       INSERTMODE TOGGLE: switch between insert and overtype
  Shift-Ins, Ctrl-Ins, Alt-Ins   no definition

.topic "key del" "key s-del" "key c-del" "key a-del"
.title Del key
.toc keys
  Del       SOS DELCHAR: delete the character at the cursor
  Shift-Del on the keypad: types "."
  Ctrl-Del, Alt-Del   no definition

.topic "key star" "key minus" "key c-minus" "key a-minus" "key slash" "key c-slash" "key a-slash"
.title Keypad *, - and / keys
.toc keys
  *, -, /   type their character
  Ctrl and Alt with - or /   no definition

.topic "key plus" "key c-plus" "key a-plus"
.title Keypad + key
.toc keys
.seealso all, set display
  +         with the prefix area on, runs the pending prefix commands
            (as Ctrl-Enter); otherwise types "+"
  Alt-+     switches between showing every line (DISPLAY 0 *) and only
            the lines selected by ALL (DISPLAY 1 1)
  Ctrl-+    no definition

.topic "key center" "key s-center" "key c-center"
.title Keypad centre key (5)
.toc keys
  The keypad 5 without Num Lock has no definition; Shift-5 on the keypad
  types "5".

.topic "key space"
.title Space bar
.toc keys
  Space     types a blank

.topic "key ascii" "typing characters"
.title Typing characters; the ascii key
.toc keys
.seealso text, set insertmode, set wordwrap
A key without a definition that has a character types it: the editor
runs "text" with that character. Characters that no key of the table
produces (for example typed with a compose key) run the pseudo-key
{b ascii} with the character's code as its argument. Its definition is

  'text' d2c(arg(1))

so "macro ascii 65" types an "A". DEFINE ascii changes what such
characters do.

.topic "alt keys" "key a-1" "key a-2" "key a-3" "key a-4" "key a-5" "key a-6" "key a-=" "key a-w" "key a-r" "key a-u" "key a-o" "key a-a" "key a-s" "key a-d" "key a-f" "key a-g" "key a-j" "key a-k" "key a-l" "key a-z" "key a-x" "key a-c" "key a-b" "key a-m"
.title Alt with letters and digits
.toc keys
.seealso blocks, mark
  Alt-1 2 3  SET POINT .a, .b, .c: name the line
  Alt-4 5 6  LOCATE .a, .b, .c: go to the named line
  Alt-=      DUPLICATE
  Alt-B      MARK BOX         Alt-L  MARK LINE      Alt-Z  MARK STREAM
  Alt-C      COPY BLOCK, then unmark it
  Alt-M      MOVE BLOCK, then unmark it
  Alt-K      COPY BLOCK       Alt-G  DELETE BLOCK   Alt-O  OVERLAYBOX
  Alt-U      RESET BLOCK and RESET THIGHLIGHT
  Alt-F      asks for a character and fills the box block with it
  Alt-A      SOS LINEADD MARGINL: add a line
  Alt-D      SOS LINEDEL: delete the cursor line
  Alt-W      SOS DELWORD: delete the word at the cursor
  Alt-J      JOIN ALIGNED (in the file area)
  Alt-S      SPLIT ALIGNED (in the file area)
  Alt-R      RECOVER
  Alt-X      in a directory listing: edit the file on the cursor line,
             or list the directory
Other Alt keys have no definition.

.topic "ctrl keys" "key c-r" "key c-p" "key c-a" "key c-f" "key c-l" "key c-x" "key c-c"
.title Ctrl with letters
.toc keys
  Ctrl-A     SOS CURSORADJUST: move the text to start at the cursor
  Ctrl-C     CENTER (Ctrl-C while a command runs interrupts it)
  Ctrl-F     FLOW, then the cursor to the left margin
  Ctrl-L     LEFTADJUST
  Ctrl-P     SOS LINEADD LINEADD PARINDENT: start a new paragraph
  Ctrl-R     RIGHTADJUST
  Ctrl-X     in a directory listing: list the parent directory
Other Ctrl keys have no definition and do nothing.

.topic "using the mouse" "mouse actions" "button macros" "mouse macros" "mousebar macros" button1down button2down button1dblclk button2dblclk buttonxdown mousebar_move mousebar_copy mousebar_delete mousebar_undo mousebar_redo mousebar_help mousebar_save mousebar_quit
.title Using the mouse
.toc vrmtoc
.seealso set mouse, set drag, set mousebar, set mousetext, set scrollbar, blocks
With the mouse on ({l set mouse}), the editor takes the terminal's mouse
reports (in most terminals, hold Shift to use the terminal's own
selection instead).

- {b Click} in a window to make it current and put the cursor there.
- {b Drag} with button 1 to mark a stream block, with button 2 a line
  block; with both buttons a box block. The window scrolls when the
  pointer leaves it. Shift and a click extend the block.
- {b Double click} with button 1 marks a word; in a directory listing it
  edits the file or lists the directory on that line. A double click
  with button 2 marks the line.
- {b The id line}: button 1 goes to the previous file of the ring, the
  other button to the next one.
- {b Scroll bars} ({l set scrollbar}): the arrows scroll by a line or a
  column, the trough by a page, and the slider can be dragged. Holding a
  button down repeats.
- {b The mouse bar} ({l set mousebar}): click an item such as [Save].

What the buttons do is written in macros that you may replace with your
own of the same name (see {l define}): button1down, button2down,
button1dblclk, button2dblclk, and buttonxdown, which the first two use.
Each mouse bar item [Name] runs the macro mousebar_name: mousebar_move,
mousebar_copy, mousebar_delete, mousebar_undo, mousebar_redo,
mousebar_help, mousebar_save, mousebar_quit, and in a directory listing
mousebar_srtname, mousebar_srtext, mousebar_srtsize, mousebar_srtdate
and mousebar_.. (the parent directory). {l set mousetext} changes the
items. Macros find where the click was with EXTRACT /CLICK/.

A key pressed while a mouse button is held is ignored, with the mouse
beep ({l set mousebeep}).
