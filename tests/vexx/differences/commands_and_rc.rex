'first command'
say 'rc' rc
'second' 1 + 1
say 'rc' rc
say 'done'
