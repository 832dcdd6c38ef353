#!/usr/bin/env python3
"""Coverage of the help text: every command, SET option, start-up option, SOS
operation, prefix command, defined key, VEXX instruction, function and numbered
error has a topic, and the index topics show each name's minimum abbreviation
in upper case. The tables below are the system's own keyword tables."""
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
from check_refs import split_names  # noqa: E402

# name/minimum abbreviation
COMMANDS = [
    '=/1', '?/1', 'add/1', 'alert/5', 'all/3', 'alter/2', 'backward/2', 'bottom/1',
    'cancel/6', 'cappend/2', 'cdelete/2', 'center/2', 'cfirst/2', 'change/1', 'chdir/3',
    'chdrive/4', 'cinsert/2', 'clast/3', 'clocate/2', 'cmatch/6', 'cmsg/4', 'command/7',
    'compress/4', 'copy/2', 'count/3', 'coverlay/3', 'creplace/2', 'cursor/3', 'debug/5',
    'define/3', 'delete/3', 'dialog/6', 'dir/3', 'dirappend/4', 'dirsort/7', 'dmsg/4',
    'dos/3', 'dosnowait/4', 'dosquiet/4', 'down/1', 'duplicate/3', 'editv/5', 'emsg/4',
    'erase/5', 'expand/3', 'extract/3', 'ffile/2', 'file/4', 'fillbox/4', 'find/1',
    'findup/5', 'flow/4', 'forward/2', 'fup/2', 'get/3', 'help/4', 'hextype/4', 'hit/3',
    'immediate/3', 'input/1', 'join/1', 'left/2', 'leftadjust/5', 'less/4', 'locate/1',
    'lock/4', 'lowercase/3', 'lprefix/2', 'macro/5', 'macros/6', 'mark/4', 'merge/2',
    'modify/3', 'more/4', 'move/2', 'msg/3', 'next/1', 'nfind/2', 'nfindup/6', 'nfup/3',
    'nomsg/5', 'overlay/1', 'overlaybox/8', 'preserve/4', 'print/2', 'purge/3', 'put/3',
    'putd/4', 'qquit/2', 'query/1', 'quit/4', 'readv/5', 'recover/3', 'redo/4',
    'refresh/7', 'rename/3', 'repeat/4', 'replace/1', 'reset/3', 'restore/4', 'rgtleft/7',
    'right/2', 'rightadjust/6', 'save/4', 'schange/3', 'set/1', 'shift/2', 'sort/4',
    'sos/3', 'split/2', 'spltjoin/8', 'ssave/2', 'status/4', 'synex/5', 'tag/3', 'text/4',
    'tfind/2', 'top/3', 'undo/4', 'unlock/6', 'up/1', 'uppercase/3', 'vhelp/5', 'virno/1',
    'xedit/1',
]
# name/minimum abbreviation/record (E editor, F file, V view, Q query only)
OPTIONS = [
    '=/1/V', 'alt/3/F', 'arbchar/3/V', 'arrow/3/V', 'attributes/4/E', 'autosave/2/F',
    'autoscroll/6/V', 'backup/4/F', 'beep/4/E', 'blink/5/E', 'block/5/Q', 'border/4/E',
    'case/4/V', 'click/5/Q', 'clock/5/E', 'cmdline/3/V', 'color/5/E', 'column/3/Q',
    'curline/4/V', 'current/7/Q', 'cursor/4/Q', 'cursorshape/8/E', 'debugging/6/E',
    'defext/6/E', 'defprofile/7/Q', 'defsort/7/E', 'directory/3/Q', 'dirfileid/4/Q',
    'dirformat/7/E', 'display/4/V', 'drag/4/E', 'eapreserve/3/F', 'efileid/6/Q', 'eof/3/Q',
    'eofin/5/F', 'eofout/6/F', 'eol/3/Q', 'eolin/5/F', 'eolout/6/F', 'fcase/5/E',
    'fext/2/F', 'field/5/Q', 'fieldword/9/Q', 'fileid/5/F', 'filestatus/10/Q',
    'flscreen/2/Q', 'fmode/2/F', 'fname/2/F', 'focus/5/Q', 'focusword/9/Q', 'format/6/V',
    'fpath/2/F', 'ftype/2/F', 'hex/3/V', 'hexdisplay/7/E', 'highlight/4/V', 'idline/2/V',
    'impmacro/6/V', 'inputmode/6/V', 'insertmode/6/E', 'isa/3/Q', 'keyboard/4/E',
    'lastkey/7/Q', 'lastmsg/4/Q', 'lastop/6/E', 'lastrc/6/Q', 'length/3/Q', 'line/2/Q',
    'lineflag/8/F', 'linend/5/V', 'locking/7/E', 'logo/4/E', 'lrecl/2/F', 'lscreen/2/Q',
    'macro/5/Q', 'macropath/6/E', 'margins/3/V', 'memory/3/Q', 'monitor/3/E', 'mouse/5/E',
    'mousebar/8/E', 'mousebeep/9/E', 'mousetext/9/E', 'msgline/4/V', 'msgmode/4/V',
    'nbfile/3/Q', 'nbscope/3/Q', 'newlines/4/V', 'novalue/7/E', 'number/3/V', 'opmode/6/Q',
    'opsys/5/Q', 'path/4/E', 'point/1/F', 'prefix/3/V', 'printer/7/E', 'pscreen/4/E',
    'range/3/V', 'recfm/4/F', 'reprofile/6/E', 'reserved/5/F', 'retrace/4/E', 'rexxio/6/E',
    'rexxversion/4/Q', 'rightctrl/9/E', 'ring/4/Q', 'scale/4/V', 'scope/5/V', 'screen/3/E',
    'scrollbar/6/E', 'select/3/F', 'shadow/4/V', 'sharing/7/E', 'shiftstate/6/E',
    'size/2/Q', 'statusline/7/E', 'stay/4/V', 'stream/3/V', 'swap/4/E', 'synonym/3/V',
    'sysrc/5/E', 'tabline/4/V', 'tabs/3/V', 'tabsin/5/F', 'tabsout/5/F', 'target/4/Q',
    'thighlight/5/V', 'time/4/Q', 'timecheck/9/F', 'tof/3/Q', 'tofeof/6/V', 'tol/3/Q',
    'topview/7/E', 'trailing/8/F', 'trunc/2/V', 'undo/4/Q', 'undoing/7/F', 'varblank/3/V',
    'verify/1/V', 'vershift/4/Q', 'version/7/Q', 'width/1/Q', 'word/4/V', 'wordwrap/5/V',
    'wrap/2/V', 'zone/1/V',
]
# name/minimum abbreviation
STARTUP = [
    'defprofile/7', 'device/6', 'isa/3', 'lock/4', 'macropath/6', 'macrospace/10',
    'mousesoftreset/14', 'new/3', 'nodefext/8', 'noems/5', 'nolock/6', 'nomouse/7',
    'nomsg/3', 'noprofile/6', 'norexx/3', 'noscreen/4', 'noxms/5', 'path/4', 'prexx/5',
    'profdebug/9', 'profile/4', 'rexxsaa/7', 'umb/3', 'width/1',
]
SOS = [
    'abort/5', 'addline/3', 'alarm/1', 'beep/4', 'blankdown/6', 'blankup/6', 'blockend/6',
    'blockstart/6', 'bottomedge/7', 'cdn/2', 'check/5', 'cleft/2', 'cright/2', 'cup/2',
    'current/4', 'cursoradjust/7', 'delback/5', 'delbegin/6', 'delchar/4', 'delend/4',
    'delline/4', 'delword/4', 'doprefix/5', 'endchar/4', 'endword/4', 'errorbeep/9',
    'execute/2', 'firstchar/7', 'firstcol/7', 'instab/6', 'leftedge/5', 'lineadd/5',
    'linedel/5', 'makecurr/8', 'marginl/7', 'marginr/7', 'mousebeep/9', 'parindent/6',
    'prefix/3', 'qcmnd/2', 'restore/7', 'restorecol/8', 'restoreline/8', 'retrieveb/8',
    'retrievef/9', 'rightedge/6', 'save/4', 'savecol/5', 'saveline/5', 'setcolptr/7',
    'setleftm/4', 'settab/6', 'startword/6', 'tabb/4', 'tabf/3', 'tabcmd/4', 'tabcmdb/7',
    'tabcmdf/7', 'tabfieldb/9', 'tabfieldf/8', 'tabwordb/8', 'tabwordf/7', 'topedge/4',
]
# A context name cannot hold a double quote, so " and "" are named quote and quotes.
PREFIX = ['quote', 'quotes', '.', '/', '<', '<<', '>', '>>', 'a', 'c', 'cc', 'd', 'dd', 'f', 'i',
          'm', 'mm', 'p', 's', 'scale', 'tabl', 'x', 'xx']
# Keys that have a definition when the editor starts.
KEYS = ('a-1 a-2 a-3 a-4 a-5 a-6 a-= a-w c-r a-r a-u a-o c-p c-a a-a a-s a-d c-f a-f '
        'a-g a-j a-k c-l a-l a-z c-x a-x c-c a-c a-b a-m f1 s-f1 c-f1 f2 s-f2 c-f2 f3 '
        's-f3 f4 s-f4 f5 s-f5 f6 s-f6 f7 s-f7 f8 s-f8 a-f8 f9 s-f9 a-f9 f10 s-f10 '
        'a-f10 esc tab s-tab bksp c-bksp a-bksp enter numenter c-enter c-numenter home '
        'c-home curu c-curu pgup c-pgup curl c-curl curr c-curr end c-end curd c-curd '
        'pgdn c-pgdn ins del s-del star minus plus a-plus space f11 f12 slash ascii '
        'center').split()
INSTRUCTIONS = ('address arg call do drop else end exit if interpret iterate leave nop '
                'numeric options parse procedure pull push queue return say select '
                'signal then trace').split()
BUILTINS = ('abbrev abs arg beep bitand bitor bitxor c2d c2x center centre compare copies '
            'd2c d2x datatype date delimit delstr delword dosenv insert lastpos left '
            'length lower max min overlay pos reverse right sign space strip substr '
            'subword time translate upper verify word wordindex wordlength wordpos words '
            'x2c x2d xrange').split()
BOOLEANS = ('after alt before blank block bottomedge button1 button2 classic command ctrl '
            'cua current dir end eof fileline first focuseof focustof fullinp lineinp '
            'inblock initial inprefix insertmode intrunc leftedge rightedge modifiable '
            'mouseposmodifiable mouseposvalid multwindow noqueue pending prefix '
            'prefixleft profile scrolllock shadow shift spacechar tab tof topedge '
            'verone').split()


def error_numbers(source_root):
    names = (source_root / 'editor/core/error_numbers.hh').read_text()
    numbers = [int(n) for n in re.findall(r'^\s*kErr\w+ = (\d+),', names, re.M)]
    if not numbers:
        sys.exit('no error numbers read from editor/core/error_numbers.hh')
    return numbers


def read_topics(files):
    """context name (lower case) -> topic index; topic index -> body lines."""
    contexts, bodies = {}, []
    for path in files:
        for raw in Path(path).read_text().split('\n'):
            if raw.startswith('.topic '):
                bodies.append([])
                for name in split_names(raw[7:]):
                    contexts[name.lower()] = len(bodies) - 1
            elif bodies and not raw.startswith('.'):
                bodies[-1].append(raw)
    return contexts, bodies


def abbreviation_problems(contexts, bodies, index_name, table, prefix):
    """Index entries {l Shown|NAME}: the upper-case part of Shown is the abbreviation."""
    problems = []
    minimum = {row.split('/')[0]: int(row.split('/')[1]) for row in table}
    for line in bodies[contexts[index_name]]:
        for shown, target in re.findall(r'\{l ([^|}]*)\|([^}]*)\}', line):
            name = target.lower().removeprefix(prefix)
            if name not in minimum or not shown.isalpha():
                continue
            upper = len(shown) - len(shown.lstrip('ABCDEFGHIJKLMNOPQRSTUVWXYZ'))
            if shown.lower() != name or upper != minimum[name]:
                problems.append(f'index "{index_name}": {shown} should show '
                                f'{name[:minimum[name]].upper() + name[minimum[name]:]}')
    return problems


def syntax_problems(files):
    """Mixed-case {b Word} of a command or SET topic shows the minimum abbreviation."""
    commands = {row.split('/')[0]: int(row.split('/')[1]) for row in COMMANDS}
    options = {row.split('/')[0]: int(row.split('/')[1]) for row in OPTIONS}
    problems, names = [], []
    for path in files:
        for no, raw in enumerate(Path(path).read_text().split('\n'), 1):
            if raw.startswith('.topic '):
                names = [n.lower() for n in split_names(raw[7:])]
                continue
            for word in re.findall(r'\{b ([A-Za-z]+)\}', raw):
                lower = word.lower()
                if word in (lower, word.upper()):
                    continue
                if lower in names and lower in commands:
                    minimum = commands[lower]
                elif 'set ' + lower in names and lower in options:
                    minimum = options[lower]
                else:
                    continue
                shown = minimum == len(word) - len(word.lstrip('ABCDEFGHIJKLMNOPQRSTUVWXYZ'))
                if not shown or word[minimum:] != word[minimum:].lower():
                    problems.append(f'{path}:{no}: {word} should show '
                                    f'{lower[:minimum].upper() + lower[minimum:]}')
    return problems


def main(argv):
    root = Path(__file__).resolve().parent.parent
    files = argv or sorted(str(p) for p in (root / 'help').glob('*.vhs'))
    contexts, bodies = read_topics(files)
    command_names = {row.split('/')[0] for row in COMMANDS}
    wanted = {'commands': [row.split('/')[0] for row in COMMANDS]}
    wanted['SET options'] = ['set ' + row.split('/')[0] for row in OPTIONS]
    wanted['options without a command of that name'] = [
        row.split('/')[0] for row in OPTIONS if row.split('/')[0] not in command_names]
    wanted['start-up options'] = ['option ' + row.split('/')[0] for row in STARTUP]
    wanted['SOS operations'] = ['sos ' + row.split('/')[0] for row in SOS]
    wanted['prefix commands'] = ['prefix ' + n for n in PREFIX]
    wanted['keys'] = ['key ' + n for n in KEYS]
    wanted['instructions'] = ['vexx ' + n for n in INSTRUCTIONS]
    wanted['functions'] = ['function ' + n for n in BUILTINS + BOOLEANS]
    wanted['errors'] = ['error %d' % n for n in error_numbers(root)]
    missing = 0
    for area, names in wanted.items():
        absent = [n for n in names if n.lower() not in contexts]
        missing += len(absent)
        print(f'{area}: {len(names) - len(absent)} of {len(names)} have a topic', file=sys.stderr)
        for n in absent:
            print(f'  no topic: "{n}"')
    problems = []
    if 'commands' in contexts:
        problems += abbreviation_problems(contexts, bodies, 'commands', COMMANDS, '')
    if 'set options' in contexts:
        problems += abbreviation_problems(contexts, bodies, 'set options', OPTIONS, 'set ')
    if 'startup options' in contexts:
        problems += abbreviation_problems(contexts, bodies, 'startup options', STARTUP, 'option ')
    if 'sos operations' in contexts:
        problems += abbreviation_problems(contexts, bodies, 'sos operations', SOS, 'sos ')
    problems += syntax_problems(files)
    for p in problems:
        print(p)
    return 1 if missing or problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
