.; Prefix commands: typed in the prefix area beside a line.
.topic "prefix commands" "prefix area"
.title Prefix commands
.toc vrmtoc
.seealso set prefix, lprefix, sos doprefix, reset
With {l set prefix} ON, every file row starts (or ends) with a prefix
area of five characters, "=====". Type a prefix command over it and
press Enter: the pending commands run and the cursor goes to the next
line. Ctrl-Enter or the keypad + runs them too and leaves the cursor on
its row, and so does Home, which also goes to the command line. A
number may stand before or after the command: "3d" and "d3" both delete
three lines.

  {l A|prefix a} [n]     add n empty lines after this line (also {l I|prefix i})
  {l D|prefix d} [n]     delete n lines from this one        {l DD|prefix dd}  block
  {l C|prefix c} [n]     copy n lines ...                    {l CC|prefix cc}  block
  {l M|prefix m} [n]     move n lines ...                    {l MM|prefix mm}  block
  {l F|prefix f}         ... to after this line
  {l P|prefix p}         ... to before this line
  {l "|prefix quote} [n]     duplicate the line n times          {l ""|prefix quotes}  block
  {l <|prefix <} [n]     shift n columns left                {l <<|prefix <<}  block
  {l >|prefix >} [n]     shift n columns right               {l >>|prefix >>}  block
  {l X|prefix x} [n]     exclude n lines from the display    {l XX|prefix xx}  block
  {l S|prefix s} [n]     show excluded lines (on a shadow row)
  {l /|prefix /} [n]     make this the current line (column pointer to n)
  {l .|prefix .}name     name the line, as SET POINT .name
  {l SCALE|prefix scale}     put the scale on this row
  {l TABL|prefix tabl}      put the tab line on this row

Block commands such as DD are typed twice, on the first and the last line
of the block; the first stays pending (shown in the pending colour and on
the id line) until its partner is typed. A C or M waits for its F or P,
and the other way round. {b *} as the number means "to the end of the
file". A command that is not valid is shown as "?" and the text you
typed; correct it or clear it with RESET PREFIX.

After the commands ran, the new current line is the one that the most
important of them names: an added line first, then a "/" line, a
duplicate, a copied, moved, shifted or excluded line, and last the line
after a deletion. {l set prefix} SYNONYM gives prefix commands names of
your own.

.topic "prefix a" "prefix i"
.title Prefix A and I - add lines
.toc prefix commands
A [n]   I [n]

Adds n (default 1) empty lines after the line; the first becomes the
current line. Also works on a shadow row.

.topic "prefix d" "prefix dd"
.title Prefix D and DD - delete lines
.toc prefix commands
D [n | *]   DD ... DD

D deletes n lines (default 1) starting with this one; "*" deletes to the
end of the file. DD on two lines deletes them and everything between.
The line after the deleted ones becomes current.

.topic "prefix c" "prefix cc" "prefix m" "prefix mm" "prefix f" "prefix p"
.title Prefix C, CC, M, MM, F and P - copy and move
.toc prefix commands
C [n | *]   CC ... CC   M [n | *]   MM ... MM   F   P

C and M mark n lines (default 1) from this one, CC and MM a block of
lines, to copy or to move. F marks the destination after its line, P
before its line. When a source and a destination are both typed, the
lines are copied or moved there. The first of the new lines becomes
current.

.topic "prefix quote" "prefix quotes"
.title Prefix " and "" - duplicate lines
.toc prefix commands
.seealso duplicate
"  [n]   "" ... "" [n]

" duplicates the line n times (default 1); "" on two lines duplicates
the lines from the first to the second.

.topic "prefix <" "prefix <<" "prefix >" "prefix >>"
.title Prefix <, <<, > and >> - shift lines
.toc prefix commands
.seealso shift
<  [n]   << ... <<   >  [n]   >> ... >>

Shifts the text of the line (or of the block of lines between two << or
two >>) n columns (default 1) left or right, from the start of the zone.
Text is never pushed past the truncation column; lines that lose text
are counted and reported.

.topic "prefix x" "prefix xx" "prefix s"
.title Prefix X, XX and S - exclude and show lines
.toc prefix commands
.seealso all, set display, set shadow
X [n | *]   XX ... XX   S [n | -n | *]

X hides n lines (default 1) from this one, XX the lines of a block: they
collapse into one shadow row. S, typed on a shadow row, shows the hidden
lines again: S n the first n of them, S -n the last n, S alone (or S *)
all of them. X works by raising the lines' selection level by one, so
it can be used again on lines already excluded.

.topic "prefix /"
.title Prefix / - make the current line
.toc prefix commands
/ [n]

Makes the line the current line; with n, also moves the column pointer
to column n. When several / are typed, the last one wins.

.topic "prefix ."
.title Prefix . - name a line
.toc prefix commands
.seealso set point
..name

Gives the line a name, as {l set point} .name does, so that ".name" can
be used as a target. A "." without a name is shown as not valid.

.topic "prefix scale" "prefix tabl"
.title Prefix SCALE and TABL - place the scale or tab line
.toc prefix commands
.seealso set scale, set tabline
SCALE   TABL

Shows the column scale, or the tab line, on this row of the window (as
SET SCALE ON or SET TABLINE ON with this row as the position).
