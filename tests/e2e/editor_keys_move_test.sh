#!/usr/bin/env bash
# Moving with the real keys in a real terminal: PgDn and PgUp page the window
# (the last row's line comes to the top), stop at the ends of the file, and the
# cursor keys step the cursor over rows and columns, scrolling the window at
# its top and bottom rows and shifting the text at its right edge.
source "$(dirname "$0")/lib.sh"
EDITOR=${VIRNO_BUILD:?}/virno

e2e_start editor_keys_move
seq -f 'line %g' 1 60 > "$E2E_DIR/notes.txt"
e2e_run "$EDITOR notes.txt; echo EXIT=\$?"
e2e_wait_for "* * * Top of File * * *"

# The 80x25 window: id line on row 0, file rows 1-22 (the current-line row is
# 11), the command line on row 23 with its text from column 6.
row() { e2e_screen | sed -n "$(($1 + 1))p"; }
id_line() { row 0; }
cursor_at() { e2e_wait_until "the cursor at $1" '[ "$(e2e_cursor)" = "'"$1"'" ]'; }
# rows_show "ROW=TEXT" ...: waits until every ROW shows exactly TEXT.
rows_hold() {
    local spec
    for spec in "$@"; do [ "$(row "${spec%%=*}")" = "${spec#*=}" ] || return 1; done
}
rows_show() { _E2E_ROWS=("$@"); e2e_wait_until "rows $*" 'rows_hold "${_E2E_ROWS[@]}"'; }
# line_is N: the id line's Line= field.
line_is() { e2e_wait_until "Line=$1 on the id line" 'id_line | grep -qE " Line='"$1"' +Col="'; }
# After a key that must change nothing, a character typed on the command line
# shows that the key was handled; Backspace takes it away again.
settled() {
    e2e_text '#'
    e2e_wait_for '====> #'
    e2e_keys BSpace
    e2e_wait_gone '====> #'
}

cursor_at 6,23

# Paging, a table of PgDn and PgUp from the top: key, Line=, top row, current-line row, bottom row.
EOF_ROW='* * * End of File * * *'
TOF_ROW='* * * Top of File * * *'
while IFS='|' read -r key line top current bottom; do
    e2e_keys "$key"
    line_is "$line"
    rows_show "1=$top" "11=$current" "22=$bottom"
    cursor_at 6,23
done <<EOF
PageDown|21|line 11|line 21|line 32
PageDown|42|line 32|line 42|line 53
PageDown|61|line 51|$EOF_ROW|
PageUp|40|line 30|line 40|line 51
PageUp|19|line 9|line 19|line 30
PageUp|0||$TOF_ROW|line 11
EOF
# At the ends nothing moves.
e2e_keys PageUp
settled
line_is 0
rows_show "11=$TOF_ROW" "22=line 11"
e2e_keys C-PageDown             # the last line current, the cursor on it
rows_show "11=line 60" "12=$EOF_ROW"
e2e_keys Home
cursor_at 6,23
e2e_keys PageDown
line_is 61
e2e_keys PageDown
settled
line_is 61
rows_show "1=line 51" "11=$EOF_ROW"

# Cursor keys. Up from the command line reaches the last row that shows a
# line, in the same column; further Ups walk the rows.
e2e_keys PageUp PageUp          # line 19 current: rows 1-22 show lines 9-30
line_is 19
e2e_keys Up
cursor_at 6,22
line_is 30
e2e_keys Up Up Up
cursor_at 6,19
line_is 27
# Left and Right move along the row; the id line follows the column.
e2e_keys Left Left Left Left
cursor_at 2,19
e2e_wait_for "Line=27    Col=3 "
e2e_keys Right
cursor_at 3,19
# Up from the top row scrolls the window down under the cursor.
for _ in $(seq 18); do e2e_keys Up; done
cursor_at 3,1
rows_show "1=line 9" "11=line 19"
e2e_keys Up Up
cursor_at 3,1
rows_show "1=line 7" "11=line 17"
line_is 7
# Down from the bottom row scrolls the other way.
for _ in $(seq 21); do e2e_keys Down; done
cursor_at 3,22
line_is 28
e2e_keys Down
cursor_at 3,22
rows_show "1=line 8" "11=line 18" "22=line 29"
line_is 29
# More keys of the default definitions, one after the other: key, cursor, Line=.
# F12 goes back from the command line to the remembered place; Enter goes to
# the next row's left margin; Tab and Shift-Tab step between tab stops;
# Ctrl-Home goes to the top row; F5 makes the cursor's line current; End goes
# after the last non-blank.
while IFS='|' read -r key at line; do
    e2e_keys "$key"
    cursor_at "$at"
    line_is "$line"
done <<KEYS
Up|3,21|28
Home|6,23|18
F12|3,21|28
F12|6,23|18
F12|3,21|28
Enter|0,22|29
Tab|8,22|29
Tab|16,22|29
BTab|8,22|29
C-Home|0,1|8
F5|0,11|8
End|6,11|8
KEYS
rows_show "1=" "11=line 8" "22=line 19"
# Right past the last screen column shifts the text by half its width.
for _ in $(seq 73); do e2e_keys Right; done
cursor_at 79,11
e2e_wait_for "Col=80 "
e2e_keys Right
cursor_at 40,11
e2e_wait_for "Col=81 "
rows_show "11="               # "line 8" is shifted out of view
e2e_keys Left
cursor_at 39,11
e2e_wait_for "Col=80 "
# Home goes to the command line; Down from it goes to the first row that
# shows a line, here the Top of File.
e2e_keys Home
cursor_at 6,23
e2e_keys Down
cursor_at 6,3
line_is 0

e2e_keys Home
e2e_text 'qquit'
e2e_keys Enter
e2e_wait_for "EXIT=0"

# In a short file the cursor keys stop on the Top and End of File rows: the
# window does not scroll the lines away from under the cursor. (The key after
# the one that must do nothing shows, by where it lands, that nothing moved.)
printf 'a\nb\nc\n' > "$E2E_DIR/short.txt"
e2e_run "$EDITOR short.txt; echo SHORT=\$?"
e2e_wait_for "* * * Top of File * * *"
e2e_text 'next 2'
e2e_keys Enter
rows_show "9=$TOF_ROW" "11=b" "13=$EOF_ROW"
e2e_keys Up                     # the End of File row
cursor_at 6,13
e2e_keys Down Up
cursor_at 6,12
line_is 3
rows_show "9=$TOF_ROW" "11=b" "13=$EOF_ROW"
e2e_keys Up Up Up               # the Top of File row
cursor_at 6,9
e2e_keys Up Down
cursor_at 6,10
line_is 1
rows_show "9=$TOF_ROW" "11=b" "13=$EOF_ROW"
# Ctrl-PgUp with the cursor on a file row goes to the top: the Top of File
# becomes current and the cursor goes onto its row, not the line it was on.
e2e_keys C-PageUp
rows_show "11=$TOF_ROW" "12=a" "15=$EOF_ROW"
cursor_at 6,11
line_is 0
e2e_keys Home
e2e_text 'qquit'
e2e_keys Enter
e2e_wait_for "SHORT=0"
e2e_pass
