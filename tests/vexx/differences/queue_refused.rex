push 'a'
