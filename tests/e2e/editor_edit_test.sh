#!/usr/bin/env bash
# Editing in a real terminal: a file is opened, the cursor goes to a line,
# text is typed over and inserted, INPUT adds a line that is typed into, and
# FILE saves; the saved file is compared byte for byte.
source "$(dirname "$0")/lib.sh"
EDITOR=${VIRNO_BUILD:?}/virno

e2e_start editor_edit
printf 'alpha\nbravo\ncharlie\ndelta\n' > "$E2E_DIR/notes.txt"
e2e_run "$EDITOR notes.txt; echo EXIT=\$?"
e2e_wait_for "* * * Top of File * * *"

e2e_text 'down2'                  # the current line goes to "bravo"
e2e_keys Enter
e2e_wait_for "Line=2"
e2e_keys S-F2 F7                  # cursor to the current-line row, column 1
e2e_text 'BR'                     # overtyped
e2e_wait_for "BRavo"
row_of() { e2e_screen | grep -n -- "^$1" | head -1 | cut -d: -f1; }
cursor_at() { e2e_wait_until "the cursor at $1" '[ "$(e2e_cursor)" = "'"$1"'" ]'; }
cursor_at "2,$(($(row_of BRavo) - 1))"
e2e_keys IC                       # insert mode on
e2e_text 'xx'
e2e_wait_for "BRxxavo"
cursor_at "4,$(($(row_of BRxxavo) - 1))"
e2e_keys F10                      # to the command line: the line is written back
e2e_text 'input'                  # a new line after the current one, cursor on it
e2e_keys Enter
e2e_wait_for "Size=5"
e2e_text 'new'
e2e_wait_for "Col=4"
cursor_at "3,$(($(row_of new) - 1))"
e2e_keys F10
e2e_text 'file'
e2e_keys Enter
e2e_wait_for "EXIT=0"

printf 'alpha\nBRxxavo\nnew\ncharlie\ndelta\n' > "$E2E_DIR/expected.txt"
cmp "$E2E_DIR/expected.txt" "$E2E_DIR/notes.txt" || e2e_fail "saved file differs: $(cat -A "$E2E_DIR/notes.txt")"
e2e_pass
