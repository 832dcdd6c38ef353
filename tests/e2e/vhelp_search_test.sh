#!/usr/bin/env bash
# The topic-string search of the help viewer over the real database: Ctrl+F and F5
# visit exactly the topics that hold the string, in file order, as the compiler's
# listing of the database (vhelpc -d) shows them; then round to the first again.
source "$(dirname "$0")/lib.sh"
VHELP=${VIRNO_BUILD:?}/vhelp
DB=$VIRNO_BUILD/VREF50.HLP
STRING=${VHELP_SEARCH_STRING:-ctrl-break}
export LC_ALL=C.UTF-8

e2e_start vhelp_search
"$VIRNO_BUILD/vhelpc" -d "$DB" > "$E2E_DIR/dump.txt" || e2e_fail "vhelpc -d failed"
# The titles (else the names) of the topics with the string in a shown line, in file
# order; control lines ("[x] ...") and cross references ("  -> ...") are not text,
# and pop-ups ([g]) are never searched.
python3 - "$E2E_DIR/dump.txt" "$STRING" > "$E2E_DIR/expected.txt" <<'PY'
import sys
topics, cur = [], None
for line in open(sys.argv[1], encoding='cp437'):
    line = line.rstrip('\n')
    if line.startswith('== topic '):
        cur = {'name': line.split('!', 1)[1], 'title': None, 'text': [], 'popup': False}
        topics.append(cur)
    elif len(line) >= 3 and line[0] == '[' and line[2] == ']':
        if line[1] == 'n': cur['title'] = line[4:].lstrip()
        if line[1] == 'g': cur['popup'] = True
    elif not line.startswith('  -> '):
        cur['text'].append(line.lower())
for t in topics:
    if not t['popup'] and any(sys.argv[2].lower() in l for l in t['text']):
        print(t['title'] or t['name'])
PY
[ -s "$E2E_DIR/expected.txt" ] || e2e_fail "no topic holds '$STRING'"

title() { e2e_screen | sed -n 2p | sed -E 's/^┌─*┬?//; s/─*┐$//; s/^ //; s/ $//'; }

e2e_run "$VHELP; echo EXIT=\$?"
e2e_wait_for "[Ctrl-X, Exit VHELP]"
e2e_keys C-f
e2e_wait_for "Enter a string to look for in the help database:"
e2e_text "$STRING"
e2e_keys Enter
e2e_wait_for "[F5, Continue search]"
first=$(title)
: > "$E2E_DIR/found.txt"
shown=$first
for _ in $(seq 1 50); do
    echo "$shown" >> "$E2E_DIR/found.txt"
    e2e_keys F5
    # Each F5 shows the next topic, or the first again once all have been seen.
    e2e_wait_until "the next topic" '[ "$(title)" != "$shown" ] || [ "$(wc -l < "$E2E_DIR/expected.txt")" = 1 ]'
    shown=$(title)
    [ "$shown" = "$first" ] && break
done
diff -u "$E2E_DIR/expected.txt" "$E2E_DIR/found.txt" || e2e_fail "the search found other topics than the listing"

# Esc ends the search: its push buttons go.
e2e_keys Escape
e2e_wait_gone "[F5, Continue search]"
e2e_expect_screen "[Esc, Backup]"
e2e_keys C-x
e2e_wait_for "EXIT=0"
e2e_pass
