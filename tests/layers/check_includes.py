#!/usr/bin/env python3
"""Every #include between the editor's folders points down the layers of
editor/layers.txt: a folder includes only itself, the folders on the lines above
its own, and platform/. Prints each include that breaks this and fails."""
import re
import sys
from pathlib import Path

root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2])
editor = root / "editor"


def read_layers():
    """Folder name -> layer number (0 is the bottom)."""
    rank = {}
    lines = (editor / "layers.txt").read_text().splitlines()
    level = 0
    for line in lines:
        if not line or line.startswith("#"):
            continue
        for folder in line.split():
            rank[folder] = level
        level += 1
    return rank


def main():
    rank = read_layers()
    include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
    faults = []
    seen = 0
    for path in sorted(editor.rglob("*")):
        if path.suffix not in (".cc", ".hh"):
            continue
        folder = path.relative_to(editor).parts[0]
        if folder not in rank:
            faults.append(f"{path.relative_to(root)}: folder {folder} is not in editor/layers.txt")
            continue
        for target in include.findall(path.read_text(errors="replace")):
            parts = target.split("/")
            if parts[0] == "platform":
                continue
            if parts[0] != "editor" or len(parts) < 3:
                faults.append(f"{path.relative_to(root)}: includes {target}, outside the editor and platform")
                continue
            seen += 1
            to = parts[1]
            if to == folder:
                continue
            if to not in rank:
                faults.append(f"{path.relative_to(root)}: includes {target}, whose folder has no layer")
            elif rank[to] >= rank[folder]:
                how = "a peer" if rank[to] == rank[folder] else "a higher layer"
                faults.append(f"{path.relative_to(root)}: includes {target} from {how}")
    for f in faults:
        print(f)
    if seen == 0:
        print("no includes were read: wrong source root?")
        return 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
