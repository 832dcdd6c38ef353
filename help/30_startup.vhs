.; Start-up options: on the command line, in VIRNO, and after "(" of VIRNO.
.topic "startup options" "start-up options" "options of virno"
.title Start-up options
.toc vrmtoc
.seealso starting, virno, profile
Start-up options follow a left parenthesis, on the command line of the
editor, in the VIRNO environment variable, or after the fileid of a
{l virno} command. They may be shortened to the upper-case part shown.

  virno notes.txt (noprofile width 2000
  v report.txt (new lock

Options marked * apply to the whole run and are accepted only when the
editor starts; the others may be given for each file you edit.

  {l CHARset|option charset} *        UTF8 or CP437: how text is shown and typed
  {l DEFPROFile|option defprofile} *   name of the default profile
  {l DEVICE|option device} *        accepted, no effect
  {l ISA|option isa} *           ISA size shown by QUERY ISA
  {l LOCK|option lock}            lock the file
  {l MACROPath|option macropath} *    where macros are looked for
  {l MACROSPACE|option macrospace} *    use the REXX interpreter's macro space
  {l MOUSESOFTRESET|option mousesoftreset} * accepted, no effect
  {l NEW|option new}             the file is new: do not read it
  {l NODEFEXT|option nodefext}        no default extension for this fileid
  {l NOEMS|option noems} *         accepted, no effect
  {l NOLOCK|option nolock}          do not lock the file
  {l NOMOUSE|option nomouse} *       no mouse support
  {l NOMsg|option nomsg}           start the file with messages off
  {l NOPROFile|option noprofile}       do not run the profile
  {l NORexx|option norexx} *        accepted, no effect
  {l NOSCreen|option noscreen} *      run without the full screen
  {l NOXMS|option noxms} *         accepted, no effect
  {l PATH|option path} *          where files are looked for
  {l PREXX|option prexx} *         choose the REXX interpreter
  {l PROFDEBUG|option profdebug}       trace the profile
  {l PROFile|option profile}         run this profile
  {l REXXSAA|option rexxsaa} *       choose the REXX interpreter
  {l UMB|option umb} *           accepted, no effect
  {l Width|option width} *         maximum line length

A word that is no option is "Invalid operand". An option marked * given
on a later VIRNO command is "Invalid operand" too.

.topic "option charset"
.title CHARSET option - how text is shown and typed
.toc startup options
.seealso set charset
(CHARset UTF8 | CP437

Starts with SET CHARSET UTF8 or CP437 instead of the locale's choice.

  virno dos.txt (charset cp437

.topic "option defprofile"
.title DEFPROFILE option - the name of the default profile
.toc startup options
.seealso profile, set defprofile
(DEFPROFile name

The profile macro is called name instead of "profile"; a name with
blanks goes in double quotes. Useful in the VIRNO environment variable.

  export VIRNO='defprofile myprof'

.topic "option device" "option mousesoftreset" "option noems" "option norexx" "option noxms" "option umb"
.title Options that are accepted and change nothing
.toc startup options
(DEVICE  (MOUSESOFTRESET  (NOEMS  (NORexx  (NOXMS  (UMB

These options are accepted at start-up, so that scripts and environment
settings made for other editions of the editor work unchanged. They
have no effect here. DEVICE takes no value.

.topic "option isa"
.title ISA option - the ISA size
.toc startup options
.seealso set isa
(ISA n

A number from 4 to 64, shown by QUERY ISA. It has no other effect.

.topic "option lock" "option nolock"
.title LOCK and NOLOCK options - lock the file or not
.toc startup options
.seealso lock, set locking
(LOCK  (NOLOCK

LOCK locks the file as soon as it is read, as the {l lock} command
does; a file that does not exist yet is created and locked. NOLOCK
does not lock it, even with SET LOCKING ON.

.topic "option macropath"
.title MACROPATH option - where macros are looked for
.toc startup options
.seealso set macropath
(MACROPath value

Sets {l set macropath} before the profile runs: ON, OFF or the name of
an environment variable (at most 16 characters).

.topic "option macrospace"
.title MACROSPACE option - macros in the REXX macro space
.toc startup options
.seealso rexx macros
(MACROSPACE

Before looking for a macro file, the editor asks the external REXX
interpreter whether its macro space holds a macro of that name, and runs
it from there.

.topic "option new"
.title NEW option - a new file
.toc startup options
(NEW

The file is taken as new: the editor does not look for it on disk and
starts with an empty file. Saving it writes over a file of that name only
with FFILE or SSAVE.

.topic "option nodefext"
.title NODEFEXT option - no default extension
.toc startup options
.seealso set defext
(NODEFEXT

Takes the fileid as typed, even with SET DEFEXT ON.

.topic "option nomouse"
.title NOMOUSE option - no mouse
.toc startup options
.seealso set mouse
(NOMOUSE

The editor does not use the mouse, so the terminal's own mouse selection
keeps working.

.topic "option nomsg"
.title NOMSG option - start without messages
.toc startup options
.seealso set msgmode
(NOMsg

The new file's window starts with SET MSGMODE OFF.

.topic "option noprofile"
.title NOPROFILE option - do not run the profile
.toc startup options
.seealso profile
(NOPROFile

No profile runs for this file. It also cancels an earlier PROFILE option.

.topic "option noscreen"
.title NOSCREEN option - run without the full screen
.toc startup options
.seealso starting
(NOSCreen

The editor does not take over the terminal: messages are written to
standard output line by line, and keys (or commands followed by Enter)
are read from standard input. It implies NOMOUSE. The editor works this
way by itself when standard input is not a terminal, which is how
scripts run it:

  printf 'c/old/new/ * *\nfile\n' | virno notes.txt

ALERT, DIALOG and the mouse are not available then.

.topic "option path"
.title PATH option - where files are looked for
.toc startup options
.seealso set path
(PATH value

Sets {l set path}: ON, OFF or the name of an environment variable (at
most 16 characters).

.topic "option prexx" "option rexxsaa"
.title PREXX and REXXSAA options - the REXX interpreter
.toc startup options
.seealso rexx macros
(PREXX  (REXXSAA

Choose which external REXX interpreter REXX macros run in. On Linux both
choices lead to the installed REXX library (Regina), so either may be
given; without them the editor finds the library by itself.

.topic "option profdebug"
.title PROFDEBUG option - trace the profile
.toc startup options
.seealso debug, profile
(PROFDEBUG

Runs the profile under the tracer, as DEBUG would, so that you can step
through it in the debugging window.

.topic "option profile"
.title PROFILE option - run this profile
.toc startup options
.seealso profile, option noprofile
(PROFile name

Runs the named macro as the profile for this file (also when REPROFILE
is OFF and it is not the first file). A profile named this way must
exist. A name with blanks goes in double quotes.

.topic "option width"
.title WIDTH option - maximum line length
.toc startup options
.seealso set width, set trunc
(Width n | *

The longest line the editor holds: 255 to 32000, "*" for 32000
(default 512). A longer line in a file is split into lines of that
length when the file is read, and the load says "n line(s) split"; saving
then writes the pieces as lines of their own, so open such a file with a
larger WIDTH. It also limits the length of commands.

  virno data.csv (width 4000
