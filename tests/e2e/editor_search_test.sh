#!/usr/bin/env bash
# Searching in a real terminal: CMATCH from its key (s-f3) moves the cursor to the
# matching bracket, and SCHANGE puts the cursor on each occurrence and answers F6
# (change), F5 (next) and Esc (leave), the changed file saved byte for byte.
source "$(dirname "$0")/lib.sh"
EDITOR=${VIRNO_BUILD:?}/virno

e2e_start editor_search
{ printf 'f(a(b)c)\na xa\n'; seq -f 'filler %g' 1 30; printf 'far a\n'; } > "$E2E_DIR/notes.txt"
e2e_run "$EDITOR notes.txt; echo EXIT=\$?"
e2e_wait_for "* * * Top of File * * *"
cursor_at() { e2e_wait_until "the cursor at $1" '[ "$(e2e_cursor)" = "'"$1"'" ]'; }

# Line 1 is on row 12 (the current-line row 11 shows the Top of File line); the
# text starts in column 0.
e2e_run "cursor file 1 2"
cursor_at 1,12
e2e_keys S-F3
cursor_at 7,12
e2e_keys Left Left S-F3
cursor_at 3,12

# SCHANGE from the command line: the cursor goes to each occurrence in turn (the
# first is in line 1).
e2e_keys Home
e2e_run ":1"
e2e_run "schange /a/b/"
e2e_wait_for "String found; F5 = next occurrence, F6 = change string, ESC = leave SCHANGE"
cursor_at 2,11
e2e_keys F5                     # line 2 is on the screen: the window stays
cursor_at 0,12
e2e_keys F6
e2e_wait_for "String changed; F5 = next occurrence, F6 = undo change, ESC = leave SCHANGE"
e2e_wait_for "b xa"
e2e_keys F5
cursor_at 3,12
e2e_keys F5                     # line 33 is not on the screen: it comes to the current-line row
cursor_at 1,11
e2e_wait_for "far a"
e2e_keys Escape
e2e_wait_for "1 occurrence(s) changed on 1 line(s)"
e2e_wait_until "Line=33 on the id line" 'e2e_screen | head -1 | grep -qE " Line=33 +Col="'
# The string asked about is in the thighlight colour (its background white, 47) even
# with THIGHLIGHT OFF; Esc leaves with nothing changed.
e2e_run "set thighlight off"
e2e_run ":1"
e2e_run "schange /filler 29/x/"
e2e_wait_for "String found; F5 = next occurrence"
e2e_wait_until "filler 29 highlighted" 'e2e_screen_attrs | grep -F "filler 29" | grep -qF "47m"'
e2e_keys Escape
e2e_wait_for "No lines changed"
e2e_run "file"
e2e_wait_for "EXIT=0"
expected=$({ printf 'f(a(b)c)\nb xa\n'; seq -f 'filler %g' 1 30; printf 'far a'; })
[ "$(cat "$E2E_DIR/notes.txt")" = "$expected" ] || e2e_fail "saved: $(cat "$E2E_DIR/notes.txt")"
e2e_pass
