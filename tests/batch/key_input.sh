#!/bin/bash
# Batch input read as keys (the default): the bytes go through the key
# decoder and the key table exactly as typing would, so a line is typed text
# and its line feed is Enter; escape sequences are the cursor keys.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
unset VIRNO_INPUT

right=$'\e[C' down=$'\e[B' home=$'\e[H'

# keys FILE_TEXT KEYS: f.txt holds FILE_TEXT, KEYS (printf %b) then "file" and
# Enter are typed; sets out, rc and saved (with line ends shown).
keys() {
    printf '%b' "$1" > f.txt
    out=$(printf '%b' "${2}file\n" | "$BIN" f.txt 2>&1)
    rc=$?
    saved=$(cat -A f.txt)
}

# Typing overtypes at the cursor; Right and Down move it; Home goes back to the
# command line, where the typed "file" runs.
keys 'one\ntwo\nthree\n' "cursor file 2 1\nX${right}Y${down}Z${home}"
expect_eq "cursor keys rc" 0 "$rc"
expect_eq "cursor keys out" "" "$out"
expect_eq "cursor keys" 'one$
XwY$
thrZe$' "$saved"

# Settings made with SET shape what is typed: word wrap at the right margin,
# CASE UPPER, insert mode.
keys 'top\n' "margins 1 10\nset wordwrap on\ninput\naaaa bbbb cccc${home}"
expect_eq "word wrap" 'aaaa bbbb$
cccc$
top$' "$saved"
keys 'abc\n' "case upper\ninsertmode on\ncursor file 1 2\nxy${home}"
expect_eq "case upper, inserting" 'aXYbc$' "$saved"

# Input mode through SET INPUTMODE: Enter adds a line after each line typed.
# LINE keeps the last empty line; FULL drops the lines never typed into when
# the cursor goes back to the command line.
keys 'top\n' "set inputmode line\ninput\nabc\ndef\n${home}"
expect_eq "line input mode" 'abc$
def$
$
top$' "$saved"
keys 'top\nend\n' "set inputmode full\ninput\nabc\ndef\n${home}"
expect_eq "full input mode" 'abc$
def$
top$
end$' "$saved"
keys 'top\n' "input\nabc\ndef${home}"
expect_eq "no input mode: Enter only moves down" 'abc$
def$' "$saved"

# Messages and errors still reach standard output; a last line without a line
# end is still run; LASTRC is the last command's, not the typing's.
printf 'x\n' > n.txt
out=$(printf 'xyz\nquery lastrc\nqquit 5' | "$BIN" n.txt 2>&1); rc=$?
expect_eq "errors and lastrc" $'Error 21: Invalid command: xyz\nlastrc -1' "$out"
expect_eq "unterminated last line" 5 "$rc"

# HIT runs keys by name after the command, as if they were pressed (F3 is QUIT).
out=$(printf 'get n.txt\nhit f3\nhit nosuchkey\nqquit\n' | "$BIN" n.txt 2>&1); rc=$?
expect_eq "hit" $'1 line(s) added\nError 22: File has been changed - QQUIT to quit anyway\nError 71: Macro not found: nosuchkey' "$out"

# EXTRACT and READV typed on the command line are not a macro's, although Enter's
# definition runs them: error 53, and the key after READV stays a key.
keys 'x\n' "extract /size/\nreadv key\nbottom\ninput y\n"
expect_eq "typed macro-only commands" 'Error 53: Command valid only when issued from a macro
Error 53: Command valid only when issued from a macro' "$out"
expect_eq "typed macro-only commands, keys after" 'x$
y$' "$saved"

# Without a screen a run of typed keys is typed at once, and still as the keys
# one by one: HEX ON does not read the typed x'41' as a hexadecimal string (it
# stays the XEDIT of a new file '41'), and typing past the end of the command
# line drops the characters that no longer fit, in either insert mode.
out=$(printf "set hex on\nx'41'\nqquit\nqquit\n" | "$BIN" n.txt 2>&1); rc=$?
expect_eq "typed hex-like text stays as typed" "New file..." "$out"
expect_eq "typed hex-like text rc" 0 "$rc"
long=$(printf '%0600d' 0 | tr 0 7)
for mode in off on; do
    keys 'x\n' "insertmode $mode\ninput $long\n"
    expect_eq "typing past the command line, insert mode $mode" "506 1" "$(awk '{print length($0)}' f.txt | tr '\n' ' ' | sed 's/ $//')"
done

# A character key defined in the middle of a script runs its definition from
# the next key on, also inside a typed run, and types its character again once
# purged (PURGE X: the x typed would run the definition).
keys 'one\n' "define x 'text Q'\ninput axb\npurge X\ninput axb\n"
expect_eq "character key defined, then purged" 'aQb$
axb$
one$' "$saved"

# Enter redefined in the middle of a script runs the new definition from the
# next line on; the definition that is running when Enter is defined again
# ends as it began.
keys 'one\ntwo\n' "define enter 'sos execute';'input from enter'\ninput typed\ndefine enter 'sos execute'\ninput again\n"
expect_eq "Enter redefined" 'typed$
from enter$
from enter$
again$
one$
two$' "$saved"

# The key history after a typed run longer than it holds: Enter, then the
# newest typed keys in order (Enter's character is a carriage return).
out=$(printf 'query lastkey 8\nquery lastkey 2\nquery lastkey 1\nqquit\n' | "$BIN" n.txt 2>&1)
expect_eq "key history after a typed run" $'lastkey s s 31 00000000 00000000\nlastkey 2 2 3 00000000 00000000\nlastkey enter \r 28 00000000 00000000' "$out"

[ "$failures" -eq 0 ]
