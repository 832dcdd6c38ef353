#!/usr/bin/env bash
# More messages than the message lines hold, in a real terminal: QUERY COLOR's
# 26 lines are written over the screen, 24 and "Press any key to continue",
# then the last two on a cleared screen with the prompt again; a key brings
# the windows back. Ctrl-C at the prompt ends the command that queues them.
source "$(dirname "$0")/lib.sh"
EDITOR=${VIRNO_BUILD:?}/virno

e2e_start editor_messages
seq 1 3 > "$E2E_DIR/f.txt"
e2e_run "$EDITOR f.txt; echo EXIT=\$?"
e2e_wait_for "* * * Top of File * * *"
row() { e2e_screen | sed -n "$(($1 + 1))p"; }

e2e_text "query color"
e2e_keys Enter
e2e_wait_for "Press any key to continue"
[ "$(row 0)" = "color alert white on red" ] || e2e_fail "first row: $(row 0)"
[ "$(row 23)" = "color tabline yellow on blue" ] || e2e_fail "row 23: $(row 23)"
[ "$(row 24)" = "Press any key to continue" ] || e2e_fail "prompt row: $(row 24)"
e2e_keys Space
e2e_wait_for "color tofeof"
[ "$(row 0)" = "color thighlight yellow on white" ] || e2e_fail "second screen: $(row 0)"
[ "$(row 2)" = "" ] || e2e_fail "the second screen is not cleared: $(row 2)"
[ "$(row 24)" = "Press any key to continue" ] || e2e_fail "second prompt: $(row 24)"
e2e_keys Space
e2e_wait_for "====>"
e2e_wait_for "* * * Top of File * * *"
e2e_expect_no_screen "Press any key"
e2e_expect_no_screen "color "

# Ctrl-C at the prompt while a key's macro queues more: the Break ends it, and
# its report waits for a key like any message written over the screen.
e2e_text "define f5 do i = 1 to 40; 'msg m'i; end"
e2e_keys Enter
e2e_keys F5
e2e_wait_for "Press any key to continue"
e2e_keys C-c
e2e_wait_for "MSG - Operation interrupted by Ctrl-Break"
e2e_expect_screen "Press any key to continue"
e2e_expect_no_screen "m30"
e2e_keys Space
e2e_wait_for "* * * Top of File * * *"

e2e_text "qquit"
e2e_keys Enter
e2e_wait_for "EXIT=0"
e2e_pass
