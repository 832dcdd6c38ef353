.; The viewer tests' help database: a contents topic, cross references, a long
.; topic, one of exactly 21 lines, fixed lines, a pop-up, a list, duplicate names,
.; an index entry, and strings for the searches.
.topic vrmtoc contents
.title Test contents
.fixed 2
{b Test help}: the contents of the viewer's test database
----------------------------------------------------------
  {l Changing text|change}       the CHANGE topic
  {l A long topic|long}         sixty lines
  {l Exactly full|full}          as many lines as the window has rows
  {l Three fixed|fixed three}    three lines that stay
  {l A note|note}               a pop-up
  {l A list|list}               a list topic
  {l Line twelve|vndxlong 12}   into the long topic
  {l Viewer help|VHelp Help}

.topic change
.title CHANGE - change one string into another
.toc vrmtoc
.seealso set arbchar, long
{b Change} /string1/string2/

Changes one string into another. See {l set arbchar} for patterns.
The needle is here once.

.topic "set arbchar" arbchar
.title SET ARBCHAR - the wildcard character
.toc vrmtoc
SET ARBchar ON|OFF [char]
Back to {l change}.

.topic long "vndxlong 12"
.title A long topic
.toc vrmtoc
Long line 1
Long line 2
Long line 3
Long line 4
Long line 5
Long line 6
Long line 7
Long line 8
Long line 9
Long line 10
Long line 11
Long line 12
Long line 13
Long line 14
Long line 15
Long line 16
Long line 17
Long line 18
Long line 19
Long line 20
Long line 21
Long line 22
Long line 23
Long line 24
Long line 25
Long line 26
Long line 27
Long line 28
Long line 29
Long line 30 twin twin
Long line 31
Long line 32
Long line 33
Long line 34
Long line 35
Long line 36
Long line 37
Long line 38
Long line 39
Long line 40 has the needle
Long line 41
Long line 42
Long line 43
Long line 44
Long line 45
Long line 46
Long line 47
Long line 48
Long line 49
Long line 50
Long line 51
Long line 52
Long line 53
Long line 54
Long line 55
Long line 56
Long line 57
Long line 58
Long line 59
Long line 60

.topic full
.title Exactly full
Full line 1
Full line 2
Full line 3
Full line 4
Full line 5
Full line 6
Full line 7
Full line 8
Full line 9
Full line 10
Full line 11
Full line 12
Full line 13
Full line 14
Full line 15
Full line 16
Full line 17
Full line 18
Full line 19
Full line 20
Full line 21

.topic "fixed three"
.title Three fixed lines
.fixed 3
Fixed topic line 1
Fixed topic line 2
Fixed topic line 3
Fixed topic line 4
Fixed topic line 5
Fixed topic line 6
Fixed topic line 7
Fixed topic line 8
Fixed topic line 9
Fixed topic line 10
Fixed topic line 11
Fixed topic line 12
Fixed topic line 13
Fixed topic line 14
Fixed topic line 15
Fixed topic line 16
Fixed topic line 17
Fixed topic line 18
Fixed topic line 19
Fixed topic line 20
Fixed topic line 21
Fixed topic line 22
Fixed topic line 23
Fixed topic line 24
Fixed topic line 25
Fixed topic line 26
Fixed topic line 27
Fixed topic line 28
Fixed topic line 29
Fixed topic line 30
Fixed topic line 31
Fixed topic line 32
Fixed topic line 33
Fixed topic line 34
Fixed topic line 35
Fixed topic line 36
Fixed topic line 37
Fixed topic line 38
Fixed topic line 39
Fixed topic line 40

.topic note
.title A note
.popup
This is a pop-up topic with the needle.
It has two lines.

.topic list
.title A list
.list
change
long
full

.topic delword
.title SOS DELWORD
.prev change
The SOS DELWORD operation deletes a word.

.topic "function delword" delword
.title DELWORD() function
The DELWORD() function deletes words of a string; a needle here.

.topic "VHelp Help"
.title Using the help viewer
How to use the viewer.
