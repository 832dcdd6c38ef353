s = '  the quick  brown fox  '
say words(s) word(s, 1) word(s, 4) '['word(s, 5)']'
say wordindex(s, 2) wordindex(s, 9) wordlength(s, 3) wordlength(s, 9)
say '['subword(s, 2)']' '['subword(s, 2, 2)']' '['subword(s, 9)']'
say '['delword(s, 2)']' '['delword(s, 2, 1)']' '['delword('a b c', 1, 1)']'
say wordpos('brown fox', s) wordpos('quick', s) wordpos('cat', s) wordpos('the', 'the cat the', 2)
say words('') words('one') words('a b c d e f')
