.; SOS operations: the cursor and field operations of the SOS command.
.topic "sos operations" "sos list"
.title SOS operations
.toc vrmtoc
.seealso sos, keys, define
The {l sos} command runs cursor and field operations one after the
other: "sos lineadd marginl". The field is the command line, the prefix
area or the text of a line, whichever holds the cursor. Upper case shows
the shortest abbreviation.

{l Moving the cursor|sos cursor moves}: CLeft CRight CUp CDn CURRent
  FIRSTCHar FIRSTCOl ENDChar STARTWord ENDWord LEFTEdge RIGHTEdge
  TOPEdge BOTTOMEdge MARGINL MARGINR PARINDent PREfix TABCmd TABCMDB
  TABCMDF TABFIELDB TABFIELDf TABB TABf TABWORDB TABWORDf SETCOLPtr
{l Saving and restoring the cursor|sos save}: SAVE SAVECol SAVELine
  RESTORE RESTORECol RESTORELine
{l Editing the field|sos editing}: DELBAck DELBEGin DELChar DELEnd DELWord
  INSTAB CURSORAdjust
{l Lines|sos lines}: LINEAdd ADDline LINEDel DELLine BLANKDown BLANKUp
  MAKECURR BLOCKStart BLOCKEnd
{l Commands and prefixes|sos commands}: EXecute QCmnd RETRIEVEb RETRIEVEF
  DOPREfix
{l Settings|sos settings}: SETLeftm SETTAB
{l Sounds and the rest|sos sounds}: Alarm BEEP ERRORBEEP MOUSEBEEP CHECK
  ABORT

An operation that is not in the list is "Invalid operand"; the
operations before it stay done.

.topic "sos cursor moves" "sos cleft" "sos cright" "sos cup" "sos cdn" "sos current" "sos firstchar" "sos firstcol" "sos endchar" "sos startword" "sos endword" "sos leftedge" "sos rightedge" "sos topedge" "sos bottomedge" "sos marginl" "sos marginr" "sos parindent" "sos prefix" "sos tabcmd" "sos tabcmdb" "sos tabcmdf" "sos tabfieldb" "sos tabfieldf" "sos tabb" "sos tabf" "sos tab" "sos tabwordb" "sos tabwordf" "sos tabword" "sos setcolptr"
.title SOS: moving the cursor
.toc sos operations
  {b CLeft}, {b CRight}  one column left or right
  {b CUp}, {b CDn}       one row up or down (CDN runs CURSOR DOWN)
  {b CURRent}      to the current line
  {b FIRSTCHar}    to the first non-blank character of the field
  {b FIRSTCOl}     to the first column of the field
  {b ENDChar}      after the last non-blank character of the field
  {b STARTWord}    to the start of the word; {b ENDWord} to its end
  {b LEFTEdge}     to the first column of the command or of the text
  {b RIGHTEdge}    to the last column of the command line or text area
  {b TOPEdge}      to the top file row that shows a line
  {b BOTTOMEdge}   to the bottom file row that shows a line
  {b MARGINL}, {b MARGINR}  to the left or right margin column
  {b PARINDent}    to the paragraph-indent column
  {b PREfix}       to the prefix area of the cursor row
  {b TABCmd}       to the command line
  {b TABCMDB}, {b TABCMDF}  to the command line of the previous or next
                 window
  {b TABFIELDf}, {b TABFIELDB}  to the next or previous field (prefix
                 area, text, next row)
  {b TABf}, {b TABB}     to the next or previous tab stop, across rows
  {b TABWORDf}, {b TABWORDB}  to the start of the next or previous word
  {b SETCOLPtr}    sets the column pointer to the cursor column

.topic "sos save" "sos savecol" "sos saveline" "sos restore" "sos restorecol" "sos restoreline"
.title SOS: saving and restoring the cursor
.toc sos operations
  {b SAVE}         remembers the cursor's line and column
  {b SAVECol}, {b SAVELine}  remembers only the column, or only the line
  {b RESTORE}      puts the cursor back on the saved line and column
  {b RESTORECol}   back to the saved column, on the cursor row
  {b RESTORELine}  back to the saved line, in the same column

  'sos save'; 'locate /x/'; 'sos restore'

.topic "sos editing" "sos delback" "sos delbegin" "sos delchar" "sos delend" "sos delword" "sos instab" "sos cursoradjust"
.title SOS: editing the field
.toc sos operations
  {b DELBAck}      deletes the character left of the cursor (Backspace)
  {b DELBEGin}     deletes from the start of the field to the cursor
  {b DELChar}      deletes the character at the cursor (Del)
  {b DELEnd}       deletes from the cursor to the end (Ctrl-End)
  {b DELWord}      deletes the word at the cursor and the blanks after
                 it (Alt-W)
  {b INSTAB}       inserts blanks up to the next tab stop
  {b CURSORAdjust} moves the text so that its first non-blank character
                 comes to the cursor column (Ctrl-A)

.topic "sos lines" "sos lineadd" "sos addline" "sos linedel" "sos delline" "sos blankdown" "sos blankup" "sos makecurr" "sos blockstart" "sos blockend"
.title SOS: lines
.toc sos operations
.seealso set newlines
  {b LINEAdd}, {b ADDline}  adds a blank line after the cursor line (after
                 the current line from the command line); where the
                 cursor goes follows {l set newlines}
  {b LINEDel}, {b DELLine}  deletes the cursor line (Alt-D); not on the Top
                 or End of File nor on a shadow row
  {b BLANKDown}, {b BLANKUp}  moves the current line down or up to the
                 next blank line
  {b MAKECURR}     makes the cursor line the current line (F5)
  {b BLOCKStart}, {b BLOCKEnd}  to the first or last line and column of
                 the marked block

.topic "sos commands" "sos execute" "sos qcmnd" "sos retrieveb" "sos retrievef" "sos doprefix"
.title SOS: commands and prefix commands
.toc sos operations
  {b EXecute}      runs the command line (Enter)
  {b QCmnd}        empties the command line and puts the cursor on it
  {b RETRIEVEb}, {b RETRIEVEF}  puts the previous or next remembered
                 command on the command line (Ctrl-Up, Ctrl-Down)
  {b DOPREfix}     runs the pending prefix commands (Ctrl-Enter)

.topic "sos settings" "sos setleftm" "sos settab"
.title SOS: settings
.toc sos operations
  {b SETLeftm}     sets the left margin to the cursor column
  {b SETTAB}       adds a tab stop at the cursor column (at most 32)

.topic "sos sounds" "sos alarm" "sos beep" "sos errorbeep" "sos mousebeep" "sos check" "sos abort"
.title SOS: sounds, CHECK and ABORT
.toc sos operations
.seealso exit codes
  {b Alarm}, {b BEEP}   beeps
  {b ERRORBEEP}    beeps when {l set beep} is ON
  {b MOUSEBEEP}    beeps with the mouse beep when {l set mousebeep} is ON
  {b CHECK}        shows "Checksum: n/m" for the field (the whole text and
                 the text up to the cursor), and warns about unbalanced
                 parentheses and odd numbers of quotes (Alt-F8)
  {b ABORT}        ends the editor at once, without saving anything,
                 with exit code 4
