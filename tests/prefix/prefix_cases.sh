#!/bin/bash
# Batch cases for the prefix commands (through LPREFIX) and the paragraph
# commands: commands piped into the real virno, the saved bytes and the messages
# checked, each case one row of a table.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/../batch/lib.sh"

# case NAME FILE_TEXT COMMANDS EXPECTED_FILE [EXPECTED_MESSAGES]: f.txt holds
# FILE_TEXT, the commands (with FILE after them) run on it.
case_() {
    local name=$1 text=$2 cmds=$3 want=$4 want_out=${5-}
    printf '%b' "$text" > f.txt
    local out
    out=$(printf '%b' "${cmds}file\n" | "$BIN" f.txt 2>&1)
    expect_eq "$name: file" "$(printf '%b' "$want")" "$(cat f.txt)"
    expect_eq "$name: messages" "$want_out" "$out"
}

ten='1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n'

# Prefix commands.
case_ "d3" "$ten" ':3\nlprefix d3\nquery line\n' '1\n2\n6\n7\n8\n9\n10' 'line 3'
case_ "dd pair" "$ten" ':3\nlprefix dd\nquery line\n:7\nlprefix dd\nquery line\n' '1\n2\n8\n9\n10' $'line 3\nline 3'
case_ "c and f" "$ten" ':2\nlprefix c\n:10\nlprefix f\nquery line\n' '1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n2' 'line 11'
case_ "mm mm p" "$ten" ':4\nlprefix mm\n:5\nlprefix mm\n:1\nlprefix p\n' '4\n5\n1\n2\n3\n6\n7\n8\n9\n10'
case_ "duplicate and add" "$ten" ':9\nlprefix "2\n:1\nlprefix a\nquery line\n' '1\n\n2\n3\n4\n5\n6\n7\n8\n9\n9\n9\n10' 'line 2'
case_ "shift" 'abc\n   def\n' ':1\nlprefix >2\n:2\nlprefix <2\n' '  abc\n def'
case_ "shift cut at trunc" 'abcdef\nabcdef\n' 'trunc 7\n:1\nlprefix >3\nquery lastrc\n:2\nshift right 3 1\nquery lastrc\n' \
    '   abcd\n   abcd' $'1 lines truncated\nlastrc 3\n1 lines truncated\nlastrc 3'
case_ "synonym" "$ten" 'set prefix synonym kill d\n:2\nlprefix kill3\nquery prefix synonym *\n' '1\n5\n6\n7\n8\n9\n10' 'kill  d'
long=$(printf 'c%.0s' {1..80})
case_ "long synonym shown whole" 'x\n' "set prefix synonym abcdefgh $long\nquery prefix synonym abcdefgh\n" 'x' "abcdefgh $long"
case_ "pending sort" "$ten" ':2\nlprefix dd\nsort *\nquery lastrc\nreset prefix\nsort *\n' '1\n10\n2\n3\n4\n5\n6\n7\n8\n9' \
    $'Error 74: Prefix area contains pending commands\nlastrc 8'
# RESET's shortest forms: B for BLOCK, P for PREFIX; FIELD needs five letters.
case_ "reset abbreviations" "$ten" ':2\nmark line\nlprefix dd\nreset b\nquery block\nsort *\nreset p\nsort *\nreset fiel\n' \
    '1\n10\n2\n3\n4\n5\n6\n7\n8\n9' $'block none\nError 74: Prefix area contains pending commands\nError 1: Invalid operand: fiel'
case_ "lprefix errors" "$ten" 'lprefix\nlprefix abcdef\n:2\nlprefix zz\n:3\nlprefix d\n' '1\n2\n4\n5\n6\n7\n8\n9\n10' \
    $'Error 3: Too few operands\nError 1: Invalid operand: abcdef'
case_ "set prefix" 'x\n' 'set prefix on right\nquery prefix\nset prefix nulls\nquery prefix\nset prefix left\nset prefix synonym a b c\nset prefix synonym abcdefghijklmno d\n' 'x' \
    $'prefix on right\nprefix nulls right\nError 1: Invalid operand: left\nError 2: Too many operands\nError 1: Invalid operand: abcdefghijklmno'

# LEFTADJUST, RIGHTADJUST and CENTER between the margins; blank lines stay.
case_ "adjust" 'abcd\n  xyz  \n\n      left\nright\n' \
    'margins 1 20\n:1\ncenter\n:2\nrightadjust\n:4\nleftadjust 2\n' '        abcd\n                 xyz\n\nleft\nright'
case_ "cut at trunc" 'abcdefghij\n' 'trunc 25\nmargins 20 25\n:1\nleftadjust\n' '                   abcdef'

# JOIN and SPLIT at the column pointer.
# From the command line the next line never replaces text: inside it, it joins
# after the text and one blank.
case_ "join" 'abc def\n   ghi\nlong\n' ':1\nclocate :9\njoin aligned\nclocate :1\njoin\n' 'abc def ghi long'
case_ "join too long" 'abcdefghij\nklmnopqrst\n' 'trunc 15\n:1\njoin\nquery lastrc\n' 'abcdefghij\nklmnopqrst' \
    $'Error 36: No lines changed\nlastrc 4'
case_ "join on the last line" 'a\nb\n' ':2\njoin\nquery lastrc\ntop\njoin\nquery lastrc\n' 'a\nb' $'lastrc 1\nlastrc 1'
case_ "split" '   abc   def\n  xy\n' ':1\nclocate :7\nsplit aligned\n:3\nclocate :2\nsplit\n' '   abc\n   def\n\n xy'
case_ "split errors" 'abc\n' ':1\nsplit x\nspltjoin\n' 'abc' $'Error 1: Invalid operand: x\nError 38: Improper cursor position'

# FLOW: the paragraph indent, single and double blanks, JUSTIFY.
case_ "flow indent" 'one two three four five six seven eight nine ten eleven\n\nnext\n' \
    'margins 1 20 +3\nset stay off\n:1\nflow\nquery line\n' '   one two three\nfour five six seven\neight nine ten\neleven\n\nnext' 'line 5'
case_ "flow sentences" 'Go. See Mr. Smith. Hello. Mrs. Jones: end. A. B. etc. Then "Quoted." Next\n' \
    'margins 1 80\n:1\nflow\n' 'Go.  See Mr. Smith.  Hello.  Mrs. Jones:  end.  A. B. etc.  Then "Quoted."  Next'
case_ "flow single" 'Hello. World: end\n' 'set format single\n:1\nflow\n' 'Hello. World: end'
case_ "flow justify" 'aa bb cc dd ee ff gg hh ii jj kk\n' 'set format justify\nmargins 1 15\n:1\nflow\n' \
    'aa bb cc dd  ee\nff gg hh ii  jj\nkk'
case_ "flow extended" 'one\n two\n:three\n' 'set format extended\n:1\nflow *\n' 'one\ntwo\n:three'
case_ "flow a long word" 'a abcdefghijklmnopqrstuvwxyz b\n' 'margins 1 10\n:1\nflow\n' 'a\nabcdefghijklmnopqrstuvwxyz\nb'
case_ "flow undone" 'one two three\nfour five\n\nsix seven eight nine\n' \
    'margins 1 9\nflow all\nundo\n' 'one two three\nfour five\n\nsix seven eight nine' 'UNDO affected 9 line(s)'
case_ "join and split undone" 'ab\ncd\n' ':1\nclocate :4\njoin\nundo\nsplit\nundo\n' 'ab\ncd' \
    $'UNDO affected 2 line(s)\nUNDO affected 2 line(s)'

exit $((failures > 0))
