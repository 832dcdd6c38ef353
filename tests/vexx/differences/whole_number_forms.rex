say datatype('- 12') datatype('1e3') datatype('12.5') datatype(' +7 ')
say '- 12' + 1
