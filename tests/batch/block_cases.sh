#!/bin/bash
# Batch cases for the block and line commands: MARK, COPY, MOVE, OVERLAYBOX,
# FILLBOX, DUPLICATE, DELETE, ADD, RECOVER, REPEAT, MERGE, SHIFT and the case
# commands, piped into the real virno; the saved file and the messages checked.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# check NAME FILE_TEXT COMMANDS WANT_FILE WANT_OUT [ARGS...]: f.txt holds
# FILE_TEXT, the commands (then FILE) run on it; the saved file (as cat -A
# shows it: "$" ends each line, added to every line when WANT_FILE has none)
# and the messages must be as given.
check() {
    local name=$1 text=$2 cmds=$3 want_file=$4 want_out=$5
    shift 5
    printf '%b' "$text" > f.txt
    local out
    out=$(printf '%b' "${cmds}file\n" | "$BIN" f.txt "$@" 2>&1)
    expect_eq "$name: messages" "$want_out" "$out"
    local want
    want=$(printf '%b' "$want_file")
    [[ -n $want && $want != *'$'* ]] && want=$(sed 's/$/$/' <<< "$want")
    expect_eq "$name: file" "$want" "$(cat -A f.txt)"
}

abc='abcdefghij\nklmnopqrst\nuvwxyz0123\n'
box_2_3='cl :3\nmark box\n:2\ncl :5\nmark box\n'   # columns 3-5 of lines 1 and 2

# MARK: both corners of a box; one line twice, then the nearer end extended.
check "mark box" "$abc" ":1\n${box_2_3}query block\n" "$abc" "block box 1 3 2 5 $PWD/f.txt" 
check "mark line extends" 'a\nb\nc\nd\ne\nf\n' ':2\nmark line\nmark line\nquery block\n:5\nmark line\nquery block\n:1\nmark line\nquery block\n' \
    'a\nb\nc\nd\ne\nf\n' "block line 2 1 2 512 $PWD/f.txt
block line 2 1 5 512 $PWD/f.txt
block line 1 1 5 512 $PWD/f.txt"
check "mark stream and word" 'one two three\nfour\n' ':1\ncl :6\nmark stream word\nquery block\n:2\ncl :2\nmark stream word\nquery block\n' \
    'one two three\nfour\n' "block stream 1 5 1 8 $PWD/f.txt
block stream 1 5 2 4 $PWD/f.txt"
check "mark errors" 'a\n' 'mark\nmark circle\nmark line word\nmark box anchor more\n' 'a\n' \
    'Error 3: Too few operands
Error 1: Invalid operand: circle
Error 1: Invalid operand: word
Error 1: Invalid operand: more'
check "mark on an empty file" '' 'mark line\nquery lastrc\nmark stream\nquery block\n' '' 'Error 70: No lines marked
lastrc 4
block none'

# RESET: BLOCK from one letter, the others at their own lengths; one operand.
check "reset" 'a\nb\n' ':1\nmark line\nreset b\nquery block\nmark box\nreset blo\nquery block\nmark line\nreset\nquery block\nreset f\nreset p\nreset thigh\nreset und\nreset block undo\n' \
    'a\nb\n' 'block none
block none
block none
Error 1: Invalid operand: f
Error 1: Invalid operand: und
Error 2: Too many operands'

# COPY and MOVE of a line block, inside the block, and UNDO of each.
check "copy line block" 'a\nb\nc\nd\n' ':2\nmark line\n:3\nmark line\n:4\ncopy block\nquery block\nquery line\n' \
    'a\nb\nc\nd\nb\nc\n' "block line 5 1 6 512 $PWD/f.txt
line 5"
check "copy inside the block" 'a\nb\nc\n' ':1\nmark line\n:2\nmark line\n:1\ncopy block\n' 'a\nb\na\nb\nc\n' ''
check "move line block" 'a\nb\nc\nd\ne\n' ':1\nmark line\n:2\nmark line\n:4\nmove block\nquery block\n:3\nmove block\n' \
    'c\nd\na\nb\ne\n' "block line 3 1 4 512 $PWD/f.txt
Error 50: Invalid move location"
check "undo after copy, move, delete" 'a\nb\nc\nd\n' ':1\nmark line\n:4\ncopy block\nundo\nmove block\nundo\ndelete block\nundo\nquery block\n' \
    'a\nb\nc\nd\n' "UNDO affected 1 line(s)
UNDO affected 2 line(s)
UNDO affected 1 line(s)
block line 1 1 1 512 $PWD/f.txt"

# EXTRACT /BLOCK/ from a key's macro (F12): the type in upper case, the
# numbers, the fileid as it stands.
if [ "${VIRNO_INPUT:-}" != lines ]; then
    check "extract block" 'a\nb\n' $":2\ncl :2\nmark box\ndefine f12 'extract /block/';'msg' block.0 block.1 block.2 block.3 block.4 block.5 block.6\n\e[24~" \
        'a\nb\n' "6 BOX 2 2 2 2 $PWD/f.txt"
fi

# COPY and MOVE with targets: the source lines, after the line the second
# target names; a BLOCK source only as lines.
check "copy with targets" 'a\nb\nc\nd\ne\n' ':1\ncopy 2 :4\nquery line\n' 'a\nb\nc\nd\na\nb\ne\n' 'line 5'
check "move with targets" 'a\nb\nc\nd\ne\n' ':1\nmove 2 :4\nquery line\n:4\nmove -2 :0\n' 'a\nb\nc\nd\ne\n' 'line 3'
check "copy block to a target" 'a\nb\nc\n' ':2\nmark line\ncopy block :3\nquery block\nmove block :0\nquery block\n:1\nmark box\ncopy block :3\ncopy 1 /zz/\n' 'b\na\nb\nc\n' \
    "block line 4 1 4 512 $PWD/f.txt
block line 1 1 1 512 $PWD/f.txt
Error 48: Operation invalid for box blocks
Error 17: Target not found"

# Boxes: copy, move, overlay and fill; truncation; errors.
check "copy box" "$abc" ":1\n${box_2_3}:3\ncl :1\ncopy block\n" \
    'abcdefghij$\nklmnopqrst$\ncdeuvwxyz0123$\nmno$' ''
check "move box" "$abc" ":1\n${box_2_3}:3\ncl :9\nmove block\n" \
    'abfghij$\nklpqrst$\nuvwxyz01cde23$\n        mno$' ''
check "move box inside" "$abc" ":1\n${box_2_3}:2\ncl :4\nmove block\ncopy block\n" \
    'abcdefghij$\nklcdemnopqrst$\nuvmnowxyz0123$' 'Error 50: Invalid move location'
check "overlay box" "$abc" ":1\n${box_2_3}:3\ncl :2\noverlaybox\n" \
    'abcdefghij$\nklmnopqrst$\nucdeyz0123$\n mno$' ''
check "fill box" "$abc" ":1\n${box_2_3}fill *\nfill\nfill ab\n" \
    'ab   fghij$\nkl   pqrst$\nuvwxyz0123$' 'Error 1: Invalid operand: ab'
check "fill in hexadecimal" 'abc\n' "set hex on\n:1\nmark box\nfill x'41'\n" 'Abc$' ''
check "box past the truncation column" 'a b c\n' 'set trunc 80\n:1\nmark box\ncl :10\nmark box\ncl :75\ncopy block\nquery lastrc\n' \
    'a b c$' 'Error 43: Operation would truncate box block
lastrc 2'
check "box copy truncates" 'abc\n0123456789\n' 'set trunc 10\n:1\nmark box\ncl :3\nmark box\n:2\ncl :4\ncopy block\nquery lastrc\n' \
    'abc$\n012abc3456$' '1 lines truncated
lastrc 3'
check "box at line ends" 'ab\nabcdef\n' ':1\ncl :2\nmark box\n:2\ncl :5\nmark box\n:2\ncl :8\ncopy block\n' \
    'ab$\nabcdef b$\n       bcde$' ''
# A tab inside a box is one column, copied as it stands.
check "tabs inside a box" 'a\tbc\nxyz\n' ':1\ncl :2\nmark box\ncl :3\nmark box\n:2\ncl :1\ncopy block\n' 'a^Ibc$\n^Ibxyz$' ''
check "box needs" 'abc\n' ':1\nmark line\nfill x\noverlaybox\nmark stream\nfill x\n' 'abc$' \
    'Error 47: Operation invalid for line blocks
Error 47: Operation invalid for line blocks
Error 49: Operation invalid for stream blocks'

# Streams: one line copied as a box when it fits, several lines joined into
# the line at the place; MOVE takes them out first; DELETE BLOCK.
stream='one two three\nfour five six\nseven eight\n'
s_1_5='cl :5\nmark stream\n:2\ncl :4\nmark stream\n'     # "two three" to "four"
check "stream copy" "$stream" ":1\n${s_1_5}:3\ncl :7\ncopy block\nquery block\n" \
    'one two three$\nfour five six$\nseven two three$\nfoureight$' "block stream 3 7 4 4 $PWD/f.txt"
check "stream move" "$stream" ":1\n${s_1_5}:3\ncl :7\nmove block\n" \
    'one$\n five six$\nseven two three$\nfoureight$' ''
check "stream on one line" 'one two three\nfour five six\n' ':1\ncl :5\nmark stream\ncl :7\nmark stream\n:2\ncl :6\ncopy block\nquery block\n' \
    'one two three$\nfour twofive six$' "block stream 2 6 2 8 $PWD/f.txt"
check "stream delete" "$stream" ":1\n${s_1_5}delete block\nquery block\nquery line\n" \
    'one$\n five six$\nseven eight$' 'block none
line 3'
check "stream at line ends" 'abc\nde\nxy\n' ':1\ncl :2\nmark stream\n:2\ncl :1\nmark stream\n:3\ncl :6\ncopy block\n' \
    'abc$\nde$\nxy   bc$\nd$' ''

# DELETE: targets, upward, BLOCK of each type, errors.
check "delete target" 'a\nb\nc\nd\ne\n' ':2\ndelete 2\nquery line\n:3\ndelete -1\ndelete /zz/\n' 'a$\nd$' \
    'line 2
Error 17: Target not found'
check "delete box" '0123456789abc\n0123456789abc\nxyz\n' ':1\ncl :5\nmark box\n:2\ncl :10\nmark box\ndelete block\nquery block\n' \
    '0123abc$\n0123abc$\nxyz$' 'block none'
check "delete block elsewhere" 'a\n' 'delete block\n' 'a$' 'Error 44: No marked block'
check "delete past the end" 'a\nb\n' ':2\ndelete 5\nquery lastrc\n' 'a$' 'lastrc 1'

# A block whose lines are deleted goes; lines added above it move it.
check "block follows its lines" 'a\nb\nc\nd\n' ':3\nmark line\n:1\ndup\nquery block\n:4\ndelete\nquery block\n' \
    'a$\na$\nb$\nd$' "block line 4 1 4 512 $PWD/f.txt
block none"

# ADD: empty lines after the current line, the cursor on the first (typed
# keys go there; from lines of commands the line is current).
if [ "${VIRNO_INPUT:-}" = lines ]; then
    check "add" 'a\nb\n' ':1\nadd 2\nquery line\nadd 0\n' 'a$\n$\n$\nb$' 'line 2
Error 5: Numeric operand too small: 0'
else
    check "add" 'a\nb\n' $':1\nadd 2\nnew\e[H' 'a$\nnew$\n$\nb$' ''
    check "add 0" 'a\n' 'add 0\n' 'a$' 'Error 5: Numeric operand too small: 0'
fi

# RECOVER.
check "recover" 'a\nb\nc\nd\n' ':2\ndelete 2\n:1\nrecover 5\nrecover\nquery lastrc\n' 'b$\nc$\na$\nd$' \
    '2 line(s) recovered
0 line(s) recovered
lastrc 3'
lines30=$(seq -f 'l%g' 1 30 | tr '\n' '#' | sed 's/#/\\n/g')
cmds30=$(printf ':1\\ndelete\\n%.0s' $(seq 30))
check "recover keeps 25" "$lines30" "${cmds30}recover *\nquery size\n" "$(seq -f 'l%g' 6 30 | sed 's/$/$/' | tr '\n' '#' | sed 's/#$//; s/#/\\n/g')" \
    '25 line(s) recovered
size 25'

# DUPLICATE, REPEAT, MERGE.
check "duplicate" 'a\nb\nc\n' ':1\ndup 2 2\nquery line\n' 'a$\nb$\na$\nb$\na$\nb$\nc$' 'line 3'
check "duplicate block" 'a\nb\n' ':2\nmark line\ndup 1 block\n:1\nmark box\ndup 1 block\n' 'a$\nb$\nb$' \
    'Error 48: Operation invalid for box blocks'
check "repeat" 'a1\nb1\nc1\nd1\n' ':1\nchange /1/X/\nrepeat 2\nquery alt\n' 'aX$\nbX$\ncX$\nd1$' \
    '1 occurrence(s) changed on 1 line(s)
1 occurrence(s) changed on 1 line(s)
1 occurrence(s) changed on 1 line(s)
alt 2 2'
check "merge" 'a a\nb b\nccccc\nddddd\n' ':1\nmerge 2 :3\nquery line\n' 'acacc$\nbdbdd$' \
    '4 lines merged
line 2'
check "merge at a column" 'xy\n........\n' 'set trunc 8\n:1\nmerge 1 :2 8\n' '.......x$' '2 lines merged; 1 line(s) truncated'
check "merge errors" 'a\nb\nc\n' ':1\nmerge 2 :2\nmerge 1\n:1\nmark box\nmerge block :3\nmerge 1 :9\nquery lastrc\n' 'a$\nb$\nc$' \
    'Error 164: Cannot merge overlapping areas
Error 3: Too few operands
Error 48: Operation invalid for box blocks
lastrc 4'

# SHIFT and the case commands over a target and within a block's columns.
check "shift" '  abc\nabcdef\n' ':1\nshift left 2\n:2\nshift right 3 1\n' 'abc$\n   abcdef$' ''
check "shift loses text" 'abc\n' ':1\nshift left 2\nshift rubbish\n' 'c$' '1 lines truncated
Error 1: Invalid operand: rubbish'
check "shift in a box" 'abcdefgh\nabcdefgh\n' ':1\ncl :3\nmark box\n:2\ncl :5\nmark box\nshift right 1 block\n' \
    'ab cdfgh$\nab cdfgh$' '2 lines truncated'
check "case in a stream" 'one two\nthree four\n' ':1\ncl :5\nmark stream\n:2\ncl :3\nmark stream\nuppercase block\n:1\nlowercase 2\n' \
    'one two$\nthree four$' ''
check "case in a stream, kept" 'one two\nthree four\n' ':1\ncl :5\nmark stream\n:2\ncl :3\nmark stream\nuppercase block\n' \
    'one TWO$\nTHRee four$' ''

check "case past the truncation column" 'abcdefgh\n' ':1\ncl :6\nmark box\nset trunc 4\nuppercase block\n' 'abcdefgh$' \
    'Error 46: Block boundary excluded, not in range, or past truncation column'

check "adjust in a box" 'xx ab    yy\nxx  cd   yy\n' ':1\ncl :3\nmark box\n:2\ncl :9\nmark box\nrightadjust block\n' \
    'xx     abyy$\nxx     cdyy$' ''
check "center in a box" 'xx ab    yy\n' ':1\ncl :3\nmark box\ncl :9\nmark box\ncenter block\nleftadjust block\n' 'xxab     yy$' ''

# CHANGE, COUNT and ALTER within a box's columns.
check "change in a box" 'aaaaaaaa\naaaaaaaa\naaaaaaaa\n' ':1\ncl :3\nmark box\n:2\ncl :5\nmark box\nchange /a/X/ block *\ncount /a/ block\n:1\nalter a y block\n' \
    'aaXXXaaa$\naaXXXaaa$\naaaaaaaa$' '6 occurrence(s) changed on 2 line(s)
No occurrences counted
Error 36: No lines changed'

# Hidden lines: a block keeps its hidden lines; COPY takes them along; a
# block whose boundary line is hidden is refused.
check "hidden lines" 'a1\nb\na2\nc\n' 'all /a/\n:1\nmark line\n:3\nmark line\ntop\ncopy block\nall\n' \
    'a1$\nb$\na2$\na1$\nb$\na2$\nc$' ''
check "hidden boundary" 'a\nb\nc\n' ':1\nmark line\n:2\nmark line\nall /c/\n:3\ncopy block\n' 'a$\nb$\nc$' \
    'Error 46: Block boundary excluded, not in range, or past truncation column'

# SORT keeps a sorted block and drops one
# whose lines another sort moved.
check "sort and the block" 'd\nc\nb\na\n' ':1\nmark line\n:3\nmark line\nsort block\nquery block\nsort all\nquery block\n' \
    'a\nb\nc\nd\n' "block line 1 1 3 512 $PWD/f.txt
block none"

# FLOW of a line block: the block covers the reflowed lines, growing and
# shrinking with them, blank lines between paragraphs included.
check "flow a line block" 'x\none two\nthree four\nfive\ny\n' 'margins 1 20 +0\n:2\nmark line\n:4\nmark line\nflow block\nquery block\n' \
    'x\none two three four\nfive\ny\n' "block line 2 1 3 512 $PWD/f.txt"
check "flow a block of two paragraphs" 'a b\nc\n\nd\ne\nz\n' 'margins 1 20 +0\n:1\nmark line\n:5\nmark line\nflow block\nquery block\n' \
    'a b c\n\nd e\nz\n' "block line 1 1 3 512 $PWD/f.txt"
check "flow a one-line block" 'aaa bbb ccc\nz\n' 'margins 1 5 +0\n:1\nmark line\nflow block\nquery block\n' \
    'aaa\nbbb\nccc\nz\n' "block line 1 1 3 512 $PWD/f.txt"

# SPLIT carries the end of a stream block that lies in the part it moves to
# the new line (aligned: past the new indentation); an end before the cut stays.
check "split moves the block start" 'abcdef ghij\nxyz\n' ':1\ncl :8\nmark stream\n:2\ncl :2\nmark stream\n:1\ncl :5\nsplit\nquery block\n' \
    'abcd\nef ghij\nxyz\n' "block stream 2 4 3 2 $PWD/f.txt"
check "split moves the block end" 'ab\ncdef gh\n' ':1\ncl :1\nmark stream\n:2\ncl :7\nmark stream\ncl :4\nsplit\nquery block\n' \
    'ab\ncde\nf gh\n' "block stream 1 1 3 4 $PWD/f.txt"
check "split aligned moves the block" 'x\n  abc def\n' ':2\ncl :7\nmark stream\ncl :9\nmark stream\ncl :6\nsplit aligned\nquery block\n' \
    'x\n  abc\n  def\n' "block stream 3 3 3 5 $PWD/f.txt"
check "split before the block end" 'abcdef\n' ':1\ncl :1\nmark stream\ncl :2\nmark stream\ncl :4\nsplit\nquery block\n' \
    'abc\ndef\n' "block stream 1 1 1 2 $PWD/f.txt"
if [ "${VIRNO_INPUT:-}" != lines ]; then
    check "spltjoin moves the block" 'abc def\n' $":1\ncl :6\nmark stream\ncl :7\nmark stream\ndefine f12 'cursor file 1 5';'spltjoin'\n\e[24~\e[Hquery block\n" \
        'abc\ndef\n' "block stream 2 2 2 3 $PWD/f.txt"
fi

# A block in another file of the ring: COPY and MOVE from it, the letter
# stays; DELETE BLOCK wants it here.
printf 'other 1\nother 2\n' > g.txt
check "block in another file" 'a\n' ':1\nv g.txt\n:1\nmark line\nv f.txt\ndelete block\ncopy block\nquery block\nv g.txt\n:2\nmove block\nquery block\nfile\n' \
    'a$' "Error 45: Marked block not in current file
block line 2 1 2 512 $PWD/f.txt
block line 3 1 3 512 $PWD/g.txt"
expect_eq "the other file" 'other 1
other 2
other 1' "$(cat g.txt)"

[ "$failures" -eq 0 ] && echo "all block cases pass"
exit $((failures > 0))
