/* Compounds whose tail holds a number, set and read in loops */
/* beside the same names reached through other spellings of the tail */
do i = 1 to 300
  sq.i = i * i
end
say sq.1 sq.17 sq.300 sq.301 sq.0
k = '017'; say sq.k
k = ' 17'; say sq.k
k = 17; say sq.k
k = -3; sq.k = 'minus'; say sq.k
t = 5; sq.t = 'five'; say sq.5 sq.t
drop sq.5; say sq.5 sq.t
sq. = 'default'
say sq.1 sq.t sq.300
do i = 0 to 1000 by 7
  sq.i = i
end
say sq.0 sq.7 sq.994 sq.995 sq.1001
big = 999999999; sq.big = 'last'; say sq.big sq.999999999
do i = 100000 to 100003
  far.i = i // 2
end
say far.100000 far.100003 far.99999
n = 0
do i = 1 to 50
  w.i = words('a b c' i)
  n = n + w.i
end
say n w.50
i = 'name'; say w.i
call setter 3
say w.3
exit
setter: procedure
  parse arg j
  w.j = 'in routine'
  say w.j w.1
  return
