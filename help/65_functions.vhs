.; VEXX functions: the built-in functions, the editor's Boolean and query functions.
.topic functions "function list" "built-in functions"
.title Functions
.toc vrmtoc
.seealso vexx, vexx expressions, function query functions, editor functions
A function call is a name directly followed by "(": substr(x, 2, 3).
The name is looked for among the labels of the macro (an internal
routine), then among the built-in functions below, then among the
{l editor functions} that test the editor's state, and last among the
{l query functions|function query functions} such as zone.1().

{b Strings}
  {l ABBREV|function abbrev}  {l CENTER|function center}  {l COMPARE|function compare}  {l COPIES|function copies}  {l DELSTR|function delstr}  {l INSERT|function insert}
  {l LASTPOS|function lastpos}  {l LEFT|function left}  {l LENGTH|function length}  {l LOWER|function lower}  {l OVERLAY|function overlay}  {l POS|function pos}
  {l REVERSE|function reverse}  {l RIGHT|function right}  {l SPACE|function space}  {l STRIP|function strip}  {l SUBSTR|function substr}
  {l TRANSLATE|function translate}  {l UPPER|function upper}  {l VERIFY|function verify}  {l XRANGE|function xrange}  {l DELIMIT|function delimit}
{b Words}
  {l DELWORD|function delword}  {l SUBWORD|function subword}  {l WORD|function word}  {l WORDINDEX|function wordindex}  {l WORDLENGTH|function wordlength}
  {l WORDPOS|function wordpos}  {l WORDS|function words}
{b Numbers}
  {l ABS|function abs}  {l MAX|function max}  {l MIN|function min}  {l SIGN|function sign}  {l DATATYPE|function datatype}
{b Conversions and bits}
  {l C2D|function c2d}  {l C2X|function c2x}  {l D2C|function d2c}  {l D2X|function d2x}  {l X2C|function x2c}  {l X2D|function x2d}
  {l BITAND|function bitand}  {l BITOR|function bitor}  {l BITXOR|function bitxor}
{b The system}
  {l ARG|function arg}  {l DATE|function date}  {l TIME|function time}  {l BEEP|function beep}  {l DOSENV|function dosenv}

Words are separated by blanks. Positions count from 1. Optional
arguments may be left out, also in the middle: left(x, 5, ) is
left(x, 5). A wrong argument is "Invalid function call"; an unknown name
"Function not found". Numbers are whole numbers only.

.topic "function abbrev"
.title ABBREV function
.toc functions
ABBREV(information, info [, length])

1 when info is the start of information and at least length characters
long (default: its own length), else 0.
  abbrev('locate', 'loc', 3)   1

.topic "function abs" "function sign"
.title ABS and SIGN functions
.toc functions
ABS(number)   SIGN(number)

ABS gives the number without its sign; SIGN gives -1, 0 or 1.

.topic "function arg"
.title ARG function
.toc functions
.seealso vexx arg
ARG([n [, option]])

Without operands: the number of arguments. ARG(n): the n-th argument,
or empty. ARG(n, 'E') is 1 when it exists, ARG(n, 'O') 1 when it was
left out. A macro has one argument, the text after its name; an
internal routine up to 10.

.topic "function beep"
.title BEEP function
.toc functions
BEEP(frequency, duration)

Beeps (frequency in hertz, duration in milliseconds; the terminal's bell
on Linux) and returns an empty string.

.topic "function bitand" "function bitor" "function bitxor"
.title BITAND, BITOR and BITXOR functions
.toc functions
BITAND(string1 [, string2 [, pad]])  (BITOR, BITXOR likewise)

Combines the two strings byte by byte with and, or, exclusive or. The
shorter string is extended with pad when it is given; otherwise the rest
of the longer string is kept as it is.

.topic "function c2d" "function c2x" "function d2c" "function d2x" "function x2c" "function x2d"
.title C2D, C2X, D2C, D2X, X2C and X2D functions
.toc functions
C2D(char)  C2X(char)  D2C(number)  D2X(number)  X2C(hex)  X2D(hex)

Conversions of one character: C2D gives its code (empty for an empty
string), C2X its code as two hexadecimal digits; D2C gives the character
of a code 0 to 255, D2X the code in hexadecimal ("F" for 15, "10" for
16); X2C and X2D take one or two hexadecimal digits. Longer strings are
"Invalid function call".
  d2c(65)   A        c2x('a')   61        x2d('ff')   255

.topic "function center" "function centre"
.title CENTER (CENTRE) function
.toc functions
CENTER(string, length [, pad])

The string centred in a field of length characters, padded with pad
(default blank), or cut on both sides when it is longer. An odd extra
pad goes to the right.
  center('ab', 5, '*')   *ab**

.topic "function compare"
.title COMPARE function
.toc functions
COMPARE(string1, string2 [, pad])

0 when the strings are equal (the shorter extended with pad), otherwise
the position of the first character that differs.

.topic "function copies"
.title COPIES function
.toc functions
COPIES(string, n)

n copies of the string, joined.
  copies('-', 10)

.topic "function datatype"
.title DATATYPE function
.toc functions
DATATYPE(string [, type])

Without type: NUM for a whole number, else CHAR. With type, 1 or 0:
A letters and digits only, L lower-case letters, U upper-case letters,
M letters, N or W a whole number. An empty string gives 0.

.topic "function date"
.title DATE function
.toc functions
.seealso function time
DATE([option])

  DATE()      22 Dec 2026         DATE('E')   22/12/26
  DATE('U')   12/22/26            DATE('O')   26/12/22
  DATE('S')   20261222            DATE('J')   26356
  DATE('D')   356 (day of the year)
  DATE('M')   December            DATE('W')   Tuesday
  DATE('B')   days since 1 January of the year 1

.topic "function delimit"
.title DELIMIT function
.toc functions
DELIMIT(string [, string2])

Wraps the string in a delimiter that it does not contain, the first of
/ ! " # $ % ' ( ) * , < = > ? and so on; with string2, both strings
follow each other with the delimiter between. Empty when every
delimiter occurs. Useful to build commands:
  'change' delimit(old, new)

.topic "function delstr"
.title DELSTR function
.toc functions
DELSTR(string, start [, length])

The string without length characters from start (default: to the end).

.topic "function delword"
.title DELWORD function
.toc functions
DELWORD(string, start [, count])

The string without count words from word number start (default: to the
end), with the blanks after the last deleted word.

.topic "function dosenv"
.title DOSENV function
.toc functions
DOSENV(name)

The value of the environment variable name, or empty when it is not set.
The name is folded to upper case first, so dosenv('home') reads HOME; a
name of more than 16 characters gives an empty string.

.topic "function insert"
.title INSERT function
.toc functions
INSERT(new, target [, position [, length [, pad]]])

Inserts new after position characters of target (default 0: in front),
new padded or cut to length.
  insert('-', 'abc', 1)   a-bc

.topic "function lastpos" "function pos"
.title POS and LASTPOS functions
.toc functions
POS(needle, haystack [, start])   LASTPOS(needle, haystack [, start])

The position of the first occurrence of needle from start on (POS), or
of the last one that begins at or before start (LASTPOS); 0 when there
is none.
  pos('b', 'abcb')   2        lastpos('b', 'abcb')   4

.topic "function left" "function right"
.title LEFT and RIGHT functions
.toc functions
LEFT(string, length [, pad])   RIGHT(string, length [, pad])

The first (or last) length characters of the string, padded with pad
(default blank) on the right (or left) when it is shorter.
  right(7, 3, 0)   007

.topic "function length"
.title LENGTH function
.toc functions
LENGTH(string)

The number of characters of the string.

.topic "function lower" "function upper"
.title LOWER and UPPER functions
.toc functions
LOWER(string)   UPPER(string)

The string with its letters in lower or upper case.

.topic "function max" "function min"
.title MAX and MIN functions
.toc functions
MAX(number, number...)   MIN(number, number...)

The largest or smallest of up to 10 whole numbers.

.topic "function overlay"
.title OVERLAY function
.toc functions
OVERLAY(new, target [, position [, length [, pad]]])

Target with new written over it from position (default 1); new is
padded or cut to length.
  overlay('xy', 'abcd', 2)   axyd

.topic "function reverse"
.title REVERSE function
.toc functions
REVERSE(string)

The characters in the opposite order.

.topic "function space"
.title SPACE function
.toc functions
SPACE(string [, n [, pad]])

The words of the string joined by n pad characters (default one blank),
without leading and trailing blanks.
  space('  a   b ')   a b

.topic "function strip"
.title STRIP function
.toc functions
STRIP(string [, option [, char]])

Removes char (default blank) from both ends (option B, the default), the
leading end (L) or the trailing end (T).

.topic "function substr"
.title SUBSTR function
.toc functions
SUBSTR(string, start [, length [, pad]])

length characters from start on (default: to the end), padded with pad
when the string is too short.
  substr('abcdef', 2, 3)   bcd

.topic "function subword" "function word"
.title SUBWORD and WORD functions
.toc functions
SUBWORD(string, start [, count])   WORD(string, n)

SUBWORD gives count words from word number start (default: to the end);
WORD gives the n-th word, or empty.
  word('a b c', 2)   b

.topic "function time"
.title TIME function
.toc functions
.seealso function date
TIME([option])

  TIME()      17:45:09           TIME('L')   17:45:09.120000
  TIME('C')   5:45pm             TIME('H')   17 (hours)
  TIME('M')   1065 (minutes)     TIME('S')   63909 (seconds)
  TIME('E')   seconds since the first TIME('E') or TIME('R') of the
              macro (0 the first time)
  TIME('R')   the same, and restarts the clock

.topic "function translate"
.title TRANSLATE function
.toc functions
TRANSLATE(string [, output [, input [, pad]]])

Without tables: the string in upper case. Otherwise each character found
in input becomes the character at the same place in output (pad beyond
its end); characters not in input stay.
  translate('a-b', '_', '-')   a_b

.topic "function verify"
.title VERIFY function
.toc functions
VERIFY(string, reference [, option [, start]])

The position of the first character from start on that is not in
reference (option N, the default), or that is in it (option M); 0 when
there is none.
  verify('123x5', '0123456789')   4

.topic "function wordindex" "function wordlength" "function wordpos" "function words"
.title WORDINDEX, WORDLENGTH, WORDPOS and WORDS functions
.toc functions
WORDINDEX(string, n)   WORDLENGTH(string, n)
WORDPOS(phrase, string [, start])
WORDS(string)

WORDINDEX gives the position where word n starts (0 if none),
WORDLENGTH its length, WORDPOS the number of the word where the words of
phrase follow each other (0 if not), WORDS the number of words.

.topic "function xrange"
.title XRANGE function
.toc functions
XRANGE([start [, end]])

All characters from start (default code 0) to end (default code 255).
  xrange('a', 'e')   abcde

.topic "editor functions" "boolean functions" "function after" "function alt" "function before" "function blank" "function block" "function bottomedge" "function button1" "function button2" "function classic" "function command" "function ctrl" "function cua" "function current" "function dir" "function end" "function eof" "function fileline" "function first" "function focuseof" "function focustof" "function fullinp" "function lineinp" "function inblock" "function initial" "function inprefix" "function insertmode" "function intrunc" "function leftedge" "function rightedge" "function modifiable" "function mouseposmodifiable" "function mouseposvalid" "function multwindow" "function noqueue" "function pending" "function prefix" "function prefixleft" "function profile" "function scrolllock" "function shadow" "function shift" "function spacechar" "function tab" "function tof" "function topedge" "function verone"
.title Editor functions: tests of the editor's state
.toc functions
.seealso keys, functions
These functions take no arguments and give 1 or 0. The key definitions
use them: if command() then 'sos execute'. "Cursor line" is the line
under the cursor.
  after()       cursor after the last non-blank of the cursor line
  alt()         the file has unsaved changes
  before()      cursor before the first non-blank of the cursor line
  blank()       the cursor line is blank
  block()       a block is marked in this file
  bottomedge()  cursor on the last file row of the window
  button1(), button2()  that mouse button is down
  classic()     always 1;  cua()  always 0
  command()     cursor on the command line
  ctrl(), shift()  a Ctrl or Shift key is down (as far as known)
  current()     cursor on the current line
  dir()         the file is a directory listing
  end()         cursor on the last non-blank character of its line
  eof(), tof()  cursor on the End or Top of File line
  fileline()    cursor on a line of the file
  first()       cursor in the first column of its field
  focuseof(), focustof()  the cursor line is End or Top of File
  fullinp(), lineinp()  FULL or LINE input mode is on
  inblock()     cursor inside the marked block
  initial()     the start-up command (first file and profile) is running
  inprefix()    cursor in the prefix area
  insertmode()  insert mode is on
  intrunc()     cursor column within the truncation column
  leftedge(), rightedge()  cursor in the first or last window column
  modifiable()  cursor on a line, within the truncation column
  mouseposmodifiable(), mouseposvalid()  the last click was on text
                that can be changed, or on a valid place
  multwindow()  more than one window
  noqueue()     no key or mouse event waiting
  pending()     prefix commands are pending
  prefix(), prefixleft()  the prefix area is on (on the left)
  profile()     a profile is running
  scrolllock()  Scroll Lock is on (as far as the terminal tells)
  shadow()      cursor on a shadow row
  spacechar()   cursor on a blank, or outside the text of its line
  tab()         cursor column is a tab stop (not in the prefix area)
  topedge()     cursor on the first file row of the window
  verone()      the shown columns start at column 1

.topic "function query functions" "query functions"
.title Query functions: NAME.n()
.toc functions
.seealso extract, set options
Any option that QUERY and EXTRACT know can be read as a function: the
option's name, a dot and a number. NAME.0() gives the number of items,
NAME.n() the n-th item, without a message and without setting variables.
Write "=" as equalsign.

  zone.1()           the first column of the zone
  curline.3()        the text of the current line
  size.1()           the number of lines
  fileid.1()         the fileid
  lastkey.1(2)       an argument is passed as the option's operand

An item number beyond the last is "Invalid function call".
