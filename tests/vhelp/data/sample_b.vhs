.; Second sample file: topics referred to from the first.
.topic "set wrap" wrap
.title SET WRAP
.prev change
.toc contents
{b SET WRap} ON | OFF

With {u WRAP ON} a search that reaches the end of the file goes on from
the top. {d Default: OFF.} See {l change} and {l locate}.

.topic locate
.title LOCATE command
The command locates the target. See {l change}, {l set wrap} and the
{l contents}.
.topic note
.popup
.title A note
This is a pop-up topic.
.topic "list of things"
.list
.title The list
change
locate
set wrap
.topic "vndxchange 3"
.title Index entry
Line one.
Line two.
Line three, the target line.
.topic empty
.topic change
.title A second topic named CHANGE
Found only by a search that continues after the first CHANGE.
