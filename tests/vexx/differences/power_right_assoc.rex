say 2 ** 3 ** 2
say -2 ** 2
