call f(1)
f: return
