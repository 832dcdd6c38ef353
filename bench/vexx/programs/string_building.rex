alpha = 'abcdefghijklmnopqrstuvwxyz'
t = ''
n = 0
do i = 1 to 200000
  t = right(t || substr(alpha, i // 24 + 1, 3), 40)
  n = n + pos('xyz', t) + (pos('q', t, 5) > 0)
end
say length(t) n
