pull first
say '['first']'
parse pull a b
say '['a']['b']'
parse pull whole
say '['whole']'
