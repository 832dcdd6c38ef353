#!/usr/bin/env bash
# Interactive trace in a real terminal: SET DEBUGGING opens the window below
# the file's, a key runs a macro under TRACE ?R, Enter steps from clause to
# clause at the "TRACE> " prompt, a clause typed there runs in the macro's
# variables, and the window's lines are read back from the screen.
source "$(dirname "$0")/lib.sh"
EDITOR=${VIRNO_BUILD:?}/virno

e2e_start editor_trace
printf 'one\ntwo\n' > "$E2E_DIR/notes.txt"
e2e_run "$EDITOR notes.txt \"(noprofile\"; echo EXIT=\$?"
e2e_wait_for "* * * Top of File * * *"

# The pane's rows first..last (from 0), one a line.
rows() { e2e_screen | sed -n "$(($1 + 1)),$(($2 + 1))p"; }

e2e_text 'set debugging on 10'
e2e_keys Enter
# Ten rows at the bottom: the status line moves up to row 14.
e2e_wait_until "the status line above the window" '[ "$(rows 14 14 | cut -c1-5)" = VIRNO ]'
e2e_text "define f5 trace ?r; a = 1; b = a + 1; 'msg from the macro' b"
e2e_keys Enter
e2e_keys F5
e2e_wait_for 'TRACE>'
e2e_wait_for 'Interactive trace - "TRACE OFF" to end debug, ENTER to continue'
# The cursor waits on the prompt, the window's last row.
e2e_wait_until "the cursor on the prompt" '[ "$(e2e_cursor)" = "7,24" ]'
e2e_keys Enter                      # the next clause
e2e_wait_for '*-* b = a + 1'
e2e_text "say 'typed, a is' a"
e2e_wait_for "TRACE> say 'typed, a is' a"
e2e_keys Enter
e2e_wait_for 'typed, a is 1'
e2e_text 'a = 5'                    # into the macro's variables
e2e_keys Enter Enter
e2e_wait_for ">>>   \"msg from the macro 2\""
e2e_keys Enter                      # the command runs; the macro ends
e2e_wait_for 'Exiting macro "f5"'
e2e_wait_for 'msg from the macro 2'

cat > "$E2E_DIR/expected-window.txt" <<'WINDOW'
    1 *-* a = 1
      >>>   "1"
Interactive trace - "TRACE OFF" to end debug, ENTER to continue
      *-* b = a + 1
      >>>   "2"
say 'typed, a is' a
typed, a is 1
a = 5
      *-* 'msg from the macro' b
      >>>   "msg from the macro 2"
Exiting macro "f5"
WINDOW
rows 15 24 > "$E2E_DIR/actual-window.txt"
tail -n 9 "$E2E_DIR/expected-window.txt" > "$E2E_DIR/expected-last.txt"
echo "" >> "$E2E_DIR/expected-last.txt"   # the prompt row, blank once the macro ended
diff -u "$E2E_DIR/expected-last.txt" "$E2E_DIR/actual-window.txt" || e2e_fail "the window's lines differ"

e2e_text 'set debugging off'
e2e_keys Enter
e2e_wait_gone 'Exiting macro'
e2e_wait_until "the status line back on the last row" '[ "$(rows 24 24 | cut -c1-5)" = VIRNO ]'
e2e_keys F3
e2e_wait_for "EXIT=0"
e2e_pass
