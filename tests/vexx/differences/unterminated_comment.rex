say 'before'
x = 1 /* opens here
and closes */ here
