#!/usr/bin/env bash
# UTF-8 text in a real terminal: accented letters, CJK and an emoji show as
# themselves over the cells of their bytes; characters typed on the command
# line and in the file go in as their UTF-8 bytes, overtyping and Backspace
# take whole characters; with CHARSET CP437 the bytes show as code page 437
# glyphs and a typed é is the byte 0x82. The saved files are compared byte for
# byte.
source "$(dirname "$0")/lib.sh"
EDITOR=${VIRNO_BUILD:?}/virno

e2e_start editor_utf8
printf 'caf\xc3\xa9 na\xc3\xafve \xe2\x80\x93 \xe2\x80\x9cquotes\xe2\x80\x9d\n\xe4\xb8\xad\xe6\x96\x87 word\nemoji \xf0\x9f\x98\x80 end\n' \
    > "$E2E_DIR/notes.txt"
cp "$E2E_DIR/notes.txt" "$E2E_DIR/original.txt"
e2e_run "$EDITOR notes.txt; echo EXIT=\$?"
e2e_wait_for "* * * Top of File * * *"
# Each character in the first cell of its bytes, the others dim dots.
e2e_expect_screen "café· naï·ve –·· “··quotes”··"
e2e_expect_screen "中·文· word"
e2e_expect_screen "emoji 😀·· end"

e2e_text 'input café ü'          # typed on the command line
e2e_keys Enter
e2e_wait_for "café· ü·"
e2e_keys Home
e2e_text 'cursor file 2 4'
e2e_keys Enter
e2e_text 'e'                     # one byte over the two of é
e2e_wait_for "cafe naï·ve"
e2e_keys Home
e2e_text 'cursor file 3 4'       # on 文
e2e_keys Enter
e2e_keys BSpace                  # 中, all three bytes
e2e_wait_for "文· word"
e2e_keys Home
e2e_text 'file'
e2e_keys Enter
e2e_wait_for "EXIT=0"
printf 'caf\xc3\xa9 \xc3\xbc\ncafe na\xc3\xafve \xe2\x80\x93 \xe2\x80\x9cquotes\xe2\x80\x9d\n\xe6\x96\x87 word\nemoji \xf0\x9f\x98\x80 end\n' \
    > "$E2E_DIR/expected.txt"
cmp "$E2E_DIR/expected.txt" "$E2E_DIR/notes.txt" || e2e_fail "UTF8: saved file differs: $(od -c "$E2E_DIR/notes.txt" | head -8)"

# The same file with CHARSET CP437: every byte one glyph; é typed is 0x82.
cp "$E2E_DIR/original.txt" "$E2E_DIR/notes.txt"
e2e_run "clear; $EDITOR notes.txt '(charset' cp437; echo EXIT=\$?"
e2e_wait_for "caf├⌐ na├»ve ΓÇô ΓÇ£quotesΓÇ¥"
e2e_text 'input é'
e2e_keys Enter
e2e_wait_for "Size=4"
e2e_text 'file'
e2e_keys Enter
e2e_wait_for "EXIT=0"
{ printf '\x82\n'; cat "$E2E_DIR/original.txt"; } > "$E2E_DIR/expected.txt"
cmp "$E2E_DIR/expected.txt" "$E2E_DIR/notes.txt" || e2e_fail "CP437: saved file differs: $(od -c "$E2E_DIR/notes.txt" | head -4)"

# Random bytes (no CR LF pair, a line end) shown page by page in the terminal and
# filed without an edit: the same bytes. The status line is still where it was,
# so no byte reached the terminal as a control.
python3 -c "
import random
random.seed(13)
b = bytearray()
while len(b) < 40000:
    x = random.randrange(256)
    if x == 10 and b and b[-1] == 13: continue
    b.append(x)
open('$E2E_DIR/random.bin', 'wb').write(bytes(b) + b'\n')"
cp "$E2E_DIR/random.bin" "$E2E_DIR/random.orig"
for charset in utf8 cp437; do
    touch -d @0 "$E2E_DIR/random.bin"
    e2e_run "clear; $EDITOR notes.txt '(charset' $charset width '*'; echo EXIT=\$?"
    e2e_wait_for "* * * Top of File * * *"
    e2e_text 'set eolin lf'; e2e_keys Enter
    e2e_text 'set trailing on'; e2e_keys Enter
    e2e_text 'virno random.bin'; e2e_keys Enter
    e2e_wait_for "random.bin"
    for i in 1 2 3 4 5 6 7 8 9 10; do e2e_keys PageDown; done
    e2e_wait_for "* * * End of File * * *"
    [ "$(e2e_screen | tail -1 | cut -c1-6)" != "" ] || e2e_fail "$charset: the last row is gone"
    e2e_screen | grep -q "Linux" || e2e_fail "$charset: the status line was overwritten"
    e2e_text 'file'; e2e_keys Enter
    e2e_text 'qquit'; e2e_keys Enter
    e2e_wait_for "EXIT=0"
    [ "$(stat -c %Y "$E2E_DIR/random.bin")" != 0 ] || e2e_fail "$charset: random.bin was not written"
    cmp "$E2E_DIR/random.orig" "$E2E_DIR/random.bin" || e2e_fail "$charset: random bytes changed"
done
e2e_pass
