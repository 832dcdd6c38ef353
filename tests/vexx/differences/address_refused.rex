address system 'ls'
