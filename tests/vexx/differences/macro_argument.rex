parse arg first rest
say '['first']['rest']' arg() '['arg(1)']'
arg upper
say upper
exit words(arg(1))
