parse value 'tab	separated words' with u v
say '['u']['v']'
say words('a	b c')
