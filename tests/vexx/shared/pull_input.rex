pull first
say '['first']'
parse pull w1 w2
say '['w1']['w2']'
parse pull whole
say '['whole']'
