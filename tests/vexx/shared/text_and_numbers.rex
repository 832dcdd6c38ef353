/* Numbers as strings, concatenation and blanks, constants. */
say 007 + 0 '007' '+7' + 0 ' -7 ' + 0 3.e '1E2'
xv = '  12  '
say '['xv']' '['xv + 0']' '['xv || xv']'
say 12 || 34 + 1 (12 || 34) + 1
say 'abc' 'def'     'g'
say "mixed 'quotes'" 'and "double"'
say 'a' || '' || 'b' '' 'c'
say length('  ') length(' a ') (' a ' = 'a') (' a ' == 'a')
say 10 = '10' '10' = ' 10' '010' = 10 '010' == 10
say 'ABC' < 'abc' 'abc' > 'ab' 'a' < 'b' 'aa' > 'a'
say 5 * -2 -5 * -2 2 - -2 100 % 3 * 3 + 100 // 3
v1 = 10; v2 = 3
say v1 % v2 v1 // v2 -v1 % v2 -v1 // v2 v1 ** v2
say ((v1 > v2) & (v2 > 1)) ((v1 < v2) | (v2 = 3)) (\(v1 = v2))
say 1 = 1 = 1 (1 = 2) = 0
