/* Routines that run their own lines again while a caller still stands on them */
say walk(4)
say walk(3)
do i = 1 to 3; if i // 2 then say 'odd' i deep(i); else say 'even' i deep(i); end
exit
walk: procedure
  parse arg n
  if n > 0 then r = n walk(n - 1); else r = 'end'
  if n // 2 = 0 then do; r = r pair(n); end; else nop
  return r
pair: procedure
  parse arg n
  if n > 1 then return 'p'n pair(n - 2); else return 'p0'
deep: if arg(1) > 1 then return deep(arg(1) - 1)'+'; else return '.'
