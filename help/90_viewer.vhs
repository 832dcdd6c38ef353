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
{b Saving}
  The File menu prints the screen or the topic; the Edit menu copies
  them to the file VHELP.TXT.

Ctrl-X (or QUIT) leaves the viewer and returns to the editor.

A profile VHELP.PRO in the current directory, along the VHELP or PATH
variables, or beside the program can set the colours, the printer, the
mouse and the cursor.
