do i = 1 to 3; say 'a' i; end
do i = 5 to 3 by -1; say 'b' i; end
do i = 1 to 10 by 3; say 'c' i; end
do i = 1 for 3; say 'd' i; end
do i = 10 to 1; say 'never'; end
do 3; say 'three'; end
do 0; say 'never'; end
n = 0; do forever; n = n + 1; if n > 4 then leave; end; say 'n' n
do i = 1 to 5; if i = 3 then iterate; say 'e' i; end
do i = 1 to 3; do j = 1 to 3; if j = 2 then leave; say 'f' i j; end; end
k = 0; do while k < 3; k = k + 1; end; say 'k' k
k = 0; do until k >= 3; k = k + 1; end; say 'k' k
k = 10; do until k > 0; say 'until runs once'; end
k = 0; do while k > 0; say 'never'; end
do i = 1 to 10 while i < 4; say 'g' i; end
do i = 1 to 10 until i >= 2; say 'h' i; end
do i = 1 to 6; i = i + 1; say 'changed' i; end
say 'after loop' i
if 1 then say 'yes'; else say 'no'
if 0 then say 'yes'; else say 'no'
if 0 then do; say 'skipped'; if 1 then say 'x'; end; else say 'else of group'
if 1 then
  say 'then on next line'
if 1
then say 'then alone on next line'
do i = 1 to 4
  if i // 2 = 0 then say i 'even'
  else do
    say i 'odd'
    if i = 3 then say 'three!'
  end
end
if 1 then if 0 then say 'a'; else say 'inner else'
x = 5
if x > 3 then if x > 4 then say 'both'; else say 'only first'; else say 'neither'
do i = 1 to 3
  if i = 2 then do
    say 'two'
  end
  else nop
end
do; say 'plain group'; end
do i = 1 to 3; do; if i = 2 then leave; end; say 'l' i; end
do i = 1 to 2; do j = 1 to 2; say i j; end; end
do i = 3 to 1 by -1 for 2; say 'for with by' i; end
do i = 1 to 3; end; say 'i after' i
do i = 1 by 2 for 3; say 'by for' i; end
y = 0; do 5; y = y + 2; end; say y
do i = 1 to 3
  if i = 1 then say 'one'
  else if i = 2 then say 'two'
  else say 'other'
end
