#!/usr/bin/env bash
# The console in a real terminal: drawing, decoded keys, mouse, cursor,
# colours, resize, and the terminal as it was after a normal end.
source "$(dirname "$0")/lib.sh"
DEMO=${VIRNO_BUILD:?}/tests/console_demo

e2e_start console_keys
e2e_save_modes
e2e_run "$DEMO"
e2e_wait_for "console demo"
# Drawn on the alternate screen, box bytes as their glyphs.
e2e_wait_grid "$(dirname "$0")/expected/console_demo_start.txt"

# tmux key name, then the key name the decoder must report.
cases=(
    "C-Up:c-curu" "F5:f5" "S-F1:s-f1" "C-F2:c-f2" "M-x:a-x" "Home:home" "End:end"
    "C-Home:c-home" "PageDown:pgdn" "BTab:s-tab" "DC:del" "IC:ins" "C-a:c-a" "Enter:enter"
    "Escape:esc" "BSpace:bksp" "KP*:star" "KP-:minus" "KP+:plus" "KP/:slash" "KPEnter:numenter"
    "M-F10:a-f10" "F12:f12" "C-Enter:c-enter" "C-1:1 scan 02 char 31 shift 0104" "C-S-a:c-a scan 1E char 01 shift 0106"
)
for case in "${cases[@]}"; do
    key=${case%%:*} name=${case#*:}
    [[ $name == *" "* ]] || name="$name scan"
    e2e_keys "$key"
    e2e_wait_for "key $name"
done

e2e_keys KP7
e2e_wait_for "key s-home scan 47 char 37"   # a keypad digit with Num Lock

# Mouse reports as a terminal sends them: press, drag, release, a double
# click, the wheel.
mouse_cases=(
    $'\e[<0;12;4M:mouse down 1 at 3,11'
    $'\e[<32;14;5M:mouse move 1 at 4,13'
    $'\e[<0;14;5m:mouse up 1 at 4,13'
    $'\e[<2;3;3M\e[<2;3;3m\e[<2;3;3M:mouse double 2 at 2,2'
    $'\e[<65;3;3M:mouse wheel_down 0 at 2,2'
)
for case in "${mouse_cases[@]}"; do
    e2e_text "${case%%:*}"
    e2e_wait_for "${case#*:}"
done

# Bracketed paste: text, never keys that run anything.
_tmux set-buffer -b e2e "qxy"   # q and x would end the demo if typed
_tmux paste-buffer -p -b e2e -t e2e
e2e_wait_for "key y scan 15 char 79 shift 0000 pasted"

[ "$(e2e_cursor)" = "10,5" ] || e2e_fail "cursor at $(e2e_cursor), want 10,5"
# Attribute 0x4F: bright white on PC red, which is ANSI red (41).
attrs=$(e2e_screen_attrs | grep colours)
[[ $attrs == *$'\e[97m\e[41mcolours'* || $attrs == *$'\e[97;41mcolours'* ]] ||
    e2e_fail "colours not bright white on red: $(cat -v <<<"$attrs")"

e2e_resize 100 30
e2e_wait_for "size 30x100"

e2e_keys q
e2e_wait_for READY
e2e_run "stty -a > after.txt; cmp before.txt after.txt && echo SAME-MODES"
e2e_wait_for SAME-MODES
e2e_pass
