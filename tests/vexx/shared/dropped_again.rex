/* Variables dropped and set again inside loops and routines */
do k = 1 to 3; x = k; say x; drop x; say x; end
y = 0
do 3; call f; say y z; end
do j = 1 to 3
  a. = j; b = j; a.1 = b + 1
  say a.1 a.2 b
  drop b
  b = 'again' j
  say b
end
say g(3) g(2)
exit
f: y = y + 1; z = y * 2; drop w; w = z; return
g: procedure
  parse arg n
  t = n
  do m = 1 to n; t = t + m; end
  return t
