signal done
done: say 'x'
