#!/usr/bin/env bash
# HELP from the editor in a real terminal: F1 and `help locate` start the help
# viewer on the editor's terminal, and when it ends the editor's screen is drawn
# again as it was.
source "$(dirname "$0")/lib.sh"
EDITOR=${VIRNO_BUILD:?}/virno
[ -x "$VIRNO_BUILD/vhelp" ] || { echo "FAIL: no $VIRNO_BUILD/vhelp"; exit 1; }
export LC_ALL=C.UTF-8

e2e_start editor_help
seq -f 'line %g' 1 40 > "$E2E_DIR/notes.txt"
e2e_run "$EDITOR notes.txt; echo EXIT=\$?"
e2e_wait_for "* * * Top of File * * *"
before=$(e2e_screen)

# Back in the editor: the same rows as before the viewer ran.
editor_again() {
    e2e_wait_for "* * * Top of File * * *"
    e2e_wait_until "the editor's screen as before ($1)" '[ "$(e2e_screen)" = "$before" ]'
}

e2e_keys F1
e2e_wait_for " File  Edit  View  SeeAlso  Help"
e2e_keys C-x
editor_again "F1"

e2e_text 'help locate'
e2e_keys Enter
e2e_wait_for "LOCATE - go to a target"
e2e_keys C-x
e2e_wait_for "* * * Top of File * * *"
e2e_text 'qquit'
e2e_keys Enter
e2e_wait_for "EXIT=0"
e2e_pass
