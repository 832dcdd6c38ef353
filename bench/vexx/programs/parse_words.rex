line = 'alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho sigma tau upsilon'
n = 0
do i = 1 to 200000
  parse var line w1 w2 w3 . w5 rest
  n = n + length(w3) + length(rest) // 7
end
say n w1 w5
