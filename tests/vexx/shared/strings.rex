say substr('hello', 2) substr('hello', 2, 2) '['substr('hi', 2, 4)']' '['substr('hi', 2, 4, '*')']'
say left('abc', 5)'|' left('abc', 2) left('abc', 5, '.') right('abc', 5) right('abc', 2) right('7', 3, '0')
say center('ab', 6) '|'center('ab', 5)'|' center('abcdef', 2) centre('x', 3, '*') center('abcde', 4)
say length('') length('abc') length('a b c')
say pos('b', 'abcb') pos('b', 'abcb', 3) pos('z', 'abc') pos('', 'abc') pos('bc', 'abcbc', 3)
say lastpos('b', 'abcb') lastpos('b', 'abcb', 3) lastpos('z', 'abc') lastpos('bc', 'abcbc')
say reverse('abc') reverse('') copies('ab', 3) '['copies('x', 0)']'
say strip('  a b  ')'|' strip('  a  ', 'L')'|' strip('  a  ', 'T')'|' strip('xxaxx', , 'x') strip('xxaxx', 'B', 'x')
say space('  a   b  c  ') space('a b c', 2) space('a b c', 0) space('a  b', 1, '-')
say insert('X', 'abc', 1) insert('X', 'abc') insert('XY', 'abc', 5, 3, '.') insert('long', 'ab', 1, 2)
say overlay('X', 'abc', 2) overlay('XY', 'abc', 3) overlay('X', 'abc', 6, 2, '.') overlay('XYZ', 'abcdef')
say delstr('abcdef', 3) delstr('abcdef', 3, 2) delstr('abc', 5)
say translate('abc') translate('abcabc', 'xy', 'ab') translate('abc', 'X', 'abc', '-')
say verify('123', '0123456789') verify('12a3', '0123456789') verify('abc', 'b', 'M') verify('aab', 'a', 'N', 2)
say compare('abc', 'abc') compare('abc', 'abd') compare('ab', 'ab  ') compare('ab', 'abx') compare('a--', 'a', '-')
say abbrev('PRINT', 'PRI') abbrev('PRINT', 'PRI', 4) abbrev('PRINT', 'PRX') abbrev('PRINT', '')
say datatype('123') datatype('12a') datatype(' 12 ') datatype('abc', 'A') datatype('abc', 'L') datatype('aBc', 'M')
say datatype('ABC', 'U') datatype('abC', 'U') datatype('12', 'W') datatype('x', 'N') datatype('a1', 'A')
say upper('abc') lower('ABC') translate('hello world')
say bitand('12'x, '0f'x) == '02'x bitor('10'x, '01'x) == '11'x bitxor('ff'x, '0f'x) == 'f0'x
say abs(-5) abs(5) sign(-3) sign(0) sign(7) max(1, 5, 3) min(4, 2, 8) max(-1, -5)
say xrange('a', 'e') length(xrange()) xrange('y', 'b') == 'yz'||xrange('00'x, 'b')
say '['center('x',2)']['center('x',2,'*')']['centre('abc',4,'.')']['center('ab',3)']['left('x',2,'.')']['right('x',2,'.')']['center('abcd',1)']['center('abc',2)']['centre('abcde',8,'-')']'
