say f(1)
exit
f: procedure
  return f(arg(1) + 1)
