#!/bin/bash
# SORT of a file of one million lines, then FILE, gives byte for byte what
# LC_ALL=C sort -s gives with the matching keys, for a table of fields and
# directions. SORT_LINES sets the size (default 1000000).
source "${VIRNO_SOURCE:?}/tests/batch/lib.sh"
export LC_ALL=C
lines=${SORT_LINES:-1000000}

# Lines of 1 to 20 bytes from "!" up, high bytes too, some with leading blanks
# (stored compressed). No blank follows another byte: where a line ends inside
# a field the editor counts blanks and sort(1) a shorter key, and those agree
# only while no line has a blank there.
awk -v n="$lines" 'BEGIN {
    srand(17);
    for (i = 0; i < n; i++) {
        s = "";
        if (rand() < 0.3) s = substr("   ", 1, 1 + int(rand() * 3));
        len = 1 + int(rand() * 20);
        for (j = 0; j < len; j++) {
            r = rand();
            c = r < 0.9 ? 33 + int(rand() * 94) : 128 + int(rand() * 128);
            s = s sprintf("%c", c);
        }
        print s;
    }
}' > input.txt

sep=$'\001'
# editor SORT operands | sort(1) key options
cases=(
    "*|-k1,1"
    "* d|-k1,1r"
    "* 3 8|-k1.3,1.8"
    "* d 2 5 a 1 1|-k1.2,1.5r -k1.1,1.1"
    "* a 5 10 d 1 3 a 12 20|-k1.5,1.10 -k1.1,1.3r -k1.12,1.20"
    "* d 1 1 2 2 3 3 4 4 5 5 6 6 7 7 8 8 9 9 10 20|-k1.1,1.1r -k1.2,1.2r -k1.3,1.3r -k1.4,1.4r -k1.5,1.5r -k1.6,1.6r -k1.7,1.7r -k1.8,1.8r -k1.9,1.9r -k1.10,1.20r"
    "CASE * 1 6|-k1.1,1.6f"
)
for c in "${cases[@]}"; do
    operands=${c%%|*}
    keys=${c#*|}
    pre=""
    if [[ $operands == CASE* ]]; then
        pre=$'set case m r i\n'
        operands=${operands#CASE }
    fi
    cp input.txt edited.txt
    printf '%ssort %s\nfile\n' "$pre" "$operands" | VIRNO_INPUT=lines "$BIN" edited.txt > out.txt 2>&1 ||
        fail "sort $operands: virno ended with $?: $(head -3 out.txt)"
    # shellcheck disable=SC2086
    sort -s -t "$sep" $keys input.txt > expected.txt
    if cmp -s expected.txt edited.txt; then
        echo "ok: sort $operands = sort -s $keys"
    else
        fail "sort $operands differs from sort -s $keys: $(cmp expected.txt edited.txt | head -1)"
    fi
done
[ "$failures" -eq 0 ] && echo "$lines lines: all cases agree"
exit "$failures"
