say 'a' < 'a' || '00'x
say 'ab' = ' ab '
