.; The help viewer's own help.
.topic "VHelp Help" "help viewer" "using help"
.title Using the help viewer
.toc vrmtoc
.seealso vrmtoc, help
The help viewer shows one topic at a time. Highlighted words are cross
references: move to one with Tab (Shift-Tab goes back) and press Enter,
or click it, to see that topic; Enter on any other word looks that word
up as a topic. Alt-F, Alt-E, Alt-V, Alt-S and Alt-H, or a click, open
the menus at the top: File, Edit, View, SeeAlso (topics related to this
one) and Help.

{b Moving around}
  PgUp, PgDn           a page back or forward
  Ctrl-PgUp, Ctrl-PgDn the top or the end of the topic
  Esc, F3              back to the topic shown before
  keypad +, -          the next or previous topic of the help file
  Ctrl-T               the contents of this topic's area
  Ctrl-H               the list of topics seen so far
  F1                   the topic named under the cursor; on the command
                       line: this topic
{b Searching}
  Ctrl-S               show a topic by name (as "help name")
  Ctrl-D               another topic with the same name
  Ctrl-L, Shift-F1     find a string in this topic, and again
  Ctrl-F, F5           find the topics that contain a string, the next
{b The command line}
  Type a command and Enter: HELP name, Locate /string/, Up n,
  Down n, Forward n, Backward n, Top, Bottom, :n (line n), PRint
  FORMfeed, Quit. F6 recalls earlier commands; "=" repeats the last.
{b Saving and printing}
  The File menu prints the screen or the topic; the Edit menu copies
  them to the file VHELP.TXT in the directory the viewer started in.
  The printer (lpt1 unless the profile says another) sends its text
  to lpr; the variable VHELP_PRINTERS points a printer elsewhere:
    VHELP_PRINTERS='lpt1=|lpr -P office;com1=/home/me/printed.txt'
  A target that begins with | is a program and its arguments (run
  without a shell), any other a file the text is appended to.

Ctrl-X (or QUIT) leaves the viewer and returns to the editor.

{b Files}
  VREF50.HLP, the help text, and VHELP.PRO, the profile, are looked
  for in the current directory, in the directories of the VHELP and
  PATH variables (separated by colons) and beside the program; the
  help text also in the installed data folder, the profile also in
  ~/.config/vhelp (or $XDG_CONFIG_HOME/vhelp).
  The profile's lines set the colours (COLOR area n, MONITOR MONO or
  COLOR), the printer (PRINTER lpt2), the mouse (MOUSE OFF, MOUSE ON
  LEFT) and the cursor (CURSORSHAPE USER a b c d); a line that begins
  with * is a comment.
