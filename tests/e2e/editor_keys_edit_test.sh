#!/usr/bin/env bash
# Editing with the real keys in a real terminal: typing over text and past its
# end, Ins for insert mode, Backspace and Del, typing after PgDn goes to the
# line now under the cursor, INPUT from the command line (Home goes there) with
# and without text and in FULL input mode, and FILE; the saved file is
# compared byte for byte.
source "$(dirname "$0")/lib.sh"
EDITOR=${VIRNO_BUILD:?}/virno

e2e_start editor_keys_edit
{ printf 'alpha beta\ngamma\ndelta\n'; seq -f 'row %g' 4 40; } > "$E2E_DIR/notes.txt"
e2e_run "$EDITOR notes.txt; echo EXIT=\$?"
e2e_wait_for "* * * Top of File * * *"

# The 80x25 window: id line on row 0, file rows 1-22 (the current-line row is
# 11), the command line on row 23.
row() { e2e_screen | sed -n "$(($1 + 1))p"; }
cursor_at() { e2e_wait_until "the cursor at $1" '[ "$(e2e_cursor)" = "'"$1"'" ]'; }
row_is() { e2e_wait_until "row $1 to show '$2'" '[ "$(row '"$1"')" = "'"$2"'" ]'; }
run_command() { e2e_keys Home; cursor_at 6,23; e2e_text "$1"; e2e_keys Enter; }

e2e_keys Down                    # from the command line to the Top of File row
cursor_at 6,11
e2e_text 'Z'                     # not editable: refused, nothing changes
e2e_keys Down
cursor_at 6,12
# Overtype (the default): over the text, then past its end after blanks.
e2e_text 'X'
row_is 12 'alpha Xeta'
cursor_at 7,12
e2e_keys Right Right
e2e_text '!!'
row_is 12 'alpha Xet!!'
cursor_at 11,12
e2e_keys End Right Right Right   # End: after the last non-blank
cursor_at 14,12
e2e_text '#'
row_is 12 'alpha Xet!!   #'
# Insert mode: F7 goes to the first column, Ins turns insert on and off.
e2e_keys Down F7
cursor_at 0,13
e2e_keys IC
e2e_text '> '
row_is 13 '> gamma'
cursor_at 2,13
e2e_keys IC
e2e_text 'G'
row_is 13 '> Gamma'
# Backspace takes the character left of the cursor, Del the one under it.
e2e_keys Down
cursor_at 3,14
e2e_keys BSpace
row_is 14 'deta'
cursor_at 2,14
e2e_keys DC
row_is 14 'dea'
cursor_at 2,14

# After PgDn the cursor's row shows another line, and typing goes there.
e2e_keys PageDown
row_is 11 'row 21'
row_is 14 'row 24'
cursor_at 2,14
e2e_text 'W'
row_is 14 'roW 24'
e2e_wait_for "Line=24    Col=4 "
e2e_keys PageUp
row_is 11 '* * * Top of File * * *'
row_is 14 'dea'
# A cursor whose row shows no line after PgDn goes to the current-line row,
# here the End of File, where typing is refused.
e2e_keys PageDown PageDown
cursor_at 3,11
row_is 11 '* * * End of File * * *'
e2e_wait_for "Line=41    Col=4 "
e2e_text 'V'
# Keys defined to move the file and then type: the text goes to the line
# that the move brought under the cursor.
run_command "define f11 'forward';'text Q'"
run_command "define s-f11 'cursor down';'text W'"
e2e_keys PageUp PageUp
row_is 11 '* * * Top of File * * *'
e2e_keys Up                      # row 22: "row 11"
cursor_at 6,22
e2e_keys F11
row_is 22 'row 32Q'
cursor_at 7,22
e2e_keys S-F11                   # from the bottom row: the window scrolls a row
row_is 22 'row 33 W'
row_is 11 'row 22'
e2e_keys PageUp PageUp
row_is 11 '* * * Top of File * * *'

# INPUT without text (INPUTMODE OFF): a new line after the current one, the
# cursor on it at the left margin.
run_command 'input'
cursor_at 0,11
row_is 10 '* * * Top of File * * *'
e2e_text 'first'
row_is 11 'first'
# INPUT with text adds the line; the cursor stays on the command line.
run_command 'input added by command'
row_is 11 'added by command'
cursor_at 6,23
e2e_wait_for "Size=42 "

# FULL input mode at the end of the file: Enter goes on to the next input
# line; back on the command line the input lines never typed into are gone.
run_command 'set inputmode full'
run_command 'bottom'
row_is 11 'row 40'
run_command 'input'
cursor_at 0,11
row_is 12 ''
e2e_text 'one'
e2e_keys Enter
cursor_at 0,12
e2e_text 'two'
row_is 12 'two'
e2e_keys Home
cursor_at 6,23
e2e_wait_for "Size=44 "
row_is 13 '* * * End of File * * *'

run_command 'file'
e2e_wait_for "EXIT=0"

{ printf 'first\nadded by command\nalpha Xet!!   #\n> Gamma\ndea\n'; seq -f 'row %g' 4 23
  echo 'roW 24'; seq -f 'row %g' 25 31; echo 'row 32Q'; echo 'row 33 W'; seq -f 'row %g' 34 40
  printf 'one\ntwo\n'; } > "$E2E_DIR/expected.txt"
cmp "$E2E_DIR/expected.txt" "$E2E_DIR/notes.txt" ||
    e2e_fail "saved file differs: $(diff "$E2E_DIR/expected.txt" "$E2E_DIR/notes.txt")"
e2e_pass
