say 1.5 + 1
