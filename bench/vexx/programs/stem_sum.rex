do i = 1 to 200000
  a.i = i
end
s = 0
do i = 1 to 200000
  s = (s + a.i) // 1000000
end
say s
