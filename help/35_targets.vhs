.; Targets: how commands name lines, ranges and columns.
.topic targets "target syntax" "line targets"
.title Targets
.toc vrmtoc
.seealso string targets, column targets, locate, set range, set scope
A target names a line, and with it the range of lines from the current
line up to it. Many commands take one: "delete 3", "change /a/b/ *",
"copy /x/ :20". A target typed alone on the command line is a
{l locate}. Forms of targets:

  {b n}, {b +n}     n lines down; the range is the current line and the
            n-1 lines after it ("delete 3" deletes three lines)
  {b -n}        n lines up
  {b *}, {b -*}     to the End of File, to the Top of File
  {b :n}        line number n (":0" is the Top of File); also {b ;n}
  {b .name}     the line named with {l set point}
  {b /string/}  the next line that contains the string; {b -/string/}
            searches upward; see {l string targets}
  {b ALL}       every line of the file (or of the range)
  {b BLOCK}     the lines of the marked block
  {b PARAgraph} the paragraph at the current line

The range runs from the current line up to, but not including, the line
the target names: "delete /end/" keeps the line with "end". "+0" and "0"
name the current line itself.

Only lines that are shown count, unless {l set scope} is ALL. When a
count runs into the Top or End of File it stops there and the return
code is 1. A search that fails is "Target not found" (return code 2)
and leaves the current line where it was; SET RANGE limits all targets
to part of the file.

Errors: a sign before ":", "." or a keyword, or two signs, is "Invalid
target"; a term that starts with a digit after "~" is "Invalid operand";
a target that is cut short is "Incomplete target specification".

.topic "string targets" "boolean targets" "search strings"
.title String targets
.toc targets
.seealso targets, set case, set arbchar, set varblank, set zone, set wrap
A string target finds the next line (or with "-" the previous line)
that contains the string, within the zone:

  /abc/            any character not a letter or digit is the delimiter;
  -"a/b"           the last one may be left out at the end of the line

Before the string you may write {b PREFIX}, {b SUFFIX} or {b WORD} (or
just P, S, W): the string must then start a word, end a word, or be a
whole word. Letters, digits, "_" and characters from 128 up are word
characters. "word /the/" finds "the end", not "other" or "the_end".

Instead of a string a term may test a line's flags or level:
  {b ALTered}   changed or added     {b NEW}       added
  {b CHAnged}   changed              {b TAGged}    tagged (see TAG)
  {b BLAnk}     blank in the zone    {b SELect} n [m]  selection level n to m

Terms are joined with "&" (and) or "|" (or), and "~" or "^" before a term
means "not". They are read from left to right, without precedence, at
most 10 terms:

  /if/ & ~/endif/    lines with "if" but not "endif"
  /cat/ | /dog/      lines with either
  altered            the next changed or added line

{l set case} decides whether case matters, {l set arbchar} lets "$"
match any run of characters and "?" one character, {l set varblank} lets
one blank match several, {l set wrap} lets the search go round the end of
the file, and {l set hex} allows x'..' strings.

.topic "column targets"
.title Column targets
.toc targets
.seealso clocate, cdelete, set stream
Some commands ({l clocate}, {l cdelete}) take a column target, which
names a column of the current line:

  n, +n, -n        n columns right or left of the column pointer
  :n               column n
  /string/         the next place where the string starts; with
                   {l set stream} ON the search goes on in later lines
  -/string/        the previous place

The result stays within the zone: at most one column left of its start
and one column right of its end. Keywords such as ALL and Boolean terms
are "Invalid column target".
