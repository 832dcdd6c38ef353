pull a b
say '['a']['b']'
parse pull line
say '['line']'
parse pull nothing
say '['nothing']'
