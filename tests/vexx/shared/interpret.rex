interpret 'say 1 + 1'
v = 'x'
interpret v '= 42'
say x
interpret 'do i = 1 to 3; say i; end'
cmd = 'y = 10'; interpret cmd; say y
interpret "if 1 then say 'interpreted if'"
say f()
exit
f:
  interpret 'return 99'
