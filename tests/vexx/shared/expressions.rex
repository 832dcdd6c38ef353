say 1 + 2 * 3 (1 + 2) * 3 7 % 2 7 // 2 -7 % 2 -7 // 2
say 2 ** 10 -2 ** 2 2 ** 0 (2 ** 3) ** 2
say 10 - 4 - 3 100 % 7 % 3 2 * 3 + 4 * 5
say ' 5 ' = 5 ' 5 ' == 5 'abc' = 'abc  ' 'abc' < 'abcd' 'abc' == 'abc'
say 10 > 9 '10' > '9' 'b' > 'a' 3 >= 3 3 <= 2 3 \= 4 3 <> 3 3 >< 4
say 'a' >> 'A' 'a' << 'b' 'ab' >>= 'ab' 'ab' <<= 'a' 'x' \== 'x ' 'x' ^= 'y'
say (1 & 0) (1 | 0) (1 && 1) (0 && 1) (\1) (\0) ((1 & 1) | 0)
say 'ab'||'cd' 'ab' 'cd' 'ab'   'cd'
a = 'x'; b = 'y'
say a||b a b a'lit' 'lit'a (a)(b)
say '41'x '4142 43'x '1 41'x "It's" 'He said "hi"' 'don''t' "say ""x"""
say +5 -5 + 3 - -3 +'007' -'0'
say 123456789 + 876543210 999999999 - 1
n = 17; say n * n n // 5 n % 5 (n + 3) * (n - 3)
say 3 = 3 & 4 = 4 1 + 1 = 2 'a' || 1 + 1
say 5 = 5 = 1
say 2 + 3 '' 4
say (((1)))
say 'abc' > 'ABC' 'Z' < 'a' '' = '' '' < 'a'
say 0001 + 1 '  12  ' + 0
x = 3 /* comment */ + 4 /* nested /* comment */ here */ * 2; say x
say 'a' /* between */ 'b'
say 1/**/2
