say '['c2d('')']' c2x('A') d2x(15)
say c2x('AB')
