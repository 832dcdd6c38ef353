.; Index topics: every command and every SET option, with links.
.topic commands "command list" "all commands"
.title Commands
.toc vrmtoc
.fixed 3
Command       What it does                   (upper case: the abbreviation)
{d -------------------------------------------------------------------------}
Select a name with Tab and press Enter to see its topic.
  {l =|=}             run the last command again
  {l ?|?}             recall earlier commands
  {l Add|add}           add empty lines
  {l ALERT|alert}         show a message box (macros)
  {l ALL|all}           show only lines that match a target
  {l ALter|alter}         change one character into another
  {l BAckward|backward}      scroll back by pages
  {l Bottom|bottom}        go to the last line
  {l CANCEL|cancel}        quit every unchanged file
  {l CAppend|cappend}       append text to the current line
  {l CDelete|cdelete}       delete columns
  {l CEnter|center}        center text between the margins
  {l CFirst|cfirst}        column pointer to zone start
  {l Change|change}        change one string into another
  {l CHDir|chdir}         change the current directory
  {l CHDRive|chdrive}       refused: Linux has no drives
  {l CInsert|cinsert}       insert text at the column pointer
  {l CLAst|clast}         column pointer to zone end
  {l CLocate|clocate}       move the column pointer
  {l CMATCH|cmatch}        find the matching bracket
  {l CMSG|cmsg}          put text on the command line
  {l COMMAND|command}       run a command, bypassing synonyms
  {l COMPress|compress}      turn blanks into tabs
  {l COpy|copy}          copy lines or the marked block
  {l COUnt|count}         count occurrences of a string
  {l COVerlay|coverlay}      overlay text at the column pointer
  {l CReplace|creplace}      replace text at the column pointer
  {l CURsor|cursor}        move the cursor
  {l DEBUG|debug}         run a macro under the tracer
  {l DEFine|define}        define a key or a macro
  {l DELete|delete}        delete lines or the marked block
  {l DIALOG|dialog}        ask for a text in a dialog box (macros)
  {l DIR|dir}           list files and directories
  {l DIRAppend|dirappend}     add to a directory listing
  {l DIRSORT|dirsort}       sort a directory listing
  {l DMSG|dmsg}          write a line in the debugging window
  {l DOS|dos}           run a shell command
  {l DOSNowait|dosnowait}     run a shell command without waiting
  {l DOSQuiet|dosquiet}      run a shell command quietly
  {l Down|down}          move the current line down
  {l DUPlicate|duplicate}     duplicate lines
  {l EDITV|editv}         keep values between macros
  {l EMSG|emsg}          show an error message
  {l ERASE|erase}         delete a file on disk
  {l EXPand|expand}        turn tabs into blanks
  {l EXTract|extract}       put settings into macro variables
  {l FFile|ffile}         save and quit, no checks
  {l FILE|file}          save the file and quit it
  {l FILLbox|fillbox}       fill the box block with a character
  {l Find|find}          find a line starting with a text
  {l FINDUp|findup}        FIND upward
  {l FLOW|flow}          reflow paragraphs
  {l FOrward|forward}       scroll forward by pages
  {l FUp|fup}           FIND upward
  {l GET|get}           insert lines from a file
  {l HELP|help}          show help
  {l HEXType|hextype}       show character codes
  {l HIT|hit}           queue keys or macros to run
  {l IMMediate|immediate}     run one line of VEXX
  {l Input|input}         add a line, or enter input mode
  {l Join|join}          join the next line to this one
  {l LEft|left}          shift the view left
  {l LEFTAdjust|leftadjust}    move text to the left margin
  {l LESS|less}          show fewer lines
  {l Locate|locate}        go to a target
  {l LOCK|lock}          lock the file
  {l LOWercase|lowercase}     change letters to lower case
  {l LPrefix|lprefix}       run a prefix command from a macro
  {l MACRO|macro}         run a macro
  {l MACROS|macros}        list macros and key definitions
  {l MARK|mark}          mark a block
  {l MErge|merge}         merge lines over other lines
  {l MODify|modify}        edit a setting on the command line
  {l MORE|more}          show more lines
  {l MOve|move}          move lines or the marked block
  {l MSG|msg}           show a message
  {l Next|next}          move the current line down
  {l NFind|nfind}         find a line not starting with a text
  {l NFINDUp|nfindup}       NFIND upward
  {l NFUp|nfup}          NFIND upward
  {l NOMSG|nomsg}         run a command without messages
  {l Overlay|overlay}       overlay text on the current line
  {l OVERLAYBox|overlaybox}    overlay the box block
  {l PREServe|preserve}      save the settings of a view
  {l PRint|print}         print lines or text
  {l PURge|purge}         remove a macro from storage
  {l PUT|put}           write lines to a file
  {l PUTD|putd}          write lines to a file and delete them
  {l QQuit|qquit}         quit without saving
  {l Query|query}         show a setting
  {l QUIT|quit}          quit an unchanged file
  {l READV|readv}         read a key or a line (macros)
  {l RECover|recover}       bring back deleted lines
  {l REDO|redo}          redo what UNDO undid
  {l REFRESH|refresh}       redraw the screen
  {l REName|rename}        rename a file on disk
  {l REPEat|repeat}        repeat the last command on more lines
  {l Replace|replace}       replace the current line
  {l RESet|reset}         unmark the block, clear prefixes
  {l RESTore|restore}       restore preserved settings
  {l RGTLEFT|rgtleft}       shift the view right or back
  {l RIght|right}         shift the view right
  {l RIGHTAdjust|rightadjust}   move text to the right margin
  {l SAVE|save}          save the file
  {l SCHange|schange}       change strings one by one, asking
  {l Set|set}           change a setting
  {l SHift|shift}         shift text left or right
  {l SORT|sort}          sort lines
  {l SOS|sos}           cursor and field operations
  {l SPlit|split}         split the line at the cursor
  {l SPLTJOIN|spltjoin}      split or join at the cursor
  {l SSave|ssave}         save, no checks
  {l STATus|status}        show many settings at once
  {l SYNEX|synex}         run a command with synonyms
  {l TAG|tag}           tag lines that match a target
  {l TEXT|text}          type text at the cursor
  {l TFind|tfind}         find a target at the zone start
  {l TOP|top}           go to the Top of File
  {l UNDO|undo}          undo the last change
  {l UNLOCK|unlock}        release the file lock
  {l Up|up}            move the current line up
  {l UPPercase|uppercase}     change letters to upper case
  {l VHELP|vhelp}         show help
  {l Virno|virno}         edit a file
  {l Xedit|xedit}         edit a file (same as VIRNO)

.topic "set options" options "all options" "option list" settings
.title SET options
.toc vrmtoc
.seealso set, query, extract, modify, status
.fixed 4
Option        Kept for  What it is
{d -------------------------------------------------------------------------}
"all": one value for the editor; "file", "view": one per file or window;
"query": can be queried but not set. Upper case: the abbreviation.
  {l =|set =}           view      the last command, for the = command
  {l ALT|set alt}         file      alteration counts of the file
  {l ARBchar|set arbchar}     view      wild-card characters in strings
  {l ARRow|set arrow}       view      the "====>" arrow of the command line
  {l ATTRibutes|set attributes}  file      all colours as numbers
  {l AUtosave|set autosave}    file      autosave every n alterations
  {l AUTOSCroll|set autoscroll}  view      how far the text shifts sideways
  {l BACKup|set backup}      file      keep a .bak copy when saving
  {l BEEP|set beep}        all       beep on errors
  {l BLINK|set blink}       all       blinking or bright backgrounds
  {l BLOCK|set block}       query     the marked block (query)
  {l BORDer|set border}      all       screen border colour
  {l CASE|set case}        view      upper-case typing; case in searches
  {l CHARset|set charset}   all       UTF8 or CP437: how text is shown and typed
  {l CLICK|set click}       query     last mouse press (query)
  {l CLOCK|set clock}       all       clock on the status line
  {l CMDline|set cmdline}     view      where the command line is
  {l COLOR|set color}       file      colours of the screen areas
  {l COLumn|set column}      query     the focus column (query)
  {l CURLine|set curline}     view      row of the current line
  {l CURRENT|set current}     query     nothing (query)
  {l CURSor|set cursor}      query     cursor position (query)
  {l CURSORSHape|set cursorshape} all       cursor shapes
  {l DEBUGGing|set debugging}   all       the debugging window
  {l DEFEXT|set defext}      all       default extension for fileids
  {l DEFPROFile|set defprofile}  query     name of the profile (query)
  {l DEFSORT|set defsort}     all       order of DIR listings
  {l DIRectory|set directory}   query     the current directory (query)
  {l DIRFileid|set dirfileid}   query     file named on the focus line (query)
  {l DIRFORMat|set dirformat}   all       field widths of DIR listings
  {l DISPlay|set display}     view      selection levels shown
  {l DRAG|set drag}        all       what mouse dragging marks
  {l EAPreserve|set eapreserve}  file      keep extended attributes
  {l EFILEId|set efileid}     query     fileid the file was loaded under (query)
  {l EOF|set eof}         query     focus on the End of File (query)
  {l EOFIN|set eofin}       file      end-of-file byte when reading
  {l EOFOUT|set eofout}      file      line end and end-of-file byte when writing
  {l EOL|set eol}         query     focus column past the zone (query)
  {l EOLIN|set eolin}       file      line ends when reading
  {l EOLOUT|set eolout}      file      line ends when writing
  {l FCASE|set fcase}       all       case of fileids
  {l FExt|set fext}        file      extension of the fileid
  {l FIELD|set field}       query     text of the cursor field (query)
  {l FIELDWORD|set fieldword}   query     word at the cursor (query)
  {l FILEId|set fileid}      file      the fileid of the file
  {l FILESTATUS|set filestatus}  query     lock and read-only state (query)
  {l FLscreen|set flscreen}    query     first and last line shown (query)
  {l FMode|set fmode}       file      drive part of the fileid
  {l FName|set fname}       file      name part of the fileid
  {l FOCUS|set focus}       query     nothing (query)
  {l FOCUSWORD|set focusword}   query     word at the focus column (query)
  {l FORMAT|set format}      view      FLOW justification and spacing
  {l FPath|set fpath}       file      path part of the fileid
  {l FType|set ftype}       file      extension of the fileid
  {l HEX|set hex}         view      hexadecimal string operands
  {l HEXDISPlay|set hexdisplay}  all       character code on the status line
  {l HIGHlight|set highlight}   view      which lines are highlighted
  {l IDline|set idline}      view      the id line
  {l IMPMACro|set impmacro}    view      commands may be macros
  {l INPUTMode|set inputmode}   view      what INPUT does without text
  {l INSERTmode|set insertmode}  all       insert or overtype
  {l ISA|set isa}         query     ISA size (query)
  {l KEYBoard|set keyboard}    all       keyboard kind
  {l LASTKEY|set lastkey}     query     recent keys (query)
  {l LASTmsg|set lastmsg}     query     last message (query)
  {l LASTOP|set lastop}      all       remembered operands
  {l LASTRC|set lastrc}      query     last return code (query)
  {l LENgth|set length}      query     length of the focus line (query)
  {l LIne|set line}        query     number of the focus line (query)
  {l LINEFLAG|set lineflag}    file      change, new and tag flags of lines
  {l LINENd|set linend}      view      several commands on one line
  {l LOCKING|set locking}     all       lock files when they are loaded
  {l LOGO|set logo}        all       start-up logo
  {l LRecl|set lrecl}       file      record length when writing
  {l LScreen|set lscreen}     query     window and screen size (query)
  {l MACRO|set macro}       query     text of a stored macro (query)
  {l MACROPath|set macropath}   all       where macros are looked for
  {l MARgins|set margins}     view      left, right margin and indent
  {l MEMory|set memory}      query     memory figures (query)
  {l MONitor|set monitor}     all       colour or mono screen
  {l MOUSE|set mouse}       all       mouse support
  {l MOUSEBAR|set mousebar}    all       the mouse bar row
  {l MOUSEBEEP|set mousebeep}   all       beep for refused mouse actions
  {l MOUSETEXT|set mousetext}   all       text of the mouse bar
  {l MSGLine|set msgline}     view      where messages are shown
  {l MSGMode|set msgmode}     view      show or hide messages
  {l NBFile|set nbfile}      query     number of files (query)
  {l NBScope|set nbscope}     query     lines in scope (query)
  {l NEWLines|set newlines}    view      cursor after a line is added
  {l NOVALUE|set novalue}     all       unset VEXX variables are errors
  {l NUMber|set number}      view      line numbers in the prefix area
  {l OPMODE|set opmode}      query     kind of session (query)
  {l OPSYS|set opsys}       query     operating system (query)
  {l PATH|set path}        all       where files are looked for
  {l Point|set point}       file      name a line
  {l PREfix|set prefix}      view      the prefix area
  {l PRINTER|set printer}     all       where PRINT writes
  {l PSCReen|set pscreen}     all       physical screen size
  {l RANge|set range}       view      part of the file to work in
  {l RECFm|set recfm}       file      fixed or varying records
  {l REPROFile|set reprofile}   all       run the profile for every file
  {l RESERved|set reserved}    file      reserved rows of a file
  {l RETRace|set retrace}     all       accepted, no effect
  {l REXXIO|set rexxio}      all       REXX macro input and output
  {l REXXversion|set rexxversion} query     REXX interpreter (query)
  {l RIGHTCTRL|set rightctrl}   all       right Ctrl key as Enter
  {l RING|set ring}        query     files in the ring (query)
  {l SCALe|set scale}       view      the scale row
  {l SCOPE|set scope}       view      which lines commands see
  {l SCReen|set screen}      all       number and layout of windows
  {l SCROLLbar|set scrollbar}   all       scroll bars
  {l SELect|set select}      file      selection level of lines
  {l SHADow|set shadow}      view      rows for excluded lines
  {l SHARING|set sharing}     all       how files are shared
  {l SHIFTState|set shiftstate}  all       shift states on the status line
  {l SIze|set size}        query     number of lines (query)
  {l STATUSLine|set statusline}  all       the status line
  {l STAY|set stay}        view      current line after a search fails
  {l STReam|set stream}      view      column searches go past the line
  {l SWAP|set swap}        all       accepted, no effect
  {l SYNonym|set synonym}     view      command synonyms
  {l SYSRC|set sysrc}       all       exit code of the editor
  {l TABLine|set tabline}     view      the tab line
  {l TABs|set tabs}        view      tab stops
  {l TABSIn|set tabsin}      file      expand tabs when reading
  {l TABSOut|set tabsout}     file      compress tabs when writing
  {l TARGet|set target}      query     last target found (query)
  {l THIGHlight|set thighlight}  view      highlight the found string
  {l TIME|set time}        query     date and time (query)
  {l TIMECHECK|set timecheck}   file      warn when the disk file changed
  {l TOF|set tof}         query     focus on Top of File (query)
  {l TOFEOF|set tofeof}      view      show the Top and End of File lines
  {l TOL|set tol}         query     focus column before the zone (query)
  {l TOPVIEW|set topview}     all       accepted, no effect
  {l TRAILING|set trailing}    file      trailing blanks
  {l TRunc|set trunc}       view      truncation column
  {l UNDO|set undo}        query     undo levels (query)
  {l UNDOING|set undoing}     file      undo on or off, limits
  {l VARblank|set varblank}    view      blanks in strings match runs
  {l Verify|set verify}      view      columns shown, text or hex
  {l VERShift|set vershift}    query     sideways shift (query)
  {l VERSION|set version}     query     program version (query)
  {l Width|set width}       query     maximum line length (query)
  {l WORD|set word}        view      what a word is
  {l WORDWrap|set wordwrap}    view      wrap words at the right margin
  {l WRap|set wrap}        view      searches wrap around the file
  {l Zone|set zone}        view      columns searched and changed
