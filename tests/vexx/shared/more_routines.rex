/* Routines: shared variables, RESULT, SIGL, nested calls, recursion over stems. */
count = 0
call bump; call bump; call bump
say 'count' count
say 'nested' outer(3)
call maker 5
say 'made' made.0 made.1 made.5
say 'len' strlen('hello')
call noret
say 'after noret'
x = twice(twice(2))
say 'twice' x
say 'sum' tally(4)
say 'line' where()
exit
bump:
  count = count + 1
  return
outer: procedure
  parse arg n
  return inner(n) + 1
inner: procedure
  parse arg n
  return n * 10
maker:
  parse arg k
  made.0 = k
  do i = 1 to k
    made.i = i * i
  end
  return
strlen: procedure
  return length(arg(1))
noret:
  return
twice: procedure
  return arg(1) * 2
tally: procedure
  parse arg n
  if n = 0 then return 0
  return n + tally(n - 1)
where:
  return sigl
