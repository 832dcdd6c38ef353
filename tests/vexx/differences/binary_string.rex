b = 'B'
say '01'b
