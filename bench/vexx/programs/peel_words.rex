line = 'alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho sigma tau upsilon'
n = 0
do i = 1 to 200000
  rest = line
  do while rest <> ''; parse var rest w rest; end
  n = n + length(w)
end
say n w
