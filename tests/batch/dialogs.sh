#!/bin/bash
# Boxes and messages in batch: the keys that follow a key whose macro asks
# answer the box as if typed, the end of the input gives the default button,
# and MSG, EMSG and CMSG write or edit as they would on the screen.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
unset VIRNO_INPUT

ask="define c-q 'alert /Go on?/ yesnocancel defbutton 2'; 'msg answer' alert.0 alert.2"
field="define c-w 'dialog /Name?/ editfield /ab/'; 'msg name' dialog.1 dialog.2"

# n chooses No; from the default (No) Tab Enter the third button; the field
# takes typed text.
out=$(printf '%s\n%s\n\x11n\x11\t\n\x17cd\nqquit\n' "$ask" "$field" | "$BIN" f.txt 2>&1)
expect_eq "answers typed" 'New file...
answer 2 No
answer 2 Cancel
name abcd OK' "$out"

# The input ends while the box waits: the default button, and the run ends.
out=$(printf '%s\n\x11' "$ask" | "$BIN" f.txt 2>&1)
rc=$?
expect_eq "default at the end of input" 'New file...
answer 2 No' "$out"
expect_eq "default at the end of input rc" 0 "$rc"

# MSG keeps the blanks after the first; EMSG is an error message; CMSG puts
# a command on the command line, which Enter then runs.
out=$(printf 'msg  two words\nemsg bad\ncmsg msg edited\n\nqquit\n' | "$BIN" f.txt 2>&1)
expect_eq "messages" 'New file...
 two words
bad
edited' "$out"

[ "$failures" = 0 ] && echo "PASS: dialogs" || exit 1
