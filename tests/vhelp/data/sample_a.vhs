.; Sample help source: every directive and kind of markup, for round trips.
.topic contents vrmtoc "table of contents"
.title Sample contents
.fixed 2
{b Sample help}: the contents of a small help database
--------------------------------------------------------
  {l Changing text|change}         replacing one string by another
  {l Settings|set wrap}            how SET WRAP works
  {l A pop-up|note}                a pop-up topic
  {l The list|list of things}      a list topic
  {l Index entry|vndxchange 3}     into the middle of a topic
  {l In another file|other.hlp!anything}
Escapes: \{b not bold\} and a backslash \\ here.
Box corner: ÄÄÄ done.

.topic change CHANGE c
.title CHANGE command
.toc contents
.seealso set wrap, locate
.next "set wrap"
{b CHange} /string1/string2/ [target [n [m]]]

Changes the first string into the second string in the lines of the
target. The command changes the string in every line of the target
when the target is given, and the current line when it is not.
          (indented text with many blanks before it)
==========
Line of 17 chars.
Line of 18 chars..
Line of 19 chars...
Line of 20 chars....
Line of 21 chars.....
Line of 22 chars......
Line of 23 chars.......
Line of 24 chars........
Line of 25 chars.........
Line of 26 chars..........
A long cross reference {l that runs over
two lines|set wrap} in the middle.
..dotted line that is text
