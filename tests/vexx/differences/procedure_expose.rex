call f
exit
f: procedure expose x
return
