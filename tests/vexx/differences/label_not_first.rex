say 'a'; here: say 'b'
