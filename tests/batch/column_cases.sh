#!/bin/bash
# Batch cases for the column commands and INPUT/REPLACE with text: commands
# piped into the real virno, the saved file and the messages checked.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# edit FILE_TEXT COMMANDS [ARGS...]: the file f.txt holds FILE_TEXT, the commands
# (with a FILE at the end) run on it; sets out, rc and saved.
edit() {
    printf '%b' "$1" > f.txt
    local cmds=$2; shift 2
    out=$(printf '%b' "${cmds}file\n" | "$BIN" f.txt "$@" 2>&1)
    rc=$?
    saved=$(cat -A f.txt)
}

# Overlay: "_" writes a blank, a blank keeps what is there; the others write both.
edit 'xyz\nxyz\nxyz\nxyz\n' 'down\ncoverlay a_b\ndown\ncoverlay a b\ndown\ncreplace a_b\ndown\ncreplace a b\n'
expect_eq "overlay and replace" 'a b$
ayb$
a_b$
a b$' "$saved"
expect_eq "overlay and replace quiet" "" "$out"

# CAPPEND goes right after the last non-blank and leaves the column pointer
# there, so CINSERT and COVERLAY follow it; OVERLAY always starts at column 1.
edit 'abc   \nlonger line\n' 'down\ncappend !\ndown\ncinsert <\ncoverlay _=\noverlay L_\n'
expect_eq "append and the column pointer" 'abc!$
L n =er line$' "$saved"

# CAPPEND without text only moves the column pointer; CINSERT's text keeps
# the blanks after its first one.
edit 'abc\n' 'down\ncappend\ncinsert   x\n'
expect_eq "cappend without text" 'abc  x$' "$saved"

# A short line is padded to the column pointer.
edit 'abcdef\nab\n' 'down\ncappend\ndown\ncreplace Z\n'
expect_eq "padding" 'abcdef$
ab    Z$' "$saved"

# Errors: no text, the pseudo lines, a refused target.
edit 'abc\n' 'cappend x\ncinsert\ncoverlay\ncreplace\noverlay\nbottom\ndown\noverlay x\nquery lastrc\n'
expect_eq "errors" 'Error 36: No lines changed
Error 3: Too few operands
Error 3: Too few operands
Error 3: Too few operands
Error 3: Too few operands
Error 36: No lines changed
lastrc 4' "$out"
expect_eq "errors leave the file" 'abc$' "$saved"

# Past the truncation column: blanks go silently, a non-blank is "Truncated"
# (return code 3) after the part that fits was stored.
long=$(printf 'a%.0s' $(seq 253))
edit "$long\n" 'down\ncappend xyz\nquery lastrc\n' '(' width 255
expect_eq "truncated message" $'Error 35: Truncated\nlastrc 3' "$out"
expect_eq "truncated line" "${long}xy\$" "$saved"
edit "$long\n" 'down\ncappend x  \nquery lastrc\n' '(' width 255
expect_eq "blanks past trunc" 'lastrc 0' "$out"
edit "${long}bc\n" 'down\ncinsert Q\nquery lastrc\n' '(' width 255
expect_eq "cinsert pushes text off" $'Error 35: Truncated\nlastrc 3' "$out"
expect_eq "cinsert pushed line" "Q${long}b\$" "$saved"

# CDELETE from the column pointer: forward up to the target, backward down
# to the column after it; a column outside the line changes nothing.
edit 'abcdefgh\nabcdefgh\nabcdefgh\nabcdefgh\n' 'down\ncdelete 3\ndown\ncdelete :4\ndown\ncdelete\ndown\ncdelete *\n'
expect_eq "cdelete forward" 'defgh$
defgh$
bcdefgh$
$' "$saved"
edit 'abcdefgh\nab\n' 'down\ncappend\ncinsert _\ncdelete -3\ndown\ncdelete 2\nquery lastrc\ncdelete 0\ncdelete x\ncdelete 1 2\ncdelete ++1\n'
expect_eq "cdelete backward" 'abcdef$
ab$' "$saved"
expect_eq "cdelete errors" 'Error 36: No lines changed
lastrc 4
Error 36: No lines changed
Error 1: Invalid operand: x
Error 2: Too many operands
Error 16: Invalid target' "$out"

# String targets: up to the string on this line, or across lines (the lines
# in between go, the target line keeps the text from the string on).
edit 'abcdefgh\nabcdefgh\nmiddle\nxyz target\nlast\n' 'down\ncdelete /d/\ndown\ncappend\ncdelete -3\ncdelete :2\ncdelete /target/\nquery size\n'
expect_eq "cdelete string targets" 'defgh$
ab$
target$
last$' "$saved"
expect_eq "cdelete across lines" 'size 4' "$out"

# INPUT adds after the current line and makes it current, REPLACE replaces
# it (and adds on the Top of File line).
edit 'one\ntwo\n' 'input first\ndown\nreplace 2nd\nreplace  spaced\ninput last\n'
expect_eq "input and replace" 'first$
 spaced$
last$
two$' "$saved"
# Read as keys (VIRNO_INPUT=keys), INPUT without text leaves the cursor on the
# new line: the Home key takes it back to the command line.
back=''
[ "${VIRNO_INPUT:-}" != lines ] && back='\e[H'
edit 'one\n' "replace new\nbottom\ndown\nreplace end\ninput\n${back}query size\n"
expect_eq "replace on the pseudo lines adds" 'new$
one$
end$
$' "$saved"
expect_eq "input without text adds an empty line" 'size 4' "$out"

# With HEX ON the column commands, INPUT and REPLACE take x'..' and d'..' forms.
edit 'abc\n' "down\nset hex on\ncinsert x'4142'\ncappend d'67'\ncoverlay x'4\ninput x'41'\ninput d'66 67'\nreplace x'4344'\ninput x'4\n"
expect_eq "hex forms" "Error 32: Invalid hexadecimal or decimal value
Error 32: Invalid hexadecimal or decimal value" "$out"
expect_eq "hex forms saved" "ABabcC\$
A\$
CD\$" "$saved"

# SET INSERTMODE: ON, OFF and TOGGLE (also as an implied SET), nothing else.
edit 'x\n' 'query insertmode\nset insertmode toggle\nquery insertmode\ninsertmode toggle\nquery insertmode\nset insertmode on\nquery insertmode\nset insertmode x\nset insertmode\nset insertmode on off\nquery insertmode\n'
expect_eq "set insertmode" 'insertmode off
insertmode on
insertmode off
insertmode on
Error 1: Invalid operand: x
Error 3: Too few operands
Error 2: Too many operands
insertmode on' "$out"

[ "$failures" = 0 ] && echo "PASS: column commands" || exit 1
