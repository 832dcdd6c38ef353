#!/bin/bash
# UP, DOWN, NEXT, TOP, BOTTOM, FORWARD, BACKWARD, LEFT, RIGHT, RGTLEFT and CURSOR
# piped into the real virno: where the current line goes (each "put 1" appends it
# to cur.txt) and the errors shown.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

run() {
    rm -f cur.txt
    out=$(printf '%b' "$1" | "$BIN" n.txt 2>&1)
    rc=$?
    cur=$(cat cur.txt 2>/dev/null)
}

seq 1 100 | sed 's/^/line /' > n.txt

# Line moves stop at the top and end; their operand errors.
run ':3\nup 5\ndown 2\nput 1 cur.txt\nnext\nput 1 cur.txt\ndown *\nup\nput 1 cur.txt\nbottom\nput 1 cur.txt\ntop\ndown\nput 1 cur.txt\nqquit\n'
expect_eq "line moves" $'line 2\nline 3\nline 100\nline 100\nline 1' "$cur"
expect_eq "line moves quiet" "" "$out"
run 'up 0\ndown x\nnext 1 2\ntop 3\nbottom x\nqquit\n'
expect_eq "line move errors" "Error 5: Numeric operand too small: 0
Error 4: Invalid number: x
Error 2: Too many operands
Error 2: Too many operands
Error 2: Too many operands" "$out"

# Paging: a page is the window's file rows less one, whatever their number; FORWARD
# at the end and BACKWARD at the top move nothing.
run 'forward\nput 1 cur.txt\nforward 2\nput 1 cur.txt\nbackward 3\nbackward\ndown\nput 1 cur.txt\nforward *\nforward\nup\nput 1 cur.txt\nqquit\n'
mapfile -t lines <<< "$cur"
page=${lines[0]#line }
[ -n "$page" ] && [ "$page" -gt 1 ] || fail "forward moved to [$page]"
expect_eq "three pages" "line $((page * 3))" "${lines[1]:-}"
expect_eq "back to the top" "line 1" "${lines[2]:-}"
expect_eq "forward all" "line 100" "${lines[3]:-}"

run 'forward 2 lines\nput 1 cur.txt\nbackward 1 l\nput 1 cur.txt\nforward half\nbackward half\nput 1 cur.txt\nforward x\nforward 1 pages\nforward 0\nqquit\n'
expect_eq "rows" $'line 2\nline 1\nline 1' "$cur"
expect_eq "paging errors" "Error 1: Invalid operand: x
Error 1: Invalid operand: pages
Error 5: Numeric operand too small: 0" "$out"

# Shifting: the size limit and operand errors.
run 'right 10\nrgtleft 4\nleft half\nright 0\nleft 1\nright 99999\nright x\nrgtleft 1 2\nqquit\n'
expect_eq "shift errors" "Error 65: VERSHIFT would become too large
Error 4: Invalid number: x
Error 2: Too many operands" "$out"

# CURSOR checks its operands and the command line's width. Read as keys, a CURSOR that
# goes into the file really moves there, so the Home key (CURSOR HOME) brings the
# cursor back to the command line before the next command is typed.
back='\e[H'
[ "${VIRNO_INPUT:-}" == lines ] && back=''
run "cursor cmdline 5\ncursor cmdline 9999\ncursor home\n${back}cursor column\n${back}cursor file 3 2\n${back}cursor screen up\n${back}cursor escreen left\n${back}cursor down\n${back}cursor file\ncursor sideways\ncursor screen\ncursor screen home\nqquit\n"
expect_eq "cursor" "Error 63: Invalid cursor line or column
Error 3: Too few operands
Error 1: Invalid operand: sideways
Error 3: Too few operands
Error 1: Invalid operand: home" "$out"

exit $((failures > 0))
