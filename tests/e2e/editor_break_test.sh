#!/usr/bin/env bash
# Ctrl-Break in a real terminal: a SIGINT while the editor waits spends itself
# and every key typed after it arrives; a Break while a key's macro runs (Ctrl-C
# typed, or a SIGINT) drops the keys typed ahead before it and keeps the ones
# after it.
source "$(dirname "$0")/lib.sh"
EDITOR=${VIRNO_BUILD:?}/virno

e2e_start editor_break
seq 1 9 > "$E2E_DIR/f.txt"
e2e_run "$EDITOR f.txt; echo EXIT=\$?"
e2e_wait_for "* * * Top of File * * *"
pid=$(pgrep -P "$(e2e_pane_pid)" -x virno)
[ -n "$pid" ] || e2e_fail "no editor process under the shell"
tty=$(tmux -L "$E2E_SOCKET" display -t e2e -p '#{pane_tty}')

id_line() { e2e_screen | sed -n 1p; }
# The editor has read every byte tmux wrote to the terminal.
input_taken() {
    python3 -c 'import fcntl, os, struct, sys, termios
fd = os.open(sys.argv[1], os.O_RDONLY | os.O_NONBLOCK | os.O_NOCTTY)
n = struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0\0\0\0"))[0]
sys.exit(0 if n == 0 else 1)' "$tty"
}

# Idle: the signal, and at once a command; no byte of it may go.
for round in 1 2 3 4 5 6; do
    if [ $((round % 2)) = 1 ]; then command=bottom; line=9; else command=top; line=0; fi
    kill -INT "$pid"
    e2e_text "$command"
    e2e_keys Enter
    e2e_wait_until "Line=$line after round $round" 'id_line | grep -q "Line=$line "'
    e2e_expect_no_screen "Error"
done

# Busy: F5 spins until a Break. What is typed while it spins is typed ahead.
e2e_text "define f5 'msg spinning'; 'refresh'; do forever; nop; end"
e2e_keys Enter
for how in ctrl-c sigint; do
    e2e_keys F5
    e2e_wait_for "spinning"
    e2e_text "input typed ahead"
    e2e_keys Enter
    e2e_wait_until "the typed-ahead keys read" input_taken
    if [ "$how" = ctrl-c ]; then e2e_keys C-c; else kill -INT "$pid"; fi
    e2e_wait_for "Error 113: Macro interrupted by Ctrl-Break"
    e2e_text "bottom"
    e2e_keys Enter
    e2e_wait_until "Line=9 after the $how break" 'id_line | grep -q "Line=9 "'
    id_line | grep -q "Size=9 " || e2e_fail "the keys typed before the $how break ran: $(id_line)"
    e2e_expect_no_screen "typed ahead"
done

e2e_text "qquit"
e2e_keys Enter
e2e_wait_for "EXIT=0"
e2e_pass
