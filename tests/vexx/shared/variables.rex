x. = 0
say x.1 x.abc x.
x.7 = 'seven'
say x.7 x.8
drop x.7
say x.7 x.8
i = 3
say a.i.j
a.i.j = 'set'
say a.3.J a.i.j
j = 5
a.i.j = 'five'
say a.3.5 a.3.J
drop x.
say x.1 x.
v = 'value'
drop v
say v
list = 'a b'
drop list i
say list i
name. = 'default'
name.first = 'Ann'
say name.first name.second
s = 'first'
say name.s
k = 1
stem.k = 'one'; k = k + 1; stem.k = 'two'
say stem.1 stem.2 stem.0
say RC
rc = 5
say rc RC
