#!/bin/bash
# Searching and changing text piped into the real virno: CHANGE, COUNT, ALTER and
# SCHANGE, the FIND family, TFIND and the column targets, ALL, MORE, LESS and TAG,
# SET LINEFLAG, EXPAND, COMPRESS, HEXTYPE and CMATCH. Each case starts from a small
# file, runs its commands, saves with FFILE and compares the file and the messages.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# check NAME START COMMANDS EXPECTED-FILE EXPECTED-OUTPUT
# START and EXPECTED-FILE are printf formats; COMMANDS one per line.
check() {
    printf "$2" > f.txt
    local out
    out=$(printf '%s\nffile\n' "$3" | "$BIN" f.txt 2>&1)
    expect_eq "$1 file" "$(printf "$4")" "$(cat f.txt)"
    expect_eq "$1 output" "$5" "$out"
}

# CHANGE: n and m, targets, ARBCHAR captures, string options, case, HEX, empty strings.
check "1 2 3" 'a a a a\n' $':1\nc/a/b/ 1 2 3' 'a a b b' "2 occurrence(s) changed on 1 line(s)"
check "first of each" 'a a\na a\na a\n' $':1\nc/a/b/ *' 'b a\nb a\nb a' "3 occurrence(s) changed on 3 line(s)"
check "every one" 'a a\na a\na a\n' $':1\nc/a/b/ * *' 'b b\nb b\nb b' "6 occurrence(s) changed on 3 line(s)"
check "line only" 'a a\na a\n' $':1\nc/a/b/ 1 *' 'b b\na a' "2 occurrence(s) changed on 1 line(s)"
check "backward" 'a\na\na\n' $':3\nc/a/b/ -2' 'a\nb\nb' "2 occurrence(s) changed on 2 line(s)"
check "string target" 'a\na\nstop a\na\n' $':1\nc/a/b/ /stop/' 'b\nb\nstop a\na' "2 occurrence(s) changed on 2 line(s)"
check "arbchar swap" 'xAy one\n' $'set arbchar on\n:1\nc/x$y/y$x/' 'yAx one' "1 occurrence(s) changed on 1 line(s)"
check "arbchar one" 'cat cut\n' $'set arbchar on\n:1\nc/c?t/<?>/ 1 *' '<a> <u>' "2 occurrence(s) changed on 1 line(s)"
# A leading first ARBCHAR takes the text from where the search began, a trailing one
# the rest of the line within the zone; one alone is the whole line, an empty string1
# still only its column.
check "arbchar at the ends" 'abcXdef\nabcXdef\nabcXdef\nabcXdef\nabcXdef\n' $'set arbchar on\n:1\nc/X$/<$>/\nnext\nc/$X/<$>/\nnext\nc/$X$/[$|$]/\nnext\nc/$/<$>/\nnext\nc//-/' \
    'abc<def>\n<abc>def\n[abc|def]\n<abcXdef>\n-abcXdef' "$(printf '1 occurrence(s) changed on 1 line(s)\n%.0s' 1 2 3 4 5 | head -c -1)"
check "arbchar trailing in the zone" 'abcXdef\n' $'set arbchar on\nset zone 1 6\n:1\nc/X$/<$>/' 'abc<de>f' "1 occurrence(s) changed on 1 line(s)"
check "arbchar found columns" 'abc\nxbyz\n' $'set arbchar on\nlocate /b$/\nquery target\nlocate /b$/\nquery target\nset zone 1 3\n:0\nlocate /$/\nquery target\nlocate word /x$/\nquery target' 'abc\nxbyz' "target 1 2 1 3
target 2 2 2 4
target 1 1 1 3
target 2 1 2 3"
check "arbchar two runs" 'k=1;v=2\n' $'set arbchar on\n:1\nc/$=$;/$:$,/' 'k:1,v=2' "1 occurrence(s) changed on 1 line(s)"
check "word" 'the other the_end the\n' $':1\nc word/the/THE/ 1 *' 'THE other the_end THE' "2 occurrence(s) changed on 1 line(s)"
check "prefix" 'one ones bones\n' $':1\nc p/one/1/ 1 *' '1 1s bones' "2 occurrence(s) changed on 1 line(s)"
check "case ignore" 'Foo foo FOO\n' $':1\nc/foo/bar/ 1 *' 'bar bar bar' "3 occurrence(s) changed on 1 line(s)"
check "case respect" 'Foo foo FOO\n' $'set case mixed respect\n:1\nc/foo/bar/ 1 *' 'Foo bar FOO' "1 occurrence(s) changed on 1 line(s)"
check "hex" 'AxA\n' $'set hex on\n:1\nc/x\'41\'/x\'42 43\'/' 'BCxA' "1 occurrence(s) changed on 1 line(s)"
check "empty string1" 'abc\n' $':1\nc//>> /' '>> abc' "1 occurrence(s) changed on 1 line(s)"
check "empty string2" 'abcb\n' $':1\nc/b// 1 *' 'ac' "2 occurrence(s) changed on 1 line(s)"
check "no closing delimiter" 'abc\n' $':1\nc/b/x' 'axc' "1 occurrence(s) changed on 1 line(s)"
check "zone" 'aaaa\n' $'set zone 2 3\n:1\nc/a/b/ 1 *' 'abba' "2 occurrence(s) changed on 1 line(s)"
check "remembered" 'a\na\na\n' $':1\nc/a/b/\nnext\nc\nnext\nc =' 'b\nb\nb' "1 occurrence(s) changed on 1 line(s)
1 occurrence(s) changed on 1 line(s)
1 occurrence(s) changed on 1 line(s)"
check "stay off" 'a\na\na\n' $'set stay off\n:1\nc/a/b/ 2\nquery line\nset stay on\n:1\nc/b/c/ 2\nquery line' 'c\nc\na' "2 occurrence(s) changed on 2 line(s)
line 2
2 occurrence(s) changed on 2 line(s)
line 1"

# A change of the same length is written over the line; UNDO and REDO take back
# both kinds, leading blanks and all.
check "undo and redo" '  foo x foo\nfoo\nno\n' $':1\nc/foo/bar/ * *\nc/bar/ba/ 1 *\nundo\nundo\nredo' '  bar x bar\nbar\nno' "3 occurrence(s) changed on 2 line(s)
2 occurrence(s) changed on 1 line(s)
UNDO affected 1 line(s)
UNDO affected 2 line(s)
REDO affected 2 line(s)"
check "undo to the start" '  foo x foo\nfoo\n' $':1\nc/foo/bar/ * *\nundo' '  foo x foo\nfoo' "3 occurrence(s) changed on 2 line(s)
UNDO affected 2 line(s)"

# The truncation column: text pushed past it is lost and reported with return code 3;
# text that stands beyond it stays in its columns.
check "truncated" 'abcdefghij\n' $'set trunc 10\n:1\nc/abc/ABCDE/\nquery lastrc' 'ABCDEdefgh' "1 occurrence(s) changed on 1 line(s); 1 line(s) truncated
lastrc 3"
check "blanks lost are no truncation" 'ab cd     \n' $'set trunc 8\n:1\nc/b/bbb/' 'abbb cd' "1 occurrence(s) changed on 1 line(s)"
check "beyond trunc stays" 'ab cd  XYZ\n' $'set trunc 7\n:1\nc/b/bbb/' 'abbb cdXYZ' "1 occurrence(s) changed on 1 line(s)"
check "shrink beyond trunc" 'abbb cdXYZ\n' $'set trunc 7\n:1\nc/bbb/b/' 'ab cd  XYZ' "1 occurrence(s) changed on 1 line(s)"

# CHANGE errors: nothing is changed.
check "change errors" 'a\n' $':1\nc\nc/zz/y/\nc a/b/\nc 1/2/\nc/a/b/ 1 0\nc/a/b/ 1 32001\nc/a/b/ 1 1 1 1\nc/a/b/ /nowhere/\nset arbchar on\nc/x$/$$/\nc/a/b/ 1 x' 'a' "Error 39: No remembered operand available
Error 36: No lines changed
Error 27: Invalid delimiter
Error 27: Invalid delimiter
Error 5: Numeric operand too small: 0
Error 6: Numeric operand too large: 32001
Error 2: Too many operands
Error 17: Target not found
Error 33: Too many ARBCHARs
Error 4: Invalid number: x"

# m takes no "*" (only n does).
check "m is a number" 'a a\n' $':1\nc/a/b/ 1 1 *\nquery lastrc\nc/a/b/ 1 * 2' 'a b' "Error 4: Invalid number: *
lastrc 5
1 occurrence(s) changed on 1 line(s)"

# ALTER and COUNT.
check "alter" 'a.b.c\n' $':1\nalter . 45 1 *\nalter ab c\nalter 300 a' 'a-b-c' "2 occurrence(s) changed on 1 line(s)
Error 4: Invalid number: ab
Error 6: Numeric operand too large: 300"
check "count" 'the a the\nthe\nno\n' $':1\ncount /the/ *\ncount /zz/ *\nquery lastrc\ncount /the/ 2 1 2' 'the a the\nthe\nno' "3 occurrence(s) counted in 2 line(s)
No occurrences counted
lastrc 2
1 occurrence(s) counted in 1 line(s)"

# SCHANGE: F6 changes, F6 again undoes, F5 goes on, Esc or End leaves.
F5=$'\e[15~' F6=$'\e[17~' END=$'\e[4~'
found="String found; F5 = next occurrence, F6 = change string, ESC = leave SCHANGE"
changed="String changed; F5 = next occurrence, F6 = undo change, ESC = leave SCHANGE"
if [ "${VIRNO_INPUT:-}" != lines ]; then
    check "schange esc" 'a a\n' $':1\nschange /a/b/\n\e' 'a a' "$found
Error 36: No lines changed"
    check "schange change next change" 'a a\nxa\n' ":1
schange /a/b/
$F6$F5$F6$F5$END" 'b b\nxa' "$found
$changed
$found
$changed
$found
2 occurrence(s) changed on 1 line(s)"
    check "schange undo" 'a a\n' ":1
schange /a/b/
$F6$F6$F5$END" 'a a' "$found
$changed
$found
$found
Error 36: No lines changed"
    check "schange truncated" 'abcdefghij\n' "set trunc 10
:1
schange /abc/ABCDE/
$F6${F5}query lastrc" 'ABCDEdefgh' "$found
$changed
1 occurrence(s) changed on 1 line(s); 1 line(s) truncated
lastrc 3"
fi

# The FIND family compares a template from column 1.
check "find" 'a b\naxb\nq\nAXB\n' $'find a_b\nquery line\nfind a b\nquery line\nfind\nquery line\nfup a\nquery line\nnfind a\nquery line\nnfup q\nquery line\nfind zz\nquery line' 'a b\naxb\nq\nAXB' "line 1
line 2
line 4
line 2
line 3
line 2
Error 34: Line not found
line 2"
check "find wrap" 'ab\nxy\nab\n' $'set wrap on\n:3\nfind ab\nquery line\nfindup x\nquery line' 'ab\nxy\nab' "Wrapped...
line 1
Wrapped...
line 2"

# The FIND text is what follows one blank: a remembered one keeps its leading blanks.
check "find remembers its blanks" 'xbc\nabc\nzbc\n' $'find  bc\nquery line\nfind\nquery line\nfind =\nquery line\nquery lastop find' 'xbc\nabc\nzbc' "line 1
line 2
line 3
lastop find  bc"
check "set lastop keeps its blanks" 'xyz\n bc\n' $'set lastop find  bc\nquery lastop find\nfind =\nquery line' 'xyz\n bc' "lastop find  bc
line 2"

# TFIND, CLOCATE, CFIRST and CLAST.
check "tfind" 'xb\nbx\n' $'tfind /x/\nquery line\ntfind /b/\nquery line\ntfind /x/\nquery lastrc' 'xb\nbx' "line 1
line 2
Error 17: Target not found
lastrc 2"
check "clocate" 'abcabc\nxyz\n' $':1\nclocate /c/\nquery column\nclocate /c/\nquery column\nclocate -2\nquery column\nclocate :9\nquery column\ncfirst\nquery column\nset zone 2 5\nclast\nquery column\nclocate /q/' 'abcabc\nxyz' "column 3
column 6
column 4
column 9
column 1
column 5
Error 17: Target not found"

# ALL, MORE and LESS select lines; the lines shown are those met going down.
shown=$'top\nnext\nquery line\nnext\nquery line\nnext\nquery line'
check "all" 'ax\nb\ncx\nd\ney\n' $'all /x/\nquery line\n'"$shown"$'\nquery display' 'ax\nb\ncx\nd\ney' "line 1
line 1
line 3
line 6
display 1 1"
check "more less" 'ax\nb\ncx\nd\ney\n' $'all /x/\nmore /y/\nless /a/\n'"$shown" 'ax\nb\ncx\nd\ney' "line 3
line 5
line 6"
check "all again" 'ax\nb\n' $'all /x/\nall\n'"$shown"$'\nall /zz/' 'ax\nb' "line 1
line 2
line 3
Error 17: Target not found"

check "all in a range" 'ax\nb\ncx\nd\nex\n' $'set range :3 :4\nall /x/\nset range :1 :5\n'"$shown" 'ax\nb\ncx\nd\nex' "line 3
line 6
line 6"

check "locate in scope" 'y1\nxy2\n    y3\nx  y4\ny5\n' $'all /x/\ntop\n/y/\nquery line\n/y/\nquery line\n/y/\nall\nset range :2 :3\ntop\n/y/\nquery line\n/y/\nquery line\n/y/\nquery line' \
    'y1\nxy2\n    y3\nx  y4\ny5' "line 2
line 4
Error 17: Target not found
line 2
line 3
Error 17: Target not found
line 3"

# TAG, MORE TAG and LESS TAG; "all tagged" shows the tagged lines.
check "tag" 'ax\nb\ncx\nd\ney\n' $'tag /x/\nmore tag /y/\nless tag /a/\nall tagged\n'"$shown" 'ax\nb\ncx\nd\ney' "line 3
line 5
line 6"
check "tag every 5" 'l1\nl2\nl3\nl4\nl5\nl6\nl7\nl8\nl9\nl10\nl11\nl12\n' $'tag 5\nall tagged\n'"$shown" \
    'l1\nl2\nl3\nl4\nl5\nl6\nl7\nl8\nl9\nl10\nl11\nl12' "line 5
line 10
line 13"
check "tag not found keeps tags" 'ax\nb\n' $'tag /x/\ntag /zzz/\ntag all\nall tagged\n'"$shown" 'ax\nb' "Error 17: Target not found
Error 1: Invalid operand: all
line 1
line 3
line 3"
# Adding to the tags, finding nothing is no error, but a malformed target is, and the
# tags stay.
check "more tag errors" 'ax\nb\n' $'tag /x/\nmore tag /zz/\nquery lastrc\nless tag /q/ junk\nmore tag ~\nmore tag block\nall tagged\n'"$shown" 'ax\nb' "lastrc 0
Error 2: Too many operands
Error 15: Incomplete target specification
Error 44: No marked block
line 1
line 3
line 3"
check "lineflag" 'a\nb\nc\n' $':2\nset lineflag tag notag\nset lineflag\nset lineflag new 2 3\nall tagged\n'"$shown" 'a\nb\nc' "Error 3: Too few operands
Error 2: Too many operands
line 2
line 4
line 4"

check "lineflag to the end" 'a\nb\nc\n' $':1\nset lineflag tag 5\nquery lastrc\nquery line\nset stay off\n:1\nset lineflag new 2\nquery lastrc\nquery line\nset lineflag notag *\nquery lastrc\nquery line\nall tagged\n'"$shown" 'a\nb\nc' "lastrc 1
line 1
lastrc 0
line 2
lastrc 1
line 4
line 1
line 4
line 4"

# EXPAND, COMPRESS, HEXTYPE and CMATCH.
check "expand" '\tabc\nab\tc\td\n' $'set tabs 1 9 17\n:1\nexpand 2' '        abc\nab      c       d' ""
check "expand past last stop" 'ab\tc\td\te\n' $'set tabs 1 5\n:1\nexpand' 'ab  c d e' ""
check "expand truncated" '\tab\tx\n' $'set tabs 1 9 17\nset trunc 12\n:1\nexpand\nquery lastrc' '        ab' "1 line(s) truncated
lastrc 3"
# Over a target that runs into the End of File: return code 1, and with STAY OFF that
# line is current.
check "expand to the end" '\ta\n\tb\n' $'set stay off\n:1\nexpand 5\nquery lastrc\nquery line\nset stay on\n:1\ncompress 5\nquery lastrc\nquery line' '\ta\n\tb' "lastrc 1
line 3
lastrc 1
line 1"
check "compress" '        abc     x\n' $'set tabs 1 9 17\n:1\ncompress' '\tabc\tx' ""
check "hextype" 'Ab c\n' $':1\nhextype\ntop\nhextype\nquery lastrc' 'Ab c' "0000
6939
5829

4626
1203
Ab c
lastrc 1"
check "cmatch" 'f(a(b)c)\nx\n' $':1\nclocate :2\ncmatch\nquery column\nclocate :4\ncmatch\nquery column\ncmatch\nquery column\nclocate :1\ncmatch\nclocate :9\ncmatch\n:2\nclocate :1\ncmatch' 'f(a(b)c)\nx' "column 8
column 6
column 4
Error 67: Invalid match character
Error 67: Invalid match character
Error 67: Invalid match character"
check "cmatch across lines" 'if {\n  x = (1\n  );\n}\n' $':4\nclocate :1\ncmatch\nquery line\nquery column\n:2\nclocate :7\ncmatch\nquery line' 'if {\n  x = (1\n  );\n}' "line 1
column 4
line 3"
check "cmatch unmatched" 'a (b\nc\n' $':1\nclocate :3\ncmatch\nquery line' 'a (b\nc' "Error 68: Matching character not found
line 1"

exit $((failures > 0))
