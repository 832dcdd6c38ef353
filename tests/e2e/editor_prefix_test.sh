#!/usr/bin/env bash
# Prefix commands typed beside lines in a real terminal: d3 and Enter deletes
# three lines, a lone dd waits in the pending colour (and on the id line) until
# its partner comes, cc ... cc with f copies, Home runs a pending d, and the
# saved file is as expected.
source "$(dirname "$0")/lib.sh"
EDITOR=${VIRNO_BUILD:?}/virno

e2e_start editor_prefix
seq -f 'line %g' 1 12 > "$E2E_DIR/notes.txt"
e2e_run "$EDITOR notes.txt; echo EXIT=\$?"
e2e_wait_for "* * * Top of File * * *"

row() { e2e_screen | sed -n "$(($1 + 1))p"; }
row_is() { e2e_wait_until "row $1 to show '$2'" '[ "$(row '"$1"')" = "'"$2"'" ]'; }
run_command() { e2e_keys Home; e2e_text "$1"; e2e_keys Enter; }
# The cursor to the prefix area of line $1: CURSOR FILE puts it on the line's
# text, five cells left is the start of the prefix area of that row.
to_prefix() {
    run_command "cursor file $1 1"
    # (column 6 is also where the command line's text starts, on row 23)
    e2e_wait_until "the cursor on the text of line $1" \
        'c=$(e2e_cursor); [ "${c%,*}" = 6 ] && [ "${c#*,}" != 23 ]'
    local y
    y=$(e2e_cursor | cut -d, -f2)
    for _ in 1 2 3 4 5; do e2e_keys Left; done
    e2e_wait_until "the cursor at 0,$y" '[ "$(e2e_cursor)" = "0,'"$y"'" ]'
}

run_command 'set prefix on'
row_is 14 '===== line 3'
to_prefix 3
e2e_text 'd3'
e2e_keys Enter
# Lines 3 to 5 are gone; the line after them is the current line.
row_is 11 '===== line 6'
row_is 10 '===== line 2'
row_is 12 '===== line 7'
e2e_wait_for "Size=9 "

# A lone dd waits, shown in the pending colour (bright white on blue).
to_prefix 5
e2e_text 'dd'
e2e_keys Enter
e2e_wait_for "'dd' Pending"
e2e_screen_attrs | grep -qF $'\e[97mdd   \e[96m line 8' ||
    e2e_fail "dd not in the pending colour: $(e2e_screen_attrs | grep -F 'line 8' | cat -v)"
# A line without a prefix command keeps the prefix colour.
e2e_screen_attrs | grep -F " line 7" | grep -qF $'\e[97m' && e2e_fail "line 7 shown as pending"
# Its partner two lines down deletes the block (line 8 to line 10).
to_prefix 7
e2e_text 'dd'
e2e_keys Enter
e2e_wait_gone "Pending"
e2e_wait_for "Size=6 "
row_is 11 '===== line 11'

# cc on line 1 and line 2, f on line 12: the two lines are copied after it.
to_prefix 1
e2e_text 'cc'
to_prefix 2
e2e_text 'cc'
to_prefix 6
e2e_text 'f'
e2e_keys Enter
e2e_wait_for "Size=8 "
# Home runs what is pending as it goes to the command line.
to_prefix 6
e2e_text 'd'
e2e_keys Home
e2e_wait_for "Size=7 "
e2e_wait_until "the cursor on the command line" '[ "$(e2e_cursor)" = "6,23" ]'
run_command 'file'
e2e_wait_for "EXIT=0"

printf 'line %s\n' 1 2 6 7 11 1 2 > "$E2E_DIR/expected.txt"
cmp "$E2E_DIR/expected.txt" "$E2E_DIR/notes.txt" ||
    e2e_fail "saved file differs: $(diff "$E2E_DIR/expected.txt" "$E2E_DIR/notes.txt")"
e2e_pass
