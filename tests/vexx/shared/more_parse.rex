/* Templates: literals, columns, placeholders, several strings. */
parse value 'a,b,,d' with p1 ',' p2 ',' p3 ',' p4
say '['p1']['p2']['p3']['p4']'
parse value '12345678' with 2 c1 +2 c2 +0 c3
say '['c1']['c2']['c3']'
parse value '12345678' with 3 c1 7 c2 1 c3 3
say '['c1']['c2']['c3']'
parse value 'one two three' with . mid .
say '['mid']'
parse value 'one two three' with first .
say '['first']'
parse value 'left<mid>right' with l '<' m '>' r
say l m r
parse value 'repeat the word the end' with r1 'the' r2 'the' r3
say '['r1']['r2']['r3']'
t = 'x'
parse value 'axbxc' with a (t) b (t) c
say a b c
p = 2
parse value 'abcdef' with =(p) xx +(p) yy
say '['xx']['yy']'
parse value 'abcdef' with 4 xx -(p) yy
say '['xx']['yy']'
parse value '   spaced   out   ' with w1 w2 w3
say '['w1']['w2']['w3']'
line = 'name: value with words'
parse var line key ':' val
say '['key']['strip(val)']'
parse var line key2 ':' val2 1 all
say '['all']'
