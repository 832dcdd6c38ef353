.; SOS operations: the cursor and field operations of the SOS command.
.topic "sos operations" "sos list"
.title SOS operations
.toc vrmtoc
.seealso sos, keys, define
The {l sos} command runs cursor and field operations one after the
other: "sos lineadd marginl". The field is the command line, the prefix
area or the text of a line, whichever holds the cursor. Upper case shows
the shortest abbreviation. Select an operation for details.

{b Moving the cursor}
  {l BOTTOMEdge|sos bottomedge}  {l CDn|sos cdn}  {l CLeft|sos cleft}  {l CRight|sos cright}  {l CUp|sos cup}  {l CURRent|sos current}  {l ENDChar|sos endchar}  {l ENDWord|sos endword}
  {l FIRSTCHar|sos firstchar}  {l FIRSTCOl|sos firstcol}  {l LEFTEdge|sos leftedge}  {l MARGINL|sos marginl}  {l MARGINR|sos marginr}  {l PARINDent|sos parindent}  {l PREfix|sos prefix}
  {l RIGHTEdge|sos rightedge}  {l SETCOLPtr|sos setcolptr}  {l STARTWord|sos startword}  {l TABB|sos tabb}  {l TABf|sos tabf}  {l TABCmd|sos tabcmd}  {l TABCMDB|sos tabcmdb}  {l TABCMDF|sos tabcmdf}
  {l TABFIELDB|sos tabfieldb}  {l TABFIELDf|sos tabfieldf}  {l TABWORDB|sos tabwordb}  {l TABWORDf|sos tabwordf}  {l TOPEdge|sos topedge}
{b Saving and restoring the cursor}
  {l RESTORE|sos restore}  {l RESTORECol|sos restorecol}  {l RESTORELine|sos restoreline}  {l SAVE|sos save}  {l SAVECol|sos savecol}  {l SAVELine|sos saveline}
{b Editing the field}
  {l CURSORAdjust|sos cursoradjust}  {l DELBAck|sos delback}  {l DELBEGin|sos delbegin}  {l DELChar|sos delchar}  {l DELEnd|sos delend}  {l DELWord|sos delword}  {l INSTAB|sos instab}
{b Lines and the block}
  {l ADDline|sos addline}  {l BLANKDown|sos blankdown}  {l BLANKUp|sos blankup}  {l BLOCKEnd|sos blockend}  {l BLOCKStart|sos blockstart}  {l DELLine|sos delline}  {l LINEAdd|sos lineadd}
  {l LINEDel|sos linedel}  {l MAKECURR|sos makecurr}
{b Commands and prefix commands}
  {l DOPREfix|sos doprefix}  {l EXecute|sos execute}  {l QCmnd|sos qcmnd}  {l RETRIEVEb|sos retrieveb}  {l RETRIEVEF|sos retrievef}
{b Settings}
  {l SETLeftm|sos setleftm}  {l SETTAB|sos settab}
{b Sounds, CHECK and ABORT}
  {l ABORT|sos abort}  {l Alarm|sos alarm}  {l BEEP|sos beep}  {l CHECK|sos check}  {l ERRORBEEP|sos errorbeep}  {l MOUSEBEEP|sos mousebeep}

An operation that is not in the list is "Invalid operand"; the
operations before it stay done, and the rest are not run.

.topic "sos abort"
.title SOS ABORT - end the editor at once
.toc sos operations
SOS {b ABORT}

Ends the editor at once, with exit code 4. Nothing is saved and no file
is asked about: use it only to get out of a hopeless state.

.topic "sos addline"
.title SOS ADDLINE - add a line
.toc sos operations
SOS {b ADDline}

The same as {l LINEADD|sos lineadd}.

.topic "sos alarm"
.title SOS ALARM - beep
.toc sos operations
SOS {b Alarm}

Beeps, whatever SET BEEP says.

.topic "sos beep"
.title SOS BEEP - beep
.toc sos operations
SOS {b BEEP}

Beeps, whatever SET BEEP says.

.topic "sos blankdown"
.title SOS BLANKDOWN - down to the next blank line
.toc sos operations
SOS {b BLANKDown}

Moves the current line down, one line at a time, until a line that is
blank up to the truncation column.

.topic "sos blankup"
.title SOS BLANKUP - up to the previous blank line
.toc sos operations
SOS {b BLANKUp}

Moves the current line up to the previous line that is blank up to the
truncation column.

.topic "sos blockend"
.title SOS BLOCKEND - to the end of the block
.toc sos operations
SOS {b BLOCKEnd}

Makes the last line of the marked block the current line and puts the
cursor there; for box and stream blocks also in the block's last column.
The block must be in the current file ("Marked block not in current
file").

.topic "sos blockstart"
.title SOS BLOCKSTART - to the start of the block
.toc sos operations
SOS {b BLOCKStart}

Makes the first line of the marked block the current line and puts the
cursor there; for box and stream blocks also in the block's first
column. The block must be in the current file.

.topic "sos bottomedge"
.title SOS BOTTOMEDGE - cursor to the lowest file row
.toc sos operations
SOS {b BOTTOMEdge}

Moves the cursor to the lowest row of the window that shows a line of
the file.

.topic "sos cdn"
.title SOS CDN - cursor down
.toc sos operations
SOS {b CDn}

Moves the cursor one row down, as CURSOR DOWN.

.topic "sos check"
.title SOS CHECK - checksum and balance check
.toc sos operations
SOS {b CHECK}

Shows "Checksum: n/m" for the text of the field: two sums of the
character codes weighted by their positions, over the whole text and
over the text up to the cursor, so that a line typed twice can be
compared. Then it warns "Warning: unbalanced parentheses" when ( and )
do not pair, and likewise for an odd number of single or double quotes.

The key {l Alt-F8|key a-f8} runs it.

.topic "sos cleft"
.title SOS CLEFT - cursor left
.toc sos operations
SOS {b CLeft}

Moves the cursor one column left.

.topic "sos cright"
.title SOS CRIGHT - cursor right
.toc sos operations
SOS {b CRight}

Moves the cursor one column right.

.topic "sos cup"
.title SOS CUP - cursor up
.toc sos operations
SOS {b CUp}

Moves the cursor one row up.

.topic "sos current"
.title SOS CURRENT - cursor to the current line
.toc sos operations
SOS {b CURRent}

Moves the cursor to the current line.

The key {l Shift-F2|key s-f2} runs it.

.topic "sos cursoradjust"
.title SOS CURSORADJUST - move text to the cursor
.toc sos operations
SOS {b CURSORAdjust}

Shifts the text of the field so that its first non-blank character comes
to the cursor column (never further than the field's length allows).

The key {l Ctrl-A|ctrl keys} runs it.

.topic "sos delback"
.title SOS DELBACK - delete left of the cursor
.toc sos operations
SOS {b DELBAck}

Deletes the character left of the cursor; the text after it moves left.

The key {l Backspace|key bksp} runs it.

.topic "sos delbegin"
.title SOS DELBEGIN - delete to the start of the field
.toc sos operations
SOS {b DELBEGin}

Deletes the text from the start of the field up to the cursor.

.topic "sos delchar"
.title SOS DELCHAR - delete at the cursor
.toc sos operations
SOS {b DELChar}

Deletes the character at the cursor; the text after it moves left.

The key {l Del|key del} runs it.

.topic "sos delend"
.title SOS DELEND - delete to the end of the field
.toc sos operations
SOS {b DELEnd}

Deletes the text from the cursor to the end of the field.

The key {l Ctrl-End|key end} runs it.

.topic "sos delline"
.title SOS DELLINE - delete the cursor line
.toc sos operations
SOS {b DELLine}

Deletes the cursor line (the current line when the cursor is on the
command line). On the Top or End of File line, or on a shadow row, it is
"Improper cursor position".

The key {l Alt-D|alt keys} runs it.

.topic "sos delword"
.title SOS DELWORD - delete the word
.toc sos operations
SOS {b DELWord}

Deletes the word at the cursor and the blanks after it. What a word is
follows {l set word}.

The key {l Alt-W|alt keys} runs it.

.topic "sos doprefix"
.title SOS DOPREFIX - run the prefix commands
.toc sos operations
SOS {b DOPREfix}

Runs the pending prefix commands, as Ctrl-Enter does.

The key {l Ctrl-Enter|key enter} runs it.

.topic "sos endchar"
.title SOS ENDCHAR - after the last character
.toc sos operations
SOS {b ENDChar}

Puts the cursor after the last non-blank character of the field.

The key {l End|key end} runs it.

.topic "sos endword"
.title SOS ENDWORD - to the end of the word
.toc sos operations
SOS {b ENDWord}

Puts the cursor on the last character of the word.

.topic "sos errorbeep"
.title SOS ERRORBEEP - beep if BEEP is on
.toc sos operations
SOS {b ERRORBEEP}

Beeps when {l set beep} is ON, with its tone.

.topic "sos execute"
.title SOS EXECUTE - run the command line
.toc sos operations
SOS {b EXecute}

Runs the text of the command line, as Enter there does.

The key {l Enter|key enter} runs it.

.topic "sos firstchar"
.title SOS FIRSTCHAR - to the first character
.toc sos operations
SOS {b FIRSTCHar}

Puts the cursor on the first non-blank character of the field.

.topic "sos firstcol"
.title SOS FIRSTCOL - to the first column
.toc sos operations
SOS {b FIRSTCOl}

Puts the cursor in the first column of the field.

The key {l F7|key f7} runs it.

.topic "sos instab"
.title SOS INSTAB - insert blanks to the tab stop
.toc sos operations
SOS {b INSTAB}

Inserts blanks from the cursor up to the next tab stop, pushing the text
right.

.topic "sos leftedge"
.title SOS LEFTEDGE - to the left edge
.toc sos operations
SOS {b LEFTEdge}

Puts the cursor in the first column of the command text on the command
line, otherwise of the file text on its row.

.topic "sos lineadd"
.title SOS LINEADD - add a line
.toc sos operations
SOS {b LINEAdd}

Adds an empty line after the cursor line (after the current line when
the cursor is on the command line). The cursor then goes as
{l set newlines} says: with SAMELINE it stays on the same row while the
text moves up, with BELOW it goes to the new line's row, with BELOWCURR
to that row or else to the current-line row.

The key {l F2|key f2} runs it.

.topic "sos linedel"
.title SOS LINEDEL - delete the cursor line
.toc sos operations
SOS {b LINEDel}

The same as {l DELLINE|sos delline}.

.topic "sos makecurr"
.title SOS MAKECURR - cursor line becomes current
.toc sos operations
SOS {b MAKECURR}

Makes the cursor line the current line.

The key {l F5|key f5} runs it.

.topic "sos marginl"
.title SOS MARGINL - to the left margin
.toc sos operations
SOS {b MARGINL}

Puts the cursor in the left margin column.

.topic "sos marginr"
.title SOS MARGINR - to the right margin
.toc sos operations
SOS {b MARGINR}

Puts the cursor in the right margin column.

.topic "sos mousebeep"
.title SOS MOUSEBEEP - the mouse beep
.toc sos operations
SOS {b MOUSEBEEP}

Beeps with the mouse beep's tone when {l set mousebeep} is ON. The mouse
macros use it for clicks that cannot be obeyed.

.topic "sos parindent"
.title SOS PARINDENT - to the paragraph indent
.toc sos operations
SOS {b PARINDent}

Puts the cursor in the paragraph-indent column of {l set margins}.

.topic "sos prefix"
.title SOS PREFIX - to the prefix area
.toc sos operations
SOS {b PREfix}

Puts the cursor in the prefix area of its row.

.topic "sos qcmnd"
.title SOS QCMND - empty the command line
.toc sos operations
SOS {b QCmnd}

Empties the command line and puts the cursor on it.

.topic "sos restore"
.title SOS RESTORE - back to the saved place
.toc sos operations
SOS {b RESTORE}

Puts the cursor back on the line and column kept by {l SAVE|sos save}.

.topic "sos restorecol"
.title SOS RESTORECOL - back to the saved column
.toc sos operations
SOS {b RESTORECol}

Puts the cursor back in the column kept by SAVE or SAVECOL, on its
present row.

.topic "sos restoreline"
.title SOS RESTORELINE - back to the saved line
.toc sos operations
SOS {b RESTORELine}

Puts the cursor back on the line kept by SAVE or SAVELINE, in its
present column.

.topic "sos retrieveb"
.title SOS RETRIEVEB - previous command
.toc sos operations
SOS {b RETRIEVEb}

Puts the previous command of the command history on the command line,
with the cursor at its end.

The key {l Ctrl-Up|key curu} runs it.

.topic "sos retrievef"
.title SOS RETRIEVEF - next command
.toc sos operations
SOS {b RETRIEVEF}

Puts the next (newer) command of the command history on the command
line.

The key {l Ctrl-Down|key curd} runs it.

.topic "sos rightedge"
.title SOS RIGHTEDGE - to the right edge
.toc sos operations
SOS {b RIGHTEdge}

Puts the cursor in the last column of the command line, otherwise of the
file text on its row.

.topic "sos save"
.title SOS SAVE - save the cursor place
.toc sos operations
SOS {b SAVE}

Keeps the cursor's line and column, for RESTORE.

.topic "sos savecol"
.title SOS SAVECOL - save the cursor column
.toc sos operations
SOS {b SAVECol}

Keeps the cursor's column, for RESTORECOL.

.topic "sos saveline"
.title SOS SAVELINE - save the cursor line
.toc sos operations
SOS {b SAVELine}

Keeps the cursor's line, for RESTORELINE.

.topic "sos setcolptr"
.title SOS SETCOLPTR - column pointer to the cursor
.toc sos operations
SOS {b SETCOLPtr}

Sets the column pointer to the cursor column, kept within the zone (one
column on either side allowed).

.topic "sos setleftm"
.title SOS SETLEFTM - left margin at the cursor
.toc sos operations
SOS {b SETLeftm}

Sets the left margin to the cursor column (not past the truncation
column); a right margin left of it is moved up to it.

.topic "sos settab"
.title SOS SETTAB - tab stop at the cursor
.toc sos operations
SOS {b SETTAB}

Adds a tab stop at the cursor column (at most 32 tab stops; see
{l set tabs}).

.topic "sos startword"
.title SOS STARTWORD - to the start of the word
.toc sos operations
SOS {b STARTWord}

Puts the cursor on the first character of the word.

.topic "sos tabb"
.title SOS TABB - previous tab stop
.toc sos operations
SOS {b TABB}

Moves the cursor back to the previous tab stop; in the file area it goes
on to the row above.

The key {l Shift-Tab|key tab} runs it.

.topic "sos tabf" "sos tab"
.title SOS TABF - next tab stop
.toc sos operations
SOS {b TABf}

Moves the cursor to the next tab stop; in the file area it goes on to
the next row. "sos tab" means TABF.

The key {l F4|key f4} runs it.

.topic "sos tabcmd"
.title SOS TABCMD - to the command line
.toc sos operations
SOS {b TABCmd}

Moves the cursor to the command line.

.topic "sos tabcmdb"
.title SOS TABCMDB - command line of the previous window
.toc sos operations
SOS {b TABCMDB}

Moves the cursor to the command line of the previous window.

.topic "sos tabcmdf"
.title SOS TABCMDF - command line of the next window
.toc sos operations
SOS {b TABCMDF}

Moves the cursor to the command line of the next window.

The key {l F10|key f10} runs it.

.topic "sos tabfieldb"
.title SOS TABFIELDB - previous field
.toc sos operations
SOS {b TABFIELDB}

Moves the cursor to the previous field: the prefix area, the text, the
row above.

The key {l Shift-Tab|key tab} runs it.

.topic "sos tabfieldf"
.title SOS TABFIELDF - next field
.toc sos operations
SOS {b TABFIELDf}

Moves the cursor to the next field: from the prefix area to the text,
from the text to the next row's prefix area.

The key {l Tab|key tab} runs it.

.topic "sos tabwordb"
.title SOS TABWORDB - previous word
.toc sos operations
SOS {b TABWORDB}

Moves the cursor to the start of the previous word.

The key {l Ctrl-Left|key curl} runs it.

.topic "sos tabwordf" "sos tabword"
.title SOS TABWORDF - next word
.toc sos operations
SOS {b TABWORDf}

Moves the cursor to the start of the next word. "sos tabword" means
TABWORDF.

The key {l Ctrl-Right|key curr} runs it.

.topic "sos topedge"
.title SOS TOPEDGE - cursor to the highest file row
.toc sos operations
SOS {b TOPEdge}

Moves the cursor to the highest row of the window that shows a line of
the file.
