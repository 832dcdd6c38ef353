#!/bin/bash
# FLOW over a large text: 10,000 lines of paragraphs refilled between margins
# keep every word, in order and whole, and every line stays within the margins;
# on paragraphs whose words fill every line exactly, the result is fmt's.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/../batch/lib.sh"

# Paragraphs of 1 to 12 lines of random words (1 to 14 letters, some with
# sentence punctuation), blank lines between them.
python3 - <<'PY'
import random
random.seed(7)
letters = "abcdefghijklmnopqrstuvwxyzABCDEFG"
lines = []
while len(lines) < 10000:
    for _ in range(random.randint(1, 12)):
        words = []
        for _ in range(random.randint(1, 14)):
            w = "".join(random.choice(letters) for _ in range(random.randint(1, 14)))
            words.append(w + random.choice(["", "", "", ".", ",", ":", "?"]))
        lines.append("  ".join(words) if random.random() < 0.1 else " ".join(words))
    lines.append("")
open("big.txt", "w").write("\n".join(lines[:10000]) + "\n")
PY
cp big.txt before.txt
printf 'margins 5 60 +2\nset format double\nflow *\nfile\n' | "$BIN" big.txt > out.txt 2>&1
# (A change this large may outgrow UNDO's memory, which says so; no error.)
grep -q 'Error' out.txt && fail "flow failed: $(cat out.txt)"

# The same words in the same order.
tr -s ' \n' '\n\n' < before.txt | grep -v '^$' > words.before
tr -s ' \n' '\n\n' < big.txt | grep -v '^$' > words.after
cmp -s words.before words.after || fail "the words changed: $(diff words.before words.after | head -5)"
# Within the margins: no line longer than 60; a line starts at column 5, or at
# column 7 as the first line of a paragraph; blank lines stay between paragraphs.
awk 'length($0) > 60 { print "long: " NR; exit 1 }
     $0 != "" { lead = match($0, /[^ ]/) - 1
                first = (NR == 1 || prev == "")
                if (!(lead == 4 || (first && lead == 6)) && length($0) - lead <= 56) { print "start: " NR; exit 1 } }
     { prev = $0 }' big.txt > margins.txt || fail "a line outside the margins: $(cat margins.txt)"
expect_eq "paragraph count" "$(grep -c '^$' before.txt)" "$(grep -c '^$' big.txt)"

# Where every line of a paragraph is full, greedy filling and fmt's agree
# (fmt's width counts one past the longest line).
python3 - <<'PY'
import random
random.seed(3)
out = []
for _ in range(300):
    words = ["".join(random.choice("abcdefghij") for _ in range(4)) for _ in range(6 * random.randint(1, 8))]
    while words:
        k = random.randint(1, min(11, len(words)))
        out.append(" ".join(words[:k]))
        words = words[k:]
    out.append("")
open("full.txt", "w").write("\n".join(out) + "\n")
PY
fmt -w 30 full.txt > full.fmt
printf 'margins 1 29\nflow *\nfile\n' | "$BIN" full.txt > /dev/null 2>&1
cmp -s full.fmt full.txt || fail "flow and fmt differ: $(diff full.fmt full.txt | head -5)"

exit $((failures > 0))
