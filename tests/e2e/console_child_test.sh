#!/usr/bin/env bash
# A child program through the service layer: the shell gets the terminal in
# its own modes on the shell's screen, "Press any key to continue" after a
# DOS command, and the editor's screen comes back redrawn.
source "$(dirname "$0")/lib.sh"
DEMO=${VIRNO_BUILD:?}/tests/console_demo

e2e_start console_child
e2e_save_modes
e2e_run "SHELL=/bin/sh $DEMO"
e2e_wait_for "console demo"

e2e_keys d
e2e_wait_for "Press any key to continue"
e2e_expect_screen CHILD-RAN
e2e_expect_screen READY   # the shell's own screen, not the demo's
cmp -s "$E2E_DIR/before.txt" "$E2E_DIR/child.txt" || e2e_fail "the child ran in other terminal modes: $(diff "$E2E_DIR/before.txt" "$E2E_DIR/child.txt")"
e2e_keys Space
e2e_wait_for "child error 0 status 0"
e2e_expect_screen "console demo"
e2e_expect_no_screen "Press any key"

# DOSNOWAIT: straight back, no pause.
rm -f "$E2E_DIR/child.txt"
e2e_keys F5
e2e_wait_for "key f5"
e2e_keys n
e2e_wait_for "child error 0 status 0"
[ -s "$E2E_DIR/child.txt" ] || e2e_fail "DOSNOWAIT did not run its command"
e2e_keys F6
e2e_wait_for "key f6"   # input is read again after the child

e2e_keys q
e2e_wait_gone "console demo"
e2e_run "stty -a > after.txt; cmp -s before.txt after.txt && echo SAME-MODES"
e2e_wait_for SAME-MODES
e2e_pass
