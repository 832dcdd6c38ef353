#!/usr/bin/env bash
# The help viewer's refusals on a real terminal: no database anywhere, a database
# that is empty or not a help file, and a terminal narrower than 80 columns. Each
# shows its numbered error, ends cleanly with its exit code, and the terminal
# comes back as it was.
source "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8

e2e_start vhelp_errors
# A copy of the program with no database beside it, and a PATH without one.
mkdir -p "$E2E_DIR/bin" "$E2E_DIR/work"
cp "${VIRNO_BUILD:?}/vhelp" "$E2E_DIR/bin/vhelp"
VHELP=$E2E_DIR/bin/vhelp
e2e_save_modes
# The terminal's modes as they were before (e2e_save_modes), on a line of its own
# that the typed command line cannot be taken for.
modes_back() {
    e2e_run 'clear; echo "MODES: $(stty -a | cmp -s - before.txt && echo same || echo changed)"'
    e2e_wait_until "the modes compared ($1)" 'e2e_screen | grep -Eq "^MODES: (same|changed)$"'
    e2e_screen | grep -q "^MODES: same$" || e2e_fail "the terminal modes changed ($1)"
}

run_vhelp() { e2e_run "(cd '$E2E_DIR/work' && PATH=/usr/bin:/bin VHELP= '$VHELP' change); echo EXIT=\$?"; }

for kind in missing empty text; do
    rm -f "$E2E_DIR/work/VREF50.HLP"
    case $kind in
        empty) : > "$E2E_DIR/work/VREF50.HLP" ;;
        text) printf 'not a help file\n' > "$E2E_DIR/work/VREF50.HLP" ;;
    esac
    run_vhelp
    e2e_wait_for "VHELP Error 7"
    e2e_expect_screen "Help file not found:"
    e2e_expect_screen '"VREF50.HLP"'
    e2e_expect_screen "[  OK  ]"
    e2e_keys Enter
    e2e_wait_for "EXIT=0"
    modes_back "$kind"
done

# A database found along VHELP, with the topic unknown: OK or Cancel.
mkdir -p "$E2E_DIR/db"
cp "$VIRNO_BUILD/VREF50.HLP" "$E2E_DIR/db/"
e2e_run "VHELP='$E2E_DIR/db' '$VHELP' no such topic; echo EXIT=\$?"
e2e_wait_for "VHELP Error 1"
e2e_expect_screen '"no such topic"'
e2e_expect_screen "[Cancel]"
e2e_keys Tab
e2e_keys Enter
e2e_wait_for "EXIT=0"
modes_back unknown

# 40 columns: the message on the terminal, one key, exit code 99. The modes are
# compared without the size (stty -g), which the narrow terminal changes.
e2e_resize 40 25
e2e_run "stty -g > before-narrow.txt; clear; '$VHELP' change; echo EXIT=\$?"
e2e_wait_for "Press any key..."
# The message is longer than the terminal is wide: its wrapped lines joined.
_tmux capture-pane -t e2e -p -J | grep -qF "VHELP Error: VHELP requires at least an 80 column display" ||
    e2e_fail "no refusal message"
e2e_keys x
e2e_wait_for "EXIT=99"
# (The answer is a line of its own, which the typed command line is not.)
e2e_run 'echo "MODES: $(stty -g | cmp -s - before-narrow.txt && echo same || echo changed)"'
e2e_wait_until "the modes compared" 'e2e_screen | grep -Eq "^MODES: (same|changed)$"'
e2e_screen | grep -q "^MODES: same$" || e2e_fail "the terminal modes changed"
e2e_pass
