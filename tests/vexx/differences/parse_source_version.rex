parse source a b c
say a '/' b '/' c
parse version v
say v
