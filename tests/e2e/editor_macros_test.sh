#!/usr/bin/env bash
# Macros in a real terminal: a library in the user's macro folder defines F5
# with a text of several lines, and pressing F5 runs it on the line under the
# cursor; PULL waits for a line typed on the command line; Ctrl-C stops a
# macro's endless loop with its numbered error; FILE saves, compared byte for
# byte.
source "$(dirname "$0")/lib.sh"
EDITOR=${VIRNO_BUILD:?}/virno

e2e_start editor_macros
printf 'alpha\nbeta\ngamma\n' > "$E2E_DIR/notes.txt"
# HOME is the test's folder, so this is the user's macro folder.
mkdir -p "$E2E_DIR/.config/virno"
cat > "$E2E_DIR/.config/virno/keys.vml" <<'VML'
* F5 upper-cases the line under the cursor and goes down one line
:f5
if command() then exit
'extract /field/'
'replace' translate(field.1)
'cursor down'
:ask
say 'Word?'
pull w
'input' w
:spin
do forever
end
VML
e2e_run "$EDITOR notes.txt; echo EXIT=\$?"
e2e_wait_for "* * * Top of File * * *"

row() { e2e_screen | sed -n "$(($1 + 1))p"; }
cursor_at() { e2e_wait_until "the cursor at $1" '[ "$(e2e_cursor)" = "'"$1"'" ]'; }
row_is() { e2e_wait_until "row $1 to show '$2'" '[ "$(row '"$1"')" = "'"$2"'" ]'; }
run_command() { e2e_keys Home; cursor_at 6,23; e2e_text "$1"; e2e_keys Enter; }

run_command 'define keys.vml'
e2e_keys Down Down               # Top of File row, then alpha's
cursor_at 6,12
e2e_keys F5
row_is 12 'ALPHA'
e2e_keys F5                      # the cursor went down: beta now
row_is 13 'BETA'
run_command 'define f5'
e2e_wait_for "'extract /field/'"

# PULL: the prompt, then a word typed on the command line; INPUT adds it
# after the current line, the Top of File.
run_command 'ask'
e2e_wait_for 'Word?'
cursor_at 6,23
e2e_text 'typed'
e2e_keys Enter
e2e_wait_for 'TYPED'

# Ctrl-C while the macro loops is a break.
run_command 'spin'
sleep 0.5
e2e_keys C-c
e2e_wait_for 'Macro "spin" line '
e2e_wait_for 'Error 113: Macro interrupted by Ctrl-Break'

run_command 'file'
e2e_wait_for "EXIT=0"
printf 'TYPED\nALPHA\nBETA\ngamma\n' > "$E2E_DIR/expected.txt"
cmp "$E2E_DIR/expected.txt" "$E2E_DIR/notes.txt" ||
    e2e_fail "saved file differs: $(diff "$E2E_DIR/expected.txt" "$E2E_DIR/notes.txt")"
e2e_pass
