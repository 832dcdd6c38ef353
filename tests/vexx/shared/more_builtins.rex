/* Built-ins with their optional arguments and pads. */
say '['substr('abc', 3, 3, '-')']' '['substr('abc', 4)']' '['substr('abc', 5, 2)']' '['left('', 3, 'x')']'
say '['right('abcdef', 0)']' '['center('', 3, '*')']' '['copies('-=', 4)']' '['space('', 2)']'
say translate('a-b-c', ' ', '-') translate('hello', 'HE', 'he') translate('aabbcc', '', 'b')
say verify('abc', '') verify('', 'abc') verify('abcabc', 'ab', 'N', 3) verify('xxay', 'a', 'M', 2)
say pos('a', 'banana', 3) lastpos('a', 'banana', 3) lastpos('an', 'banana') pos('na', 'banana', 4)
say insert('-', 'abc', 0) insert('-', 'abc', 3) insert('', 'abc', 1) overlay('', 'abc', 2) overlay('xyz', 'ab', 1, 2)
say delword('one two three', 2, 0) '|' delword('one two three', 4) '|' subword('one two three', 1, 0) '|'
say strip('--x--', 'b', '-') strip('  ') '[' || strip('  a  ', 'Leading') || ']' '[' || strip('  a  ', 't') || ']'
say compare('', '') compare('a', '') compare('', 'a') compare('abc', 'abc  ', ' ')
say abbrev('abc', 'abcd') abbrev('', '') abbrev('abc', 'a', 0) abbrev('abc', 'ac')
say length(reverse(xrange('a', 'z'))) words(' a  b ') word('a b', 3) wordindex('  a', 1)
say max(3) min(-1, -1) max(0, -0) abs(-0) sign(-0)
say d2c(72)d2c(105) c2d('ff'x) c2x('00'x) c2x(' ') x2c('20') == ' ' x2d('0a') x2d('A')
say datatype(' 12') datatype('+12') datatype('12 ') datatype('0')
say datatype('Ab1', 'a') datatype('ab', 'l') datatype('AB', 'u') datatype('a b', 'M') datatype('-5', 'W')
say '['left('ab', 5, '.')']['right('ab', 5, '.')']['center('ab', 6, '.')']['center('ab', 7, '.')']'
say bitand('abc', 'ABC') bitor('a', 'A ') bitxor('  ', 'ab') == 'AB'
