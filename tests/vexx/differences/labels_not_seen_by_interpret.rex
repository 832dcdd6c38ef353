interpret 'call f'
exit
f: say 'reached'
return
