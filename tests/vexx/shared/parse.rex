parse value 'a b c' with px y
say '['px']['y']'
parse value 'a   b c' with px y
say '['px']['y']'
parse value '  lead trail  ' with all
say '['all']'
parse value 'one two three four' with w1 w2 .
say '['w1']['w2']'
parse value 'key=value;rest' with k '=' v ';' r
say '['k']['v']['r']'
parse value 'no delimiter here' with a ',' bv
say '['a']['bv']'
parse value 'abcdefghij' with 3 c 6 d
say '['c']['d']'
parse value 'abcdefghij' with 1 c 1 d
say '['c']['d']'
parse value 'abcdefghij' with c 4 d +2 e
say '['c']['d']['e']'
parse value 'abcXYZdef' with a 'X' bv +2 c
say '['a']['bv']['c']'
parse value 'abcdefghij' with 5 a 2 bv
say '['a']['bv']'
parse value 'abcdefghij' with 5 a -2 bv
say '['a']['bv']'
d = ','
parse value 'x,y,z' with p (d) q (d) r
say '['p']['q']['r']'
n = 3
parse value 'abcdefg' with a =(n) bv +(n) c
say '['a']['bv']['c']'
s = 'The quick brown fox'
parse var s first rest
say '['first']['rest']'
parse upper var s first rest
say '['first']['rest']'
parse value 'Mixed Case' with m1 m2
say m1 m2
parse upper value 'Mixed Case' with m1 m2
say m1 m2
parse value 'a.b.c' with x '.' y '.' z
say x y z
parse value '' with e1 e2
say '['e1']['e2']'
parse value 'x' with . . z
say '['z']'
i = 2
parse value 'alpha beta' with v.i v.3
say v.2 v.3
parse value 'word1 word2' with 'word' n1 .
say '['n1']'
parse value 'abc' with 'x' rest
say '['rest']'
parse value 'aXbXc' with a 'X' b 'X' c
say a b c
call sub 'first arg', 'second arg'
exit
sub:
  parse arg p1, p2
  say '['p1']['p2']'
  arg u1, u2
  say '['u1']['u2']'
  parse arg q1 q2, , q3
  say '['q1']['q2']['q3']'
  return
