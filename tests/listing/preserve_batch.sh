# PRESERVE, a change of every preserved setting that SET offers, RESTORE: each
# one is back (read through QUERY); a setting outside the copy keeps its new
# value; a second RESTORE fails.
source "$VIRNO_SOURCE/tests/batch/lib.sh"
printf 'a\nb\n' > f.txt
run() { printf '%s\n' "$@" | "$BIN" "$work/f.txt" 2>&1; }

# option and a SET operand that changes it from its default.
changes=(
    "autosave 5" "backup keep" "eapreserve off" "eofin prevent" "eofout none" "eolin lf" "eolout crlf"
    "lrecl 80" "recfm fixed" "tabsin on 4" "tabsout on 4" "timecheck off" "trailing on"
    "arbchar on # ?" "arrow off" "autoscroll 5" "case upper respect" "curline 3" "display 1 5"
    "hex on" "idline off" "impmacro off" "inputmode line" "linend on !" "margins 5 60 2" "msgmode off"
    "newlines below" "number on" "scope all" "shadow off" "stay off" "stream off" "synonym off"
    "tabs 4 9 14" "thighlight off" "tofeof off" "trunc 200" "varblank on" "verify 1 40"
    "word alphanum" "wordwrap on" "wrap on" "zone 3 70"
)
queries=()
sets=()
for c in "${changes[@]}"; do queries+=("query ${c%% *}"); sets+=("set $c"); done
# The colours (QUERY COLOR lists every area, one line each).
sets+=("set color filearea red on white")
queries+=("query color")
n=${#changes[@]}

run "${queries[@]}" "qquit" > before.txt
run "preserve" "${sets[@]}" "${queries[@]}" "qquit" > changed.txt
run "preserve" "${sets[@]}" "set sysrc 3" "restore" "${queries[@]}" "query sysrc" "restore" "qquit" > after.txt
# Every change took (so that its undoing below means something).
paste -d'|' <(head -n "$n" before.txt) <(head -n "$n" changed.txt) | while IFS='|' read -r b c; do
    [ "$b" != "$c" ] || echo "unchanged: $b"
done > unchanged.txt
expect_eq "every setting changed" "" "$(cat unchanged.txt)"
cmp -s <(tail -n +$((n + 1)) before.txt) <(tail -n +$((n + 1)) changed.txt) && fail "the colour did not change"
[ "$(wc -l < before.txt)" -eq $((n + 26)) ] || fail "a query failed: $(cat before.txt)"
head -n $((n + 26)) after.txt > restored.txt
diff before.txt restored.txt > /dev/null || { fail "restored settings"; diff before.txt restored.txt; }
expect_eq "global settings stay" "sysrc 3
Error 51: No preserved settings to restore" "$(tail -n 2 after.txt)"

run "restore" "preserve x" "qquit" > out.txt
expect_eq "errors" "Error 51: No preserved settings to restore
Error 2: Too many operands" "$(cat out.txt)"

[ "$failures" -eq 0 ] && echo "PASS: preserve_batch"
exit $((failures > 0))
