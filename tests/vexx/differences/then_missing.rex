if 1 = 1
