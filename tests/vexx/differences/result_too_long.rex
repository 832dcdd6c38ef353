say length(copies('ab', 306))
say copies('ab', 307)
