#!/usr/bin/env python3
"""No library of the editor calls up the layers: every symbol a library needs is
defined in itself, in a library below it, or outside the editor. Reads the
archives with nm. Arguments: NAME=ARCHIVE for each library,
bottom first (the libraries of one layer joined by "+", as "vexx=...+system=...")."""
import subprocess
import sys


def symbols(archive):
    """(strongly defined, undefined) symbol names of an archive."""
    out = subprocess.run(["nm", "-P", "-A", archive], capture_output=True, text=True, check=True).stdout
    defined, undefined = set(), set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) < 3:
            continue
        name, kind = parts[1], parts[2]
        if kind == "U":
            undefined.add(name)
        elif kind in "TDBR":  # weak and common definitions (inline code) may be anywhere
            defined.add(name)
    return defined, undefined


def main():
    layers = []  # [(level, name, archive)]
    for level, arg in enumerate(sys.argv[1:]):
        for item in arg.split("+"):
            name, archive = item.split("=", 1)
            layers.append((level, name, archive))
    if len(layers) < 2:
        print("give the libraries in layer order")
        return 1
    table = {name: (level,) + symbols(archive) for level, name, archive in layers}
    faults = 0
    for name, (level, _, undefined) in table.items():
        for other, (other_level, defined, _) in table.items():
            if other_level < level or other == name:
                continue
            for sym in sorted(undefined & defined):
                if any(sym in d for n, (l, d, _) in table.items() if l < level or n == name):
                    continue
                how = "a peer" if other_level == level else "a higher layer"
                print(f"{name} uses {sym} from {other}, {how}")
                faults += 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
