.; Macro files, macro libraries, the macro search, REXX macros, errors.
.topic "macro files" "writing macros" "macro libraries" .vml .vex
.title Macros: files, libraries and how they are found
.toc vrmtoc
.seealso vexx, macro, define, macros, set macropath, profile
A macro is a small program in the {l VEXX|vexx} language. Macros are
run by name ({l macro} name, or the name alone with {l set impmacro}
ON), by keys (each key's definition is a macro), by the mouse and by the
profile. They are kept in three places:

- {b In storage}: made by {l define} or loaded from a library. They stay
  until {l purge} removes them.
- {b Macro files}: name.vex, read and run each time. The file is looked
  for in the current directory, then along {l set macropath}; a name
  without a directory is then looked for in your own macro folder,
  $XDG_CONFIG_HOME/virno (or ~/.config/virno when XDG_CONFIG_HOME is not
  set), then in the installed data folder (share/virno), where the
  macros that come with virno are, and last in the folder that holds the
  virno program itself.
- {b Macro libraries}: name.vml, loaded with "define name.vml". Each
  macro starts with a line ":name"; its body is the lines up to the next
  ":" line. A name that is a key name defines that key. Lines before the
  first header may only be empty or comments ("*" or "/*").

  * my keys
  :f5
  'sos makecurr'
  :c-s
  'save'
  if rc = 0 then 'msg Saved'
  :tidy c h
  'change /  / /* *'

Words after the name on a header line are file extensions: the macro is
then defined only when the current file has one of them (the first three
letters count), so a library can define keys for C files only.

{l macros} writes every definition into a file in this layout, so you
can edit your keys and load them again.

A macro line holds at most 250 characters; a macro at most 1000 lines.
Commands in a macro are strings: 'locate /x/' is sent to the editor and
sets RC. A macro whose first line starts with "/*" is a
{l REXX macro|rexx macros}.

When a macro fails, the message names it: "Macro "tidy" line 3 col 9 -
Error 96: Invalid expression", and the return code is 98. See
{l errors} for the numbers.

.topic "rexx macros" rexx regina
.title REXX macros
.toc macro files
.seealso macro files, set rexxio, set rexxversion, option macrospace
A macro whose text starts with a comment "/*" is a REXX macro. The
editor hands it to the installed REXX interpreter (Regina, through its
library libregina.so), so the whole REXX language is available: SELECT,
SIGNAL, decimal arithmetic, the REXX built-in functions and so on.

- Commands in the macro go to the editor: the editor is the macro's
  command environment "VIRNO", and RC is the command's return code.
- The editor's functions can be called: the Boolean functions such as
  eof() and command(), the query functions such as zone.1() and
  curline.3(), and the VEXX built-ins that REXX has not got itself.
- EXTRACT, READV and the other commands that set variables set the REXX
  macro's variables.
- With {l set rexxio} ON, SAY goes to the message line, PULL reads from
  the command line, and trace output to the debugging window.

  /* count the words of the file */
  'extract /size'
  n = 0
  do i = 1 to size.1
    ':'i; 'extract /curline'
    n = n + words(curline.3)
  end
  say n 'words'

When no REXX interpreter can be loaded the error is "REXX macro
encountered, but REXX is not available". An error that the interpreter
reports in the macro is shown by it, and then the editor reports "Error
in REXX macro" with the macro's name.
