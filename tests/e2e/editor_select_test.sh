#!/usr/bin/env bash
# Selecting lines in a real terminal: ALL hides the lines that do not match and shows a
# shadow line for each run of them (none with SHADOW OFF), TAG draws the tagged lines in
# the highlight colour, and HEXTYPE writes the codes of the current line in the message
# lines.
source "$(dirname "$0")/lib.sh"
EDITOR=${VIRNO_BUILD:?}/virno

e2e_start editor_select
printf 'ax\nb\ncx\nd\ne\nfx\n' > "$E2E_DIR/notes.txt"
e2e_run "$EDITOR notes.txt; echo EXIT=\$?"
e2e_wait_for "* * * Top of File * * *"

# The rows from the Top of File line (row 10, above line 1 on the current-line row)
# down, as text; the blank rows after them drop out.
rows() { e2e_screen | sed -n '11,18p'; }
expect_rows() {
    _E2E_ROWS=$1
    e2e_wait_until "the rows: $1" '[ "$(rows)" = "$_E2E_ROWS" ]'
}

e2e_run "all /x/"
shadow() { printf -- '-%.0s' $(seq 1 "$1"); printf ' %s line(s) not displayed ' "$2"; printf -- '-%.0s' $(seq 1 "$3"); }
expect_rows "* * * Top of File * * *
ax
$(shadow 27 1 28)
cx
$(shadow 27 2 28)
fx
* * * End of File * * *"
e2e_wait_until "Line=1 on the id line" 'e2e_screen | head -1 | grep -qE " Line=1 +Col="'
e2e_run "set shadow off"
expect_rows "* * * Top of File * * *
ax
cx
fx
* * * End of File * * *"
e2e_run "all"
expect_rows "* * * Top of File * * *
ax
b
cx
d
e
fx
* * * End of File * * *"

# TAG: the tagged lines in the highlight colour (its background cyan, 46), the others
# on the file area's blue (44). The escapes of a row are only the changes from the row
# before it. Lines 3 and 6 are on rows 13 and 16 (counted from 0).
e2e_run "tag /x/"
attrs() { e2e_screen_attrs | sed -n "$(($1 + 1))p" | grep -o $'\e\\[[0-9;]*m' | tr -d '\n'; }
e2e_wait_until "the tagged rows drawn" '[[ "$(attrs 13)" == *46m* && "$(attrs 16)" == *46m* ]]'
[[ "$(attrs 14)" == *44m* ]] || e2e_fail "line 4 is drawn as tagged: $(attrs 14 | cat -v)"
[[ "$(attrs 15)" != *46m* ]] || e2e_fail "line 5 is drawn as tagged: $(attrs 15 | cat -v)"
e2e_run "tag"
e2e_wait_until "the tags cleared" '[[ "$(attrs 13)" != *46m* && "$(attrs 16)" != *46m* ]]'

# HEXTYPE with room for its seven lines: hundreds, tens and units of each code, a
# blank line, the two hexadecimal digits, and the characters.
e2e_run "set msgline on 2 8"
e2e_run ":3"
e2e_run "hextype"
e2e_wait_until "the codes in the message lines" '[ "$(e2e_screen | sed -n 2,8p)" = "$(printf "01\n92\n90\n\n67\n38\ncx")" ]'
e2e_run ":0"
e2e_run "hextype"
e2e_run "query lastrc"
e2e_wait_for "lastrc 1"

e2e_run "qquit"
e2e_wait_for "EXIT=0"
e2e_pass
