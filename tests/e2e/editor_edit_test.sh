#!/usr/bin/env bash
# Editing in a real terminal: a file is opened, PgDn and the cursor keys move
# through it, text is typed over and inserted, INPUT adds a line that is typed
# into, and FILE saves; the saved file is compared byte for byte.
source "$(dirname "$0")/lib.sh"
EDITOR=${VIRNO_BUILD:?}/virno

e2e_start editor_edit
seq -f 'line %g' 1 40 > "$E2E_DIR/notes.txt"
e2e_run "$EDITOR notes.txt; echo EXIT=\$?"
e2e_wait_for "* * * Top of File * * *"

# The screen row (from 0) showing a line that starts with TEXT.
row_of() { echo $(($(e2e_screen | grep -n -- "^$1" | head -1 | cut -d: -f1) - 1)); }
cursor_at() { e2e_wait_until "the cursor at $1" '[ "$(e2e_cursor)" = "'"$1"'" ]'; }

e2e_keys PageDown                 # a page on: line 21 becomes the current line
e2e_wait_for "Line=21"
e2e_keys Up Up Up                 # from the command line to the third row up, column 6
cursor_at "6,$(row_of 'line 30')"
e2e_text 'X'                      # typed over the "0"
e2e_wait_for "line 3X"
e2e_keys Left Left Left Left Left
cursor_at "2,$(row_of 'line 3X')"
e2e_keys IC                       # insert mode on
e2e_text 'zz'
e2e_wait_for "lizzne 3X"
e2e_keys Down                     # the next row, the same column
cursor_at "4,$(row_of 'line 31')"
e2e_keys IC                       # insert mode off again
e2e_text '_'
e2e_wait_for "line_31"

e2e_keys F10                      # to the command line: the lines are written back
e2e_text 'input'                  # a new line after the current one, cursor on it
e2e_keys Enter
e2e_wait_for "Size=41"
e2e_text 'new text'
e2e_wait_for "new text"
cursor_at "8,$(row_of 'new text')"
e2e_keys F10
e2e_text 'file'
e2e_keys Enter
e2e_wait_for "EXIT=0"

{ seq -f 'line %g' 1 21; echo 'new text'; seq -f 'line %g' 22 29; echo 'lizzne 3X'; echo 'line_31'
  seq -f 'line %g' 32 40; } > "$E2E_DIR/expected.txt"
cmp "$E2E_DIR/expected.txt" "$E2E_DIR/notes.txt" || e2e_fail "saved file differs: $(diff "$E2E_DIR/expected.txt" "$E2E_DIR/notes.txt")"
e2e_pass
