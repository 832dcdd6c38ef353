s = 'abcdefgh'
do forever
  s = s || s
end
