say 'leaving'
exit 7
