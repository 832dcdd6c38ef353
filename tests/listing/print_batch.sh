# PRINT to a file device: the exact bytes (carriage returns, line feeds, form
# feeds, page lengths, STRING then LINE on one line); to a pipe whose program
# fails: a numbered error and no hang; SET PRINTER.
source "$VIRNO_SOURCE/tests/batch/lib.sh"
printf 'one\ntwo\fx\nthree\nfour\nfive\nsix\n' > lines.txt
run() { printf '%s\n' "$@" | timeout 30 "$BIN" "$work/lines.txt" 2>&1; }
bytes() { od -An -c "$1" | tr -s ' \n' ' '; }

export VIRNO_LPT1="$work/lpt1.prn" VIRNO_COM2="$work/com2.prn"
run "print * 2" "print string abc" "print line def" "print formfeed" "next" "print 3" "print close" "qquit" > out.txt
expect_eq "print quietly" "" "$(cat out.txt)"
# The form feed inside "two" restarts the count, so the next one comes two
# lines after it.
expect_eq "print bytes" " o n e \r \n t w o \f x \r \n t h r e e \r \f f o u r \r \n f i v e \r \f s i x \r \n a b c d e f \r \n \r \f o n e \r \n t w o \f x \r \n t h r e e \r \n " "$(bytes lpt1.prn)"

# A new PRINT target starts a new page count; LINE without text is a line end.
rm -f lpt1.prn
run "print * 4" "print line" "top" "print * *" "print close" "qquit" > /dev/null
expect_eq "page lengths" " o n e \r \n t w o \f x \r \n t h r e e \r \n f o u r \r \n f i v e \r \f s i x \r \n \r \n o n e \r \n t w o \f x \r \n t h r e e \r \n f o u r \r \n f i v e \r \n s i x \r \n " "$(bytes lpt1.prn)"

run "set printer com2:" "query printer" "next" "print 1" "print close" "set printer lpt4:" "query printer" "qquit" > out.txt
expect_eq "set printer" "printer com2:
Error 1: Invalid operand: lpt4:
printer com2:" "$(cat out.txt)"
expect_eq "com2" " o n e \r \n " "$(bytes com2.prn)"

# The page length is read when the first line is printed (none is on the Top
# of File line).
run "print string" "print 1 x" "next" "print 1 x" "print 1 -1" "print 1 2 3" "print close" "qquit" > out.txt
expect_eq "print errors" "Error 3: Too few operands
Error 4: Invalid number: x
Error 5: Numeric operand too small: -1
Error 2: Too many operands" "$(cat out.txt)"

# A named pipe that nobody reads is not ready, rather than a wait forever.
mkfifo "$work/nobody"
VIRNO_LPT1="$work/nobody" run "next" "print 1" "query size" "qquit" > out.txt
expect_eq "pipe without a reader" "Error 54: Device not ready: LPT1:
size 6" "$(cat out.txt)"

# A spooler that fails: reported once with a number (as soon as it is seen to
# have ended, at the latest at PRINT CLOSE), and the editor goes on.
start=$SECONDS
export VIRNO_LPT1="|false"
run "print *" "print close" "query size" "qquit" > out.txt
expect_eq "failing program" "Error 54: Device not ready: LPT1:
size 6" "$(cat out.txt)"
# A program that is not there.
seq 1 20000 > many.txt
export VIRNO_LPT1="|nosuchprogram --flag"
printf 'print *\nquery size\nqquit\n' | timeout 30 "$BIN" "$work/many.txt" > out.txt 2>&1
expect_eq "missing program" "Error 9: File not found: nosuchprogram
size 20000" "$(cat out.txt)"
# A program that takes the lines without a shell, arguments as a list.
export VIRNO_LPT1="|tee $work/piped.txt"
run "print 3" "print close" "qquit" > out.txt
expect_eq "piped" " o n e \r \n t w o \f x \r \n " "$(bytes piped.txt)"
[ $((SECONDS - start)) -lt 25 ] || fail "printing to failing programs took too long"

[ "$failures" -eq 0 ] && echo "PASS: print_batch"
exit $((failures > 0))
