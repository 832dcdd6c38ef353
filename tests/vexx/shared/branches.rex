/* The same IF and ELSE clauses taken both ways many times over. */
do i = 1 to 12
  if i // 2 = 0 then say i 'even'; else say i 'odd'
  if i // 3 = 0 then do
    say '  three divides' i
    if i // 4 = 0 then say '  and four'
    else say '  not four'
  end
  else if i // 5 = 0 then say '  five divides' i
  else nop
  if i > 10 then say '  big'
  if i < 3 then
    say '  small'
  else
    if i < 6 then say '  middle'
  if i = 7 then do; do j = 1 to 3; if j = 2 then iterate; say '  j' j; end; end; else say '  not seven'
end
do k = 1 to 3
  if k = 2 then if k > 1 then say 'k two'; else say 'never'; else say 'k not two'
end
n = 0
do forever
  n = n + 1
  if n // 2 then iterate
  if n > 8 then leave
  say 'n' n
end
do i = 1 to 4
  select_word = word('zero one two three four', i + 1)
  if select_word = 'two' | select_word = 'four' then say select_word 'is even'
  else say select_word 'is odd'
end
