say 7 / 2
