#!/bin/bash
# Targets typed as commands and given to LOCATE, piped into the real virno: where
# the current line goes (each "put 1" appends it to cur.txt) and the errors shown.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# run INPUT: edits f.txt with a fresh cur.txt; sets out, rc and cur
run() {
    rm -f cur.txt
    out=$(printf '%b' "$1" | "$BIN" f.txt 2>&1)
    rc=$?
    cur=$(cat cur.txt 2>/dev/null)
}

printf 'the end\nother things\nthe_end\n\nalpha beta\n  indented\nx marks\ngamma x\n\nlast line\n' > f.txt

# Numbers, signs, absolute lines and strings in both directions.
run ':5\nput 1 cur.txt\n/x/\nput 1 cur.txt\n-/the/\nput 1 cur.txt\n2\nput 1 cur.txt\n-1\nput 1 cur.txt\n:500\nup 1\nput 1 cur.txt\nqquit\n'
expect_eq "moves" $'alpha beta\nx marks\nthe_end\nalpha beta\n\nlast line' "$cur"
expect_eq "moves quiet" "" "$out"
expect_eq "moves rc" 0 "$rc"

# LOCATE with its word, options and Boolean terms, and a command after the target.
run 'locate word /the/\nput 1 cur.txt\nl blank\nput 1 cur.txt\nlocate ~blank & ~/t/ put 1 cur.txt\nlocate /zz/ | /gamma/ put 1 cur.txt\nqquit\n'
expect_eq "locate forms" $'the end\n\nx marks\ngamma x' "$cur"

# A failed search leaves the current line (STAY is on) and WRAP is off by default.
run ':7\n/the/\nput 1 cur.txt\n-/nowhere/\nput 1 cur.txt\nqquit\n'
expect_eq "not found" $'Error 17: Target not found\nError 17: Target not found' "$out"
expect_eq "not found stays" $'x marks\nx marks' "$cur"

# Malformed targets and their errors; the current line does not move.
run ':2\n+-3\n-:3\n:-3\n~5\n~\nlocate word x\nlocate word //\nlocate xyz /a/\n.nosuch\nput 1 cur.txt\nqquit\n'
expect_eq "errors" "Error 16: Invalid target
Error 16: Invalid target
Error 5: Numeric operand too small: -3
Error 1: Invalid operand: 5
Error 15: Incomplete target specification
Error 27: Invalid delimiter
Error 16: Invalid target
Error 1: Invalid operand: xyz
Error 17: Target not found" "$out"
expect_eq "errors stay" "other things" "$cur"

# Eleven terms are too many; ten are fine.
run '/a/|/b/|/c/|/d/|/e/|/f/|/g/|/h/|/i/|/j/|/k/\n/q/|/r/|/s/|/t/|/u/|/v/|/w/|/y/|/z/|/x/\nput 1 cur.txt\nqquit\n'
expect_eq "terms" "Error 16: Invalid target" "$out"
expect_eq "ten terms" "the end" "$cur"

# A bare LOCATE repeats the remembered search, and using the slot never empties it: the
# third search runs (and finds no third x) instead of finding no remembered operand.
run 'locate /x/\nlocate\nlocate\nput 1 cur.txt\nqquit\n'
expect_eq "bare locate repeats" "gamma x" "$cur"
expect_eq "bare locate keeps the slot" "Error 17: Target not found" "$out"

exit $((failures > 0))
