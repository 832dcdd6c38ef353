say 'a'||'00'x||'b'
say length('a'||'00'x||'b')
