#!/usr/bin/env bash
# REXX macros in a real terminal: one that issues commands and reads the
# editor's variables and functions shows its SAY lines on the message line;
# Ctrl-C stops one in a loop that never calls back, the interpreter's message
# stays until a key and the whole screen is then redrawn; SIGTERM during such
# a loop still keeps the changes and puts the terminal back.
source "$(dirname "$0")/lib.sh"
EDITOR=${VIRNO_BUILD:?}/virno

e2e_start editor_rexx
printf 'alpha\nbeta\ngamma\n' > "$E2E_DIR/notes.txt"
cat > "$E2E_DIR/walk.vex" <<'REXX'
/* the walk of a REXX macro */
'top'
'extract /size/'
do size.1
  'down'
end
'locate /nothere/'
say 'size' size.1 'third' curline.3() 'rc' rc
REXX
printf '/* a loop */\ndo forever; end\n' > "$E2E_DIR/spin.vex"

e2e_save_modes
e2e_run "sh -c 'echo \$\$ > pid; exec $EDITOR notes.txt'; echo EXIT=\$?"
e2e_wait_for "* * * Top of File * * *"
e2e_text 'macro walk'
e2e_keys Enter
e2e_wait_for "size 3 third gamma rc 2"

# The editor's pid (this pane's, not another test's), and whether it is
# running (not waiting for a key).
editor_pid() { cat "$E2E_DIR/pid"; }
spinning() { [ "$(ps -o stat= -p "$(editor_pid)" 2>/dev/null | cut -c1)" = R ]; }

e2e_text 'macro spin'
e2e_keys Enter
e2e_wait_until "the loop to spin" spinning
e2e_keys C-c
e2e_wait_for "Press any key to continue"
e2e_keys x
e2e_wait_for 'Error in REXX macro "spin"'
e2e_expect_no_screen "+++"
e2e_expect_no_screen "Press any key"
e2e_expect_screen "gamma"

# SIGTERM while a REXX macro loops: the editor's own handler is in place.
e2e_text 'input delta'
e2e_keys Enter
e2e_wait_for "Size=4"
e2e_text 'macro spin'
e2e_keys Enter
e2e_wait_until "the loop to spin again" spinning
kill -TERM "$(editor_pid)" || e2e_fail "no editor to send SIGTERM to"
e2e_wait_for "EXIT="
e2e_wait_file "$E2E_DIR/notes.aus"
grep -qx delta "$E2E_DIR/notes.aus" || e2e_fail "the changes were not kept: $(cat "$E2E_DIR/notes.aus")"
e2e_check_restored rexx
e2e_pass
