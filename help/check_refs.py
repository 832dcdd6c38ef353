#!/usr/bin/env python3
"""Hand check of the help sources: unresolved references, long lines, doubled
context strings. vhelpc is the authority; this only gives early warnings."""
import re
import sys
from pathlib import Path

WIDTH = 76


def split_names(text):
    """Context strings of a .topic line: words, or quoted strings."""
    return [a or b for a, b in re.findall(r'"([^"]*)"|(\S+)', text)]


def shown_text(line):
    """The text as the viewer shows it, markup removed."""
    out, i = [], 0
    while i < len(line):
        c = line[i]
        if c == '\\' and i + 1 < len(line) and line[i + 1] in '{}\\':
            out.append(line[i + 1])
            i += 2
        elif c == '{' and i + 2 < len(line) and line[i + 1] in 'bud' and line[i + 2] == ' ':
            i += 3
        elif c == '{' and i + 2 < len(line) and line[i + 1] == 'l' and line[i + 2] == ' ':
            end = line.find('}', i)
            if end < 0:
                raise ValueError('cross reference not closed on its line')
            body = line[i + 3:end]
            out.append(body.split('|')[0])
            i = end + 1
        elif c == '}':
            i += 1
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def main(files):
    contexts = {}
    refs = []
    problems = []
    topics = 0
    for path in files:
        for no, raw in enumerate(Path(path).read_text().split('\n'), 1):
            where = f'{path}:{no}'
            if raw.startswith('.;'):
                continue
            if raw.startswith('..'):
                raw = raw[1:]
            elif raw.startswith('.'):
                word, _, rest = raw.partition(' ')
                if word == '.topic':
                    topics += 1
                    for name in split_names(rest):
                        key = name.lower()
                        if key in contexts:
                            problems.append(f'{where}: context "{name}" also at {contexts[key]}')
                        contexts[key] = where
                elif word == '.title':
                    if len(rest) > 70:
                        problems.append(f'{where}: title longer than 70')
                elif word == '.seealso':
                    refs += [(where, n.strip()) for n in rest.split(',')]
                elif word in ('.toc', '.prev', '.next'):
                    refs.append((where, rest.strip()))
                elif word in ('.popup', '.list', '.fixed'):
                    pass
                else:
                    problems.append(f'{where}: unknown directive {word}')
                continue
            for m in re.finditer(r'\{l ([^}|]*)(?:\|([^}]*))?\}', raw):
                refs.append((where, (m.group(2) or m.group(1)).strip()))
            try:
                width = len(shown_text(raw))
            except ValueError as e:
                problems.append(f'{where}: {e}')
                continue
            if width > WIDTH:
                problems.append(f'{where}: line of {width} columns')
    for where, name in refs:
        if name.lower() not in contexts:
            problems.append(f'{where}: unresolved "{name}"')
    for p in problems:
        print(p)
    print(f'{topics} topics, {len(contexts)} context strings, {len(refs)} references, '
          f'{len(problems)} problems', file=sys.stderr)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:] or sorted(str(p) for p in Path(__file__).parent.glob('*.vhs'))))
