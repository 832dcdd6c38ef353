#!/usr/bin/env bash
# SET PSCREEN on a terminal that keeps its own size (tmux ignores the
# window-manipulation request): the command fails with its message after
# asking, the windows keep the rows the terminal has, a width other than the
# terminal's is refused before asking, and quitting restores the terminal.
source "$(dirname "$0")/lib.sh"
EDITOR=${VIRNO_BUILD:?}/virno

e2e_start editor_pscreen
printf 'one\ntwo\n' > "$E2E_DIR/notes.txt"
e2e_save_modes
e2e_run "$EDITOR notes.txt"
e2e_wait_for "* * * Top of File * * *"
row() { e2e_screen | sed -n "$1p"; }

e2e_text "set pscreen 30"
e2e_keys Enter
e2e_wait_for "No font available to support mode"
[ "$(row 25 | cut -c1-12)" = "VIRNO 5.00P4" ] || e2e_fail "status line not on row 25 after the refused size"
[ "$(row 24 | cut -c1-5)" = "====>" ] || e2e_fail "command line not on row 24 after the refused size"

e2e_text "set pscreen 30 100"
e2e_keys Enter
e2e_wait_for "VIRNO cannot reset screen width"
e2e_text "query pscreen"
e2e_keys Enter
e2e_wait_for "pscreen 25 80"

e2e_keys F3
e2e_wait_gone "VIRNO 5.00P4"
e2e_check_restored quit
e2e_pass
