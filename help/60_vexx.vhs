.; The VEXX macro language: clauses, values, expressions and instructions.
.topic vexx "vexx language" "the vexx language" language
.title The VEXX language
.toc vrmtoc
.seealso macro files, vexx expressions, vexx instructions, functions
VEXX is the editor's own macro language, a subset of REXX. A macro is a
list of clauses, one or more on a line, separated by ";":

  /* nothing of this line is read */
  * a line that starts with "*" is a comment too (not in REXX macros)
  'extract /size'                    /* a command: a string */
  if size.1 = 0 then exit
  do i = 1 to 3; 'input line' i; end
  say 'done at' time()

Kinds of clause:
- {b commands}: an expression on its own; its value is sent to the editor
  and RC is set to the command's return code. Write commands as strings,
  so that words in them are not taken as variables.
- {b assignments}: name = expression.
- {b instructions}: a clause starting with a keyword such as IF, DO, SAY;
  see {l vexx instructions}.
- {b labels}: name: at the start of a line, for {l CALL|vexx call} and
  functions.

Values are strings. Numbers are whole numbers from -999999999 to
999999999; there are no fractions. A symbol that was never set stands
for its own name in upper case (unless {l set novalue} is ON). Keywords,
symbols and function names are not case-sensitive.

A comment "/* */" may stand wherever a blank may; it must end on the
same line. A clause may not go on to the next line, except that THEN may
start a new line after IF. A macro has at most 1000 lines of at most 250
characters.

See {l vexx expressions}, {l vexx variables}, {l vexx parse},
{l vexx trace} and {l functions}. For the full REXX language, write a
{l REXX macro|rexx macros}.

.topic "vexx expressions" "vexx operators" operators
.title VEXX expressions and operators
.toc vexx
.seealso vexx, functions
From the loosest to the tightest binding:

  |  &&          or, exclusive or (of 0 and 1)
  &              and
  = \\= > < >= <= == \\== ...   comparisons, giving 1 or 0
  ||  blank  abuttal          concatenation
  +  -           addition, subtraction
  *  %  //       multiplication, whole division, remainder
  **             power (binds to the right)
  -  +  \\       prefix minus, plus, not (also ^ and ~)

Terms: 'strings' or "strings", hexadecimal strings '41 42'x, numbers,
symbols (variables), function calls name(arg, ...) and (expressions).

Concatenation: a blank between two terms joins them with one blank;
terms written together join without one; "||" joins without one too:

  say 'a' 'b'          a b
  say 'a'||'b'         ab
  x = 'file'; say x'.txt'    file.txt

{b Comparisons}: = \\= < > <= >= (and ><, <>, ^=, \\<, \\>): when both
sides are whole numbers they compare as numbers, else as strings with
leading and trailing blanks ignored. The strict forms == \\== << >> <<=
>>= compare strings exactly as they are.

{b Arithmetic} works on whole numbers: "%" divides and drops the rest,
"//" gives the rest with the sign of the left side. A result beyond
999999999 is "Arithmetic overflow"; so is division by 0. A value that is
not a whole number is "Not numeric value". A lone "/" is not supported.

{b Logic}: &, |, && and \\ need 1 or 0 ("Logical value not zero or one").

.topic "vexx variables" "compound variables" stems
.title VEXX variables, stems and compound variables
.toc vexx
.seealso vexx drop, vexx procedure, editv
A variable name is a symbol: letters, digits and ! # $ . ? _ @, not
starting with a digit or ".". A variable that was never set has its own
name in upper case as its value.

A name with dots is a compound variable: the parts after the first dot
are replaced by the values of the variables of those names, so with
i = 3 "line.i" is the variable LINE.3. A name ending in one dot is a
stem: assigning to it sets every compound variable of that stem, and
EXTRACT fills stems (zone.0, zone.1, zone.2).

  count. = 0
  count.a = count.a + 1
  do i = 1 to zone.0; say zone.i; end

Each macro has its own variables; an internal routine shares its
caller's unless it starts with {l PROCEDURE|vexx procedure}. To keep
values from one macro to the next, use {l EDITV|editv}.

.topic "vexx instructions" instructions "instruction list"
.title VEXX instructions
.toc vexx
.seealso vexx
  {l ARG|vexx arg}         parse the arguments in upper case
  {l CALL|vexx call}        call an internal routine or a function
  {l DO|vexx do} ... {l END|vexx end}    groups and loops
  {l DROP|vexx drop}        forget variables
  {l EXIT|vexx exit}        end the macro, with a result
  {l IF|vexx if} ... {l THEN|vexx then} ... {l ELSE|vexx else}   choices
  {l INTERPRET|vexx interpret}   run a string as clauses
  {l ITERATE|vexx iterate}     the next pass of a loop
  {l LEAVE|vexx leave}       leave a loop
  {l NOP|vexx nop}         do nothing
  {l OPTIONS|vexx options}     accepted and ignored
  {l PARSE|vexx parse}       split strings into variables
  {l PROCEDURE|vexx procedure}   give a routine its own variables
  {l PULL|vexx pull}        read a line typed by the user
  {l RETURN|vexx return}      return from a routine
  {l SAY|vexx say}         show a line
  {l TRACE|vexx trace}       trace the macro
ADDRESS, NUMERIC, PUSH, QUEUE, SELECT and SIGNAL are REXX instructions
that VEXX does not have: see {l vexx unsupported}.

.topic "vexx arg"
.title ARG instruction
.toc vexx instructions
.seealso vexx parse
ARG [template]

The same as PARSE UPPER ARG: splits the macro's argument (the text after
its name), in upper case, into variables.

  /* macro: wrapcol 72 */
  arg width .
  'set margins 1' width

.topic "vexx call"
.title CALL instruction
.toc vexx instructions
.seealso vexx return, vexx procedure
CALL name [expression [, expression]...]

Calls an internal routine (a label of the macro) or a function, with up
to 10 arguments written without parentheses. The routine's result, if
any, is put into the variable RESULT. The routine starts at its label,
sees its arguments through ARG() and PARSE ARG, and ends with RETURN.
SIGL is set to the line of the call.

  call area 3, 4
  say result
  exit
  area: procedure
    arg w, h
    return w * h

CALL ON and CALL OFF are not supported.

.topic "vexx do" "vexx loops"
.title DO instruction
.toc vexx instructions
.seealso vexx end, vexx leave, vexx iterate
DO; ... END                                a group
DO FOREVER ... END
DO n ... END                               n times
DO name = start [TO end] [BY step] [FOR n] ... END
DO ... WHILE expr | UNTIL expr ... END

A plain DO groups clauses, for example after THEN. The other forms
repeat them. The control variable starts at start and grows by step
(default 1) after each pass until it passes end; FOR limits the number
of passes. WHILE is tested before each pass, UNTIL after it. END ends
the group; it does not name the variable.

  do i = 10 to 1 by -1; say i; end
  do 3; 'down'; end
  do until readv.1 = 'esc'; 'readv key'; end

.topic "vexx drop"
.title DROP instruction
.toc vexx instructions
DROP name [name...]

Forgets the variables, which then stand for their own names again. A
stem drops all its compound variables.

.topic "vexx else"
.title ELSE
.toc vexx instructions
.seealso vexx if
See {l IF|vexx if}. ELSE without an IF before it is "Unexpected THEN or
ELSE".

.topic "vexx end"
.title END
.toc vexx instructions
.seealso vexx do
Ends a DO group or loop. An END without DO is "Unexpected or unmatched
END", and so is a DO that is never ended. Nothing may follow END in its
clause.

.topic "vexx exit"
.title EXIT instruction
.toc vexx instructions
.seealso vexx return, return codes
EXIT [expression]

Ends the macro, also from inside a routine. A whole number from -32768
to 32767 becomes the return code of the macro; with another value or
none the return code stays as the last command left it.

  if size.1 = 0 then exit 4

.topic "vexx if"
.title IF instruction
.toc vexx instructions
IF expression THEN clause [ELSE clause]

The expression must give 1 or 0. THEN may be on the next line; ELSE
belongs to the nearest IF without one. For several clauses use a DO
group:

  if rc = 0 then say 'found'
  else do
    'emsg not found'
    exit 2
  end

.topic "vexx interpret"
.title INTERPRET instruction
.toc vexx instructions
INTERPRET expression

Runs the value of the expression as clauses, with the macro's own
variables. An EXIT in it ends the macro.

  interpret 'x = 'n' * 2'

.topic "vexx iterate" "vexx leave"
.title ITERATE and LEAVE instructions
.toc vexx instructions
.seealso vexx do
ITERATE    LEAVE

In a repeating DO loop: ITERATE goes on with the next pass, LEAVE leaves
the loop. Outside a loop they are "Invalid LEAVE or ITERATE".

.topic "vexx nop" "vexx options"
.title NOP and OPTIONS instructions
.toc vexx instructions
NOP    OPTIONS anything

NOP does nothing (useful after THEN). OPTIONS is accepted and ignored.

.topic "vexx parse" templates "parse templates"
.title PARSE instruction
.toc vexx instructions
.seealso vexx arg, vexx pull
PARSE [UPPER] ARG | PULL | LINEIN | VAR name | VALUE expr WITH | SOURCE |
      VERSION  [template[, template]...]

Splits a string into variables. The sources: ARG the macro's argument
(a routine's arguments, one template each); PULL and LINEIN a line typed
on the command line; VAR a variable; VALUE an expression up to WITH;
SOURCE "OS/2 COMMAND name" with the macro's name; VERSION "VEXX 5.00 30
Oct 1997". UPPER makes the string upper case first.

The template is a list of variable names and patterns:
- names alone take words: each but the last one word, the last the rest;
- "." takes a word and throws it away;
- 'text' splits at the next occurrence of the text;
- a number n splits at column n; +n and -n move from the last split;
- (name) uses the value of a variable as the text; =(name), +(name)
  and -(name) as a column.

  parse value 'a b c' with x y       x = a, y = b c
  parse var line key '=' value
  parse arg first 10 rest

.topic "vexx procedure"
.title PROCEDURE instruction
.toc vexx instructions
.seealso vexx call
PROCEDURE

As the first clause of an internal routine, gives the routine its own
variables, so that it cannot change the caller's. PROCEDURE EXPOSE is
not supported.

.topic "vexx pull"
.title PULL instruction
.toc vexx instructions
.seealso vexx parse, readv
PULL [template]

The same as PARSE UPPER PULL: waits for the user to type a line on the
command line and splits it, in upper case.

  say 'Which column?'
  pull col .

.topic "vexx return"
.title RETURN instruction
.toc vexx instructions
.seealso vexx call
RETURN [expression]

Returns from an internal routine to its caller, with a value for a
function call or for RESULT. Outside a routine it ends the macro like
EXIT. A routine called as a function must return a value ("Function
did not return result").

.topic "vexx say"
.title SAY instruction
.toc vexx instructions
.seealso msg
SAY [expression]

Shows the value on the message line.

  say 'The zone is' zone.1 'to' zone.2

.topic "vexx then"
.title THEN
.toc vexx instructions
.seealso vexx if
Part of {l IF|vexx if}. A clause that starts with THEN is "Unexpected
THEN or ELSE".

.topic "vexx trace" tracing "macro tracing"
.title TRACE instruction and the debugging window
.toc vexx instructions
.seealso debug, set debugging, dmsg
TRACE [+ | - | ?]setting    TRACE n    TRACE -n

Shows the clauses of the macro as they run, in the debugging window
(open it with {l set debugging} ON or run the macro with {l debug}).
Only the first letter of the setting counts:

  A  all clauses        C  commands        E  commands that fail
  F  commands with a negative return code  N  as F, and it stays on
  I  all clauses, their results and every intermediate value
  L  labels             R  all clauses and their results   O  off

"?" (or "+") before the letter makes the trace interactive: after each
clause the prompt "TRACE> " waits. Press Enter to go on, type a clause
to run it (SAY shows values), or TRACE OFF to end. TRACE n skips the next
n pauses; TRACE -n hides the next n clauses.

Lines show the line number, "*-*" and the clause; ">>>" a result,
">V>" a variable, ">L>" a literal, ">F>" a function result, ">O>" and
">P>" an operation, "+++" a return code or an error.

.topic "vexx unsupported" "vexx address" "vexx numeric" "vexx push" "vexx queue" "vexx select" "vexx signal"
.title REXX instructions that VEXX does not have
.toc vexx instructions
.seealso rexx macros
ADDRESS, NUMERIC, PUSH, QUEUE, SELECT and SIGNAL are recognised, and a
macro that runs one of them stops with "Unsupported REXX feature". Use
IF ... ELSE instead of SELECT, and loops with LEAVE instead of SIGNAL,
or write the macro as a {l REXX macro|rexx macros}, which has them all.
