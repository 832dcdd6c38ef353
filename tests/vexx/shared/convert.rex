say c2d('A') c2x('A') d2c(65) d2x(15) d2x(16) d2x(255) x2c('41') x2d('ff') x2d('7')
say c2x(d2c(0)) c2d(x2c('80'))
