say x2c('414')
