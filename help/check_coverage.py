#!/usr/bin/env python3
"""Coverage of the help text: every command, SET option, start-up option, SOS
operation, prefix command, defined key, VEXX instruction, function and numbered
error has a topic, and the index topics show each name's minimum abbreviation
in upper case. The names come from the editor's own keyword tables, printed by
the program given with --tables."""
import re
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
from check_refs import split_names  # noqa: E402

# The names whose tables the editor does not hold yet (the prefix commands and
# the editor's Boolean functions of macros); every other list is read from the
# editor's own tables (--tables PROGRAM, tests/help/keyword_tables.cc).
# A context name cannot hold a double quote, so " and "" are named quote and quotes.
PREFIX = ['quote', 'quotes', '.', '/', '<', '<<', '>', '>>', 'a', 'c', 'cc', 'd', 'dd', 'f', 'i',
          'm', 'mm', 'p', 's', 'scale', 'tabl', 'x', 'xx']
BOOLEANS = ('after alt before blank block bottomedge button1 button2 classic command ctrl '
            'cua current dir end eof fileline first focuseof focustof fullinp lineinp '
            'inblock initial inprefix insertmode intrunc leftedge rightedge modifiable '
            'mouseposmodifiable mouseposvalid multwindow noqueue pending prefix '
            'prefixleft profile scrolllock shadow shift spacechar tab tof topedge '
            'verone').split()


def read_tables(program):
    """The keyword tables as the editor holds them: kind -> rows. Rows are
    'name/minimum' (commands, start-up options, SOS), 'name/minimum/record'
    (options) or plain names (keys, instructions, functions, errors)."""
    out = subprocess.run([program], capture_output=True, text=True, check=True).stdout
    tables = {}
    for line in out.splitlines():
        kind, *fields = line.split()
        tables.setdefault(kind, []).append('/'.join(fields))
    for kind in ('command', 'option', 'startup', 'sos', 'key', 'instruction', 'function', 'error'):
        if not tables.get(kind):
            sys.exit(f'{program} printed no {kind} rows')
    return tables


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


def syntax_problems(files, tables):
    """Mixed-case {b Word} of a command or SET topic shows the minimum abbreviation."""
    commands = {row.split('/')[0]: int(row.split('/')[1]) for row in tables['command']}
    options = {row.split('/')[0]: int(row.split('/')[1]) for row in tables['option']}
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
    if len(argv) < 2 or argv[0] != '--tables':
        sys.exit('usage: check_coverage.py --tables PROGRAM [help sources...]')
    tables = read_tables(argv[1])
    root = Path(__file__).resolve().parent.parent
    files = argv[2:] or sorted(str(p) for p in (root / 'help').glob('*.vhs'))
    contexts, bodies = read_topics(files)
    names = {kind: [row.split('/')[0] for row in rows] for kind, rows in tables.items()}
    command_names = set(names['command'])
    wanted = {'commands': names['command']}
    wanted['SET options'] = ['set ' + n for n in names['option']]
    wanted['options without a command of that name'] = [
        n for n in names['option'] if n not in command_names]
    wanted['start-up options'] = ['option ' + n for n in names['startup']]
    wanted['SOS operations'] = ['sos ' + n for n in names['sos']]
    wanted['prefix commands'] = ['prefix ' + n for n in PREFIX]
    wanted['keys'] = ['key ' + n for n in names['key']]
    wanted['instructions'] = ['vexx ' + n for n in names['instruction']]
    wanted['functions'] = ['function ' + n for n in names['function'] + BOOLEANS]
    wanted['errors'] = ['error ' + n for n in names['error']]
    missing = 0
    for area, wanted_names in wanted.items():
        absent = [n for n in wanted_names if n.lower() not in contexts]
        missing += len(absent)
        print(f'{area}: {len(wanted_names) - len(absent)} of {len(wanted_names)} have a topic', file=sys.stderr)
        for n in absent:
            print(f'  no topic: "{n}"')
    problems = []
    for index, kind, prefix in (('commands', 'command', ''), ('set options', 'option', 'set '),
                                ('startup options', 'startup', 'option '), ('sos operations', 'sos', 'sos ')):
        if index in contexts:
            problems += abbreviation_problems(contexts, bodies, index, tables[kind], prefix)
    problems += syntax_problems(files, tables)
    for p in problems:
        print(p)
    return 1 if missing or problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
