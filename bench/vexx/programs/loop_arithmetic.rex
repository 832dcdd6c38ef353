s = 0
do i = 1 to 1000000
  s = (s + i * 3 - 1) // 1000003
end
say s
