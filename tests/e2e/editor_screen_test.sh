#!/usr/bin/env bash
# The editor on a real terminal: the start-up screen, a command typed on the
# command line and run by Enter, a resize re-lays the window, F3 quits, and
# the terminal comes back after quitting and after SIGTERM.
source "$(dirname "$0")/lib.sh"
EDITOR=${VIRNO_BUILD:?}/virno
EXPECTED=${VIRNO_SOURCE:?}/tests/e2e/editor_expected

e2e_start editor_screen
printf 'first line\nsecond line\nthird\n' > "$E2E_DIR/notes.txt"
e2e_save_modes

# The start-up screen, row by row (the clock and the test folder are masked).
e2e_run "$EDITOR notes.txt"
e2e_wait_for "* * * Top of File * * *"
e2e_wait_for "VIRNO 5.00P4"
e2e_screen | sed -E -e 's/[0-9]{2}:[0-9]{2} *$/HH:MM/' -e "1s|^/[^ ]*notes.txt +|DIR/notes.txt |" > "$E2E_DIR/startup.txt"
diff -u "$EXPECTED/startup_80x25.txt" "$E2E_DIR/startup.txt" || e2e_fail "start-up screen differs"
[ "$(e2e_cursor)" = "6,23" ] || e2e_fail "cursor at $(e2e_cursor), not on the command line"
# Colours: the id line yellow on blue, file lines bright cyan (on the same blue).
esc=$(printf '\033')
attrs=$(e2e_screen_attrs)
printf '%s\n' "$attrs" | sed -n 1p | grep -q "^${esc}\[93m${esc}\[44m/" || e2e_fail "id line not yellow on blue"
printf '%s\n' "$attrs" | sed -n 13p | grep -q "^${esc}\[96mfirst line" || e2e_fail "file line not bright cyan"

# A command typed on the command line runs on Enter; the line empties again.
e2e_text "bottom"
e2e_wait_for "====> bottom"
e2e_keys Enter
e2e_wait_gone "====> bottom"
row() { e2e_screen | sed -n "$1p"; }
[ "$(row 12)" = "third" ] || e2e_fail "BOTTOM did not make the last line current"
[ "$(row 13)" = "* * * End of File * * *" ] || e2e_fail "no End of File below the last line"
[ "$(e2e_cursor)" = "6,23" ] || e2e_fail "cursor at $(e2e_cursor) after the command, not on the command line"
e2e_text "top"
e2e_keys Enter
e2e_wait_for "Line=0     Col=1"
# Blanks are typed too, and a command's message shows on the message line.
e2e_text "query size"
e2e_keys Enter
e2e_wait_for "size 3"
[ "$(row 2)" = "size 3" ] || e2e_fail "the message is not on the message line"

# A smaller terminal: the short id line, the command line and status line move up.
e2e_resize 60 20
e2e_wait_for "notes.txt L=0     C=1   S=3"
[ "$(row 19 | cut -c1-5)" = "====>" ] || e2e_fail "command line not on row 19 after the resize"
[ "$(row 20 | cut -c1-12)" = "VIRNO 5.00P4" ] || e2e_fail "status line not on the last row after the resize"
[ "$(row 10 | cut -c1-23)" = "* * * Top of File * * *" ] || e2e_fail "current line not in the middle after the resize"
e2e_resize 80 25
e2e_wait_for "Line=0     Col=1"

# F3 is QUIT: the editor ends and the shell's screen and modes are back.
e2e_keys F3
e2e_wait_gone "VIRNO 5.00P4"
e2e_check_restored quit

# SIGTERM ends the editor; the terminal is restored and the changes, the text
# still in the cursor field too, are kept in the autosave copy.
e2e_run "sh -c 'echo \$\$ > pid; exec $EDITOR notes.txt'"
e2e_wait_for "* * * Top of File * * *"
e2e_keys F2
e2e_text "added"
e2e_wait_for "added"
kill -TERM "$(cat "$E2E_DIR/pid")"
e2e_wait_gone "VIRNO 5.00P4"
e2e_check_restored term
# The screen is restored before the editor has finished writing; wait for it to end.
e2e_wait_until "the editor to end" '! kill -0 "$(cat "$E2E_DIR/pid")" 2>/dev/null'
[ "$(head -n 1 "$E2E_DIR/notes.aus" 2>/dev/null)" = "added" ] || e2e_fail "typed text not in the autosave copy"
[ "$(cat "$E2E_DIR/notes.txt")" = "$(printf 'first line\nsecond line\nthird')" ] || e2e_fail "the file itself changed"
e2e_pass
