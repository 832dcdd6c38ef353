#!/usr/bin/env bash
# The help viewer on a real terminal: vhelp change opens the CHANGE topic; a cross
# reference followed with the keyboard and with mouse clicks, then back; each menu
# opened with the keyboard and with the mouse; a resize re-lays the screen; Esc at
# the first topic asks to exit; the terminal comes back after the exit and after
# SIGTERM.
source "$(dirname "$0")/lib.sh"
VHELP=${VIRNO_BUILD:?}/vhelp
[ -f "$VIRNO_BUILD/VREF50.HLP" ] || { echo "FAIL: no $VIRNO_BUILD/VREF50.HLP"; exit 1; }

e2e_start vhelp_screen
e2e_save_modes
# The terminal's modes as they were before (e2e_save_modes), on a line of its own
# that the typed command line cannot be taken for.
modes_back() {
    e2e_run 'clear; echo "MODES: $(stty -a | cmp -s - before.txt && echo same || echo changed)"'
    e2e_wait_until "the modes compared ($1)" 'e2e_screen | grep -Eq "^MODES: (same|changed)$"'
    e2e_screen | grep -q "^MODES: same$" || e2e_fail "the terminal modes changed ($1)"
}

# Columns are characters: the frame's box glyphs take several bytes each.
export LC_ALL=C.UTF-8
row() { e2e_screen | sed -n "$1p"; }
# at ROW COLUMN LENGTH: the text of a row from a column, both counted from 1.
at() { local r; r=$(row "$1"); printf '%s' "${r:$(($2 - 1)):$3}"; }
# An SGR mouse report: button (0 left, 2 right), column and row counted from 1.
click() { e2e_text $'\e'"[<$1;$2;$3M"; e2e_text $'\e'"[<$1;$2;$3m"; }

e2e_run "$VHELP change; echo EXIT=\$?"
e2e_wait_for "CHANGE - change one string into another"
[ "$(at 1 1 33)" = " File  Edit  View  SeeAlso  Help" ] || e2e_fail "menu bar: '$(row 1)'"
[ "$(at 24 57 20)" = "[Ctrl-X, Exit VHELP]" ] || e2e_fail "exit button not at column 57"
[ "$(at 25 1 5)" = "====>" ] || e2e_fail "no command line on the last row"
[ "$(e2e_cursor)" = "6,24" ] || e2e_fail "cursor at $(e2e_cursor), not in the command field"

# A cross reference with the keyboard: Tab goes to the first one (SET ZONE, below the
# window, brought into view), Enter follows it, Esc comes back.
e2e_keys Tab
e2e_wait_until "the first hotspot in view" 'e2e_screen | grep -q "searched (set zone)"'
e2e_keys Enter
e2e_wait_for "SET ZONE"
e2e_wait_for "[Esc, Backup]"
e2e_keys Escape
e2e_wait_for "CHANGE - change one string into another"

# With the mouse: the first click highlights the cross reference, the second follows it.
e2e_text ":24"
e2e_keys Enter
e2e_wait_until "the window moved" 'row 3 | grep -q "c/cat/dog/ "'
line=$(e2e_screen | grep -n "set arbchar lets" | head -1 | cut -d: -f1)
text=$(row "$line")
before=${text%%set arbchar*}
col=$((${#before} + 1))
# Highlighted: black on white (SGR 47 just before the text), underline colour before.
e2e_screen_attrs | sed -n "${line}p" | grep -qF "47mset arbchar" && e2e_fail "highlighted before the click"
click 0 "$((col + 2))" "$line"
e2e_wait_until "the highlight" 'e2e_screen_attrs | sed -n "${line}p" | grep -qF "47mset arbchar"'
click 0 "$((col + 2))" "$line"
e2e_wait_for "SET ARBCHAR"
e2e_keys Escape
e2e_wait_for "CHANGE - change one string into another"
# The right button follows at once.
click 2 "$((col + 2))" "$line"
e2e_wait_for "SET ARBCHAR"
e2e_keys Escape
e2e_wait_for "CHANGE - change one string into another"

# Each menu with the keyboard and with the mouse (a click on its title); Esc closes it.
menus=("M-f|2|Print Current Screen" "M-e|8|Locate String within Topic" "M-v|14|Topic Search..."
       "M-s|20|schange" "M-h|29|About VHELP...")
for m in "${menus[@]}"; do
    IFS='|' read -r key col item <<<"$m"
    e2e_keys "$key"
    e2e_wait_for "$item"
    e2e_keys Escape
    e2e_wait_gone "$item"
    click 0 "$col" 1
    e2e_wait_for "$item"
    e2e_keys Escape
    e2e_wait_gone "$item"
done

# A larger terminal: the buttons, the command line and the scroll bar move.
e2e_resize 100 30
e2e_wait_until "the exit button at column 77" '[ "$(at 29 77 20)" = "[Ctrl-X, Exit VHELP]" ]'
[ "$(at 30 1 5)" = "====>" ] || e2e_fail "command line not on row 30 after the resize"
[ "$(at 28 100 1)" = "↓" ] || e2e_fail "no down arrow at the bottom of the scroll bar: '$(row 28)'"
e2e_resize 80 25
e2e_wait_until "the exit button at column 57" '[ "$(at 24 57 20)" = "[Ctrl-X, Exit VHELP]" ]'

# Esc with nothing to back up to asks; n keeps the viewer, y ends it.
e2e_keys Escape
e2e_wait_for "Do you want to exit VHELP?"
e2e_keys n
e2e_wait_gone "Do you want to exit VHELP?"
e2e_keys Escape
e2e_wait_for "Do you want to exit VHELP?"
e2e_keys y
e2e_wait_for "EXIT=0"
modes_back quit

# SIGTERM: the terminal comes back too.
e2e_run "sh -c 'echo \$\$ > pid; exec $VHELP change'"
e2e_wait_for "CHANGE - change one string into another"
kill -TERM "$(cat "$E2E_DIR/pid")"
e2e_wait_gone "CHANGE - change one string into another"
e2e_wait_until "vhelp to end" '! kill -0 "$(cat "$E2E_DIR/pid")" 2>/dev/null'
modes_back term
e2e_pass
