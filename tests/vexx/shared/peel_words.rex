s = '  alpha  beta gamma   '
n = 0
do while s <> ''; parse var s w s; n = n + 1; say n '['w']' '['s']'; end
t = 'x'
do while t \= ''; parse var t w t; end
say '['w']['t']'
u = 12345
parse var u a u
say a '['u']'
do k = 1 to 2
  u = 7 8; parse var u a u; say k a '['u']'
end
v = copies('word ', 50) || 'last'
c = 0
do while v <> ''; parse var v w v; c = c + 1; end
say c w length(v)
x = 'one two three'
do until x == ''
  parse var x first x
  say first
end
y = ' '
say (y <> '') (y = '') (y == '')
