#!/usr/bin/env bash
# A directory listing in a real terminal: "virno dir" lists the folder, a-x on
# a file's line edits that file, a-x on a folder's line lists the folder, c-x
# lists the parent again; "dos echo hi" shows the shell's output with "Press
# any key to continue" and a key brings back the same screen.
source "$(dirname "$0")/lib.sh"
EDITOR=${VIRNO_BUILD:?}/virno

e2e_start editor_dir
mkdir -p "$E2E_DIR/work/sub folder"
printf 'ALPHA CONTENT\n' > "$E2E_DIR/work/alpha file.txt"
printf 'INNER\n' > "$E2E_DIR/work/sub folder/inner.txt"
e2e_run "cd work && $EDITOR dir; echo EXIT=\$?"
e2e_wait_for "* * * Top of File * * *"

# The 80x25 window: file rows 1-22 with the current line (Top of File) on
# row 11, the listing's lines below it in name order, the command line on 23.
row() { e2e_screen | sed -n "$(($1 + 1))p"; }
cursor_at() { e2e_wait_until "the cursor at $1" '[ "$(e2e_cursor)" = "'"$1"'" ]'; }
e2e_wait_until "the file's line on row 12" 'row 12 | grep -q "^/: alpha file  *\.txt  *14 "'
e2e_wait_until "the folder's line on row 13" 'row 13 | grep -q "^/: sub folder  *<dir> "'

# a-x on the file's line edits it.
e2e_keys Down Down
cursor_at 6,12
e2e_keys M-x
e2e_wait_for "ALPHA CONTENT"
e2e_expect_screen "alpha file.txt"
e2e_keys F3
e2e_wait_for "/: sub folder"

# a-x with the cursor on the command line takes the current line: the folder's
# line made current lists the folder; c-x on a line of it lists its parent.
e2e_keys Home
cursor_at 6,23
e2e_text ':2'
e2e_keys Enter
e2e_wait_until "the folder's line current" 'row 11 | grep -q "^/: sub folder"'
e2e_keys M-x
e2e_wait_until "the inner listing" 'row 12 | grep -q "^/: inner  *\.txt "'
e2e_expect_no_screen "alpha file"
cursor_at 6,23
e2e_keys Down Down
cursor_at 6,12
e2e_keys C-x
e2e_wait_until "the parent listing" 'row 12 | grep -q "^/: alpha file"'

# A name holding a double quote is refused, not passed on to a command.
printf 'Q\n' > "$E2E_DIR/work/say\"hi.txt"
e2e_keys Home
e2e_text "dir $E2E_DIR/work/say*"
e2e_keys Enter
e2e_wait_until "the quoted name's line" 'row 12 | grep -q "^/: say\"hi  *\.txt "'
e2e_keys Down Down
cursor_at 6,12
e2e_keys M-x
# (the refusal is an EMSG, which may not be built yet: either message will do)
e2e_wait_until "the refusal" 'row 1 | grep -qE "Invalid fileid: .*/work/say\"hi\.txt|EMSG is not yet available"'
e2e_expect_screen '/: say"hi'
e2e_expect_screen "Files=1 "
e2e_keys Home
e2e_text "dir $E2E_DIR/work"
e2e_keys Enter
e2e_wait_until "the folder again" 'row 12 | grep -q "^/: alpha file"'

# DOS: the shell's output on the terminal's own screen, then the same screen.
files() { e2e_screen | sed -n '2,23p'; }
before=$(files)
e2e_keys Home
e2e_text 'dos echo hi-from-shell'
e2e_keys Enter
e2e_wait_for "Press any key to continue"
e2e_expect_screen "hi-from-shell"
e2e_keys Space
e2e_wait_until "the same screen back" '[ "$(files)" = "$before" ]'
e2e_expect_no_screen "Press any key"

e2e_text 'qquit'
e2e_keys Enter
e2e_wait_for "EXIT=0"
e2e_pass
