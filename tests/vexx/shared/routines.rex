say fact(5) fib(12)
call greet 'world'
say 'result' result
call noresult
if result == "RESULT" then say "result dropped"
say twoargs(1, 2) twoargs(, 3) twoargs(4)
call twoargs 5, 6
say result
g = 'global'
call shared
say 'g now' g
call isolated
say 'g still' g
say nested(3)
say 'count' countargs() countargs(1) countargs(1,2,3) countargs(1,,3)
say 'exists' argexists(1) argexists(,2)
say sum(1,2,3,4,5,6,7,8,9,10)
exit 0

fact: procedure
  parse arg n
  if n <= 1 then return 1
  return n * fact(n - 1)

fib: procedure
  arg n
  if n < 2 then return n
  return fib(n - 1) + fib(n - 2)

greet:
  parse arg who
  say 'hello' who
  return 'greeted'

noresult:
  return

twoargs: procedure
  return '['arg(1)']['arg(2)']'

shared:
  g = 'changed'
  return

isolated: procedure
  g = 'local'
  return

nested: procedure
  arg n
  if n = 0 then return 'done'
  return n nested(n - 1)

countargs: procedure
  return arg()

argexists: procedure
  return arg(1, 'E') arg(1, 'O') arg(2, 'E')

sum: procedure
  t = 0
  do i = 1 to arg()
    t = t + arg(i)
  end
  return t
