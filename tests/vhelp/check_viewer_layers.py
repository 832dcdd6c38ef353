#!/usr/bin/env python3
"""The viewer's layers: platform < engine < input < ui < app (and the compiler over the
engine). Every project include of a file under vhelp/ must point to its own folder or
to one below it, and nothing of the viewer may include the editor."""
import re
import sys
from pathlib import Path

# The folders each one may include from, besides itself.
ALLOWED = {
    'engine': set(),
    'compiler': {'vhelp/engine'},
    'input': {'platform'},
    'ui': {'platform', 'vhelp/engine', 'vhelp/input'},
    'app': {'platform', 'vhelp/engine', 'vhelp/input', 'vhelp/ui'},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def main(root):
    root = Path(root)
    problems = []
    for folder, allowed in ALLOWED.items():
        for path in sorted((root / 'vhelp' / folder).glob('*.[ch][ch]')):
            for target in INCLUDE.findall(path.read_text(encoding='utf-8')):
                if '/' not in target:
                    continue   # a generated header beside the build's own include folder
                where = target.rsplit('/', 1)[0]
                if where in allowed | {f'vhelp/{folder}'}:
                    continue
                problems.append(f'{path.relative_to(root)}: includes {target}')
    for p in problems:
        print(p)
    print(f'{len(problems)} upward or foreign include(s)')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]))
