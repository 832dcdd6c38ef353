# A tmux harness for end-to-end tests: source it, then drive a program in a
# real terminal. Every test gets its own tmux server (socket), started with
# no configuration file and killed when the script ends, however it ends.
#
#   source "$VIRNO_SOURCE/tests/e2e/lib.sh"
#   e2e_start mytest               # 80x25 pane running a plain shell
#   e2e_run "$VIRNO_BUILD/virno notes.txt"
#   e2e_wait_for "Top of File"     # polls the pane, never a fixed sleep
#   e2e_keys C-Up F5 Enter         # tmux key names
#   e2e_text 'change /a/b/'        # literal text
#   e2e_screen / e2e_screen_attrs  # the pane as text, or with SGR escapes
#   e2e_cursor                     # "x,y" counted from 0
#   e2e_expect_grid FILE           # the whole pane against a text grid, one row a line
#   e2e_save_modes / e2e_check_restored LABEL   # the shell's modes kept, later found back
#   e2e_pass / e2e_fail "why"
#
# Waits give up after E2E_TIMEOUT seconds (default 10) and fail the test,
# printing the screen. Failing screens are kept in $E2E_DIR.

set -u

E2E_TIMEOUT=${E2E_TIMEOUT:-10}
E2E_SOCKET=""
E2E_DIR=""
E2E_FAILED=0

_e2e_cleanup() {
    if [ -n "$E2E_SOCKET" ]; then
        tmux -L "$E2E_SOCKET" kill-server 2>/dev/null || true
        # The server leaves its socket file behind.
        rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$E2E_SOCKET"
    fi
    if [ -n "$E2E_DIR" ] && [ "$E2E_FAILED" = 0 ]; then
        rm -rf "$E2E_DIR"
    fi
}
trap _e2e_cleanup EXIT
trap 'exit 130' INT TERM HUP

_tmux() { tmux -L "$E2E_SOCKET" "$@"; }

# e2e_start NAME [COLS ROWS]: a private server with one pane running bash in $E2E_DIR.
e2e_start() {
    local name=$1 cols=${2:-80} rows=${3:-25}
    E2E_SOCKET="virno-e2e-$name-$$"
    E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/virno-e2e-$name.XXXXXX")
    local shell_cmd="env -i PATH='$PATH' HOME='$E2E_DIR' LANG=C.UTF-8 TERM=tmux-256color PS1='$ ' bash --norc --noprofile -i"
    tmux -L "$E2E_SOCKET" -f /dev/null new-session -d -s e2e -c "$E2E_DIR" -x "$cols" -y "$rows" "$shell_cmd" \; \
        set -g extended-keys on \; set -g escape-time 0 \; set -g status off \; \
        set -g default-terminal tmux-256color || { echo "FAIL: tmux did not start"; exit 1; }
    e2e_wait_for '$'
}

# e2e_run COMMAND: types a command line into the pane's shell.
e2e_run() { _tmux send-keys -t e2e -l "$1" && _tmux send-keys -t e2e Enter; }

e2e_keys() { _tmux send-keys -t e2e "$@"; }
e2e_text() { _tmux send-keys -t e2e -l "$1"; }
e2e_screen() { _tmux capture-pane -t e2e -p; }
e2e_screen_attrs() { _tmux capture-pane -t e2e -p -e; }
e2e_cursor() { _tmux display -t e2e -p '#{cursor_x},#{cursor_y}'; }
e2e_resize() { _tmux resize-window -t e2e -x "$1" -y "$2"; }
# The pid of the program in the foreground of the pane (or the shell).
e2e_pane_pid() { _tmux display -t e2e -p '#{pane_pid}'; }

e2e_fail() {
    E2E_FAILED=1
    echo "FAIL: $*"
    echo "---- screen ----"
    e2e_screen | tee "$E2E_DIR/failed-screen.txt"
    echo "---- kept in $E2E_DIR"
    exit 1
}

e2e_pass() { echo "PASS: ${1:-$(basename "$0")}"; exit 0; }

# e2e_wait_until DESCRIPTION SHELL-CONDITION: polls the condition.
e2e_wait_until() {
    local what=$1 condition=$2 deadline=$((SECONDS + E2E_TIMEOUT))
    while ! eval "$condition"; do
        if [ $SECONDS -ge $deadline ]; then e2e_fail "timed out waiting for $what"; fi
        sleep 0.05
    done
}

# e2e_wait_for TEXT: the pane shows TEXT (fixed string) somewhere.
e2e_wait_for() { _E2E_ARG=$1; e2e_wait_until "'$1'" 'e2e_screen | grep -qF -- "$_E2E_ARG"'; }
# e2e_wait_gone TEXT: the pane no longer shows TEXT.
e2e_wait_gone() { _E2E_ARG=$1; e2e_wait_until "'$1' to go" '! e2e_screen | grep -qF -- "$_E2E_ARG"'; }
# e2e_wait_file PATH: a file exists and is not empty.
e2e_wait_file() { _E2E_ARG=$1; e2e_wait_until "file $1" '[ -s "$_E2E_ARG" ]'; }

# e2e_save_modes: the shell's terminal modes kept in before.txt; the pane shows READY.
e2e_save_modes() { e2e_run "stty -a > before.txt; echo RE''ADY"; e2e_wait_until "READY" 'e2e_screen | grep -qx READY'; }
# e2e_wait_shell: the pane's shell is in the foreground again (the program ended
# or stopped). Keys typed before that may be dropped by the program's own exit.
e2e_wait_shell() {
    e2e_wait_until "the shell in the foreground" '[ "$(_tmux display -t e2e -p "#{pane_current_command}")" = bash ]'
}
# e2e_check_restored LABEL: the shell screen is back and the modes are as saved.
# The answer is spelt apart on the typed line, so only the output matches.
e2e_check_restored() {
    e2e_wait_shell
    e2e_run "clear; stty -a > after.txt; cmp -s before.txt after.txt && echo SA''ME-$1 || echo DIFF''ERENT-$1"
    _E2E_ARG=$1
    e2e_wait_until "the modes compared ($1)" 'e2e_screen | grep -qxE -- "(SAME|DIFFERENT)-$_E2E_ARG"'
    e2e_screen | grep -qx -- "SAME-$1" || e2e_fail "the terminal modes differ after $1"
}

# e2e_expect_screen TEXT: fails unless the pane shows TEXT now.
e2e_expect_screen() { e2e_screen | grep -qF -- "$1" || e2e_fail "screen lacks '$1'"; }
e2e_expect_no_screen() { ! e2e_screen | grep -qF -- "$1" || e2e_fail "screen still shows '$1'"; }

# e2e_expect_grid FILE: the pane, one row a line (tmux drops trailing blanks),
# must equal FILE. With E2E_UPDATE=1 the file is written from the pane
# instead: the snapshot helper for a new test. A mismatch keeps the actual
# screen beside the test's folder and prints the difference.
e2e_expect_grid() {
    local expected=$1
    e2e_screen > "$E2E_DIR/actual-grid.txt"
    if [ "${E2E_UPDATE:-0}" = 1 ]; then
        cp "$E2E_DIR/actual-grid.txt" "$expected"
        echo "wrote $expected"
        return 0
    fi
    if ! diff -u "$expected" "$E2E_DIR/actual-grid.txt" > "$E2E_DIR/grid.diff"; then
        cat "$E2E_DIR/grid.diff"
        e2e_fail "screen differs from $expected"
    fi
}

# e2e_wait_grid FILE: waits until the pane equals FILE.
e2e_wait_grid() {
    _E2E_ARG=$1
    if [ "${E2E_UPDATE:-0}" = 1 ]; then e2e_expect_grid "$1"; return; fi
    e2e_wait_until "the screen of $1" 'e2e_screen | cmp -s - "$_E2E_ARG"'
}
