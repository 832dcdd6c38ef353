#!/usr/bin/env bash
# The terminal comes back as it was on every way out: SIGTERM and SIGHUP
# (after the program's own end-of-run work), a crash, an exception, and a
# suspend with Ctrl-Z-style stop and resume.
source "$(dirname "$0")/lib.sh"
DEMO=${VIRNO_BUILD:?}/tests/console_demo

e2e_start console_restore
e2e_save_modes

start_demo() {
    rm -f "$E2E_DIR/pid" "$E2E_DIR/done"
    e2e_run "DEMO_PID_FILE=pid DEMO_DONE_FILE=done $DEMO"
    e2e_wait_for "console demo"
    e2e_wait_file "$E2E_DIR/pid"
}

for sig in TERM HUP; do
    start_demo
    kill -"$sig" "$(cat "$E2E_DIR/pid")"
    e2e_wait_file "$E2E_DIR/done"
    expected="terminated $(kill -l "$sig")"
    [ "$(cat "$E2E_DIR/done")" = "$expected" ] || e2e_fail "end-of-run work saw '$(cat "$E2E_DIR/done")'"
    e2e_wait_gone "console demo"
    e2e_check_restored "$sig"
done

# A crash: the terminal is restored first, then the signal does its work.
start_demo
e2e_keys c
e2e_wait_gone "console demo"
e2e_check_restored abort

# An exception out of the program's loop unwinds through the console.
start_demo
e2e_keys x
e2e_wait_for "console_demo: demo failure"
e2e_check_restored exception

# Suspend: the shell's screen and modes while stopped, the demo redrawn after fg.
start_demo
e2e_keys z
e2e_wait_gone "console demo"
e2e_check_restored stopped
e2e_run "fg"
e2e_wait_for "repaints 1"
e2e_expect_screen "console demo"
e2e_keys F5
e2e_wait_for "key f5"
e2e_keys q
e2e_check_restored resumed
e2e_pass
