#!/usr/bin/env python3
"""Holds every include of the game's folders to the layers.

The arrows point down, and a folder may include its own files and those of
every layer below its own, never a sibling's:

    app, host  ->  modes  ->  player, enemies, screens, bridge  ->  game
               ->  zksdk  ->  platform  ->  engine

The rules do not call the display either: modes/ never includes screens/,
though the layers would let it; the running level's state and the display
interface in game/ stand between them.

A folder's README may name single headers it includes against that rule, one
machine-readable line per header or a comma-separated list, each with its
reason in brackets:

    Includes also: host/Host.h (the window the app opens)

An exception names a header that is there; one that is gone fails the check,
so the list does not outlive its reason. Each README's "May include:" line
lists the folders the arrows allow (name/, comma-separated, up to the first
full stop), so the text a reader sees is the rule the check holds.

tests/, bench/ and fuzz/ may include anything and are not read.

Usage: check_layers.py [--root DIR]     (DIR: the checkout; default: this one)
Prints one line per include against the rule, as file:line: ..., and exits 1
when there is any; 2 for a README line it cannot read.
"""

import argparse
import os
import re
import sys

LAYERS = [
    ("app", "host"),
    ("modes",),
    ("player", "enemies", "screens", "bridge"),
    ("game",),
    ("zksdk",),
    ("platform",),
    ("engine",),
]
RANK = {folder: rank for rank, layer in enumerate(LAYERS) for folder in layer}
# Folders below a folder that it still never includes.
NEVER = {"modes": {"screens"}}
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
EXCEPTION_LINE = re.compile(r"^Includes also:\s*(.*)$")
EXCEPTION_ENTRY = re.compile(r"^([\w./-]+\.(?:h|hpp|inl))\s*\(([^()]+)\)$")
MAY_INCLUDE_LINE = re.compile(r"^May include:\s*([^.]*)")


def below(folder):
    """The folders `folder` may include besides itself."""
    return {f for f, r in RANK.items() if r > RANK[folder]} - NEVER.get(folder, set())


class ReadmeError(Exception):
    pass


def split_entries(text):
    """Comma-separated entries, commas inside brackets kept."""
    entries, depth, cur = [], 0, ""
    for ch in text:
        if ch == "(":
            depth += 1
        elif ch == ")":
            depth -= 1
        if ch == "," and depth == 0:
            entries.append(cur.strip())
            cur = ""
        else:
            cur += ch
    if cur.strip():
        entries.append(cur.strip())
    return entries


def read_readme(root, folder):
    """(exceptions {header: (line, reason)}, may-include set or None, problems)."""
    path = os.path.join(root, folder, "README.md")
    exceptions, may, problems = {}, None, []
    if not os.path.exists(path):
        return exceptions, may, problems
    rel = os.path.relpath(path, root)
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            m = EXCEPTION_LINE.match(line)
            if m:
                for entry in split_entries(m.group(1)):
                    e = EXCEPTION_ENTRY.match(entry)
                    if not e:
                        raise ReadmeError(
                            f"{rel}:{n}: not a header with its reason in brackets: \"{entry}\" "
                            "(the form: Includes also: dir/File.h (why), dir/Other.h (why))")
                    header = e.group(1)
                    if not os.path.exists(os.path.join(root, header)):
                        problems.append(f"{rel}:{n}: names {header}, which is not there")
                    exceptions[header] = (n, e.group(2).strip())
                continue
            m = MAY_INCLUDE_LINE.match(line)
            if m:
                may = (n, set(re.findall(r"\b([a-z]+)/", m.group(1))))
    return exceptions, may, problems


def sources(root, folder):
    top = os.path.join(root, folder)
    for dirpath, dirnames, filenames in os.walk(top):
        dirnames[:] = sorted(d for d in dirnames if not d.startswith("."))
        for name in sorted(filenames):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(dirpath, name)


def check(root):
    """The lines against the rule, as printed."""
    found = []
    for folder in RANK:
        if not os.path.isdir(os.path.join(root, folder)):
            continue
        exceptions, may, problems = read_readme(root, folder)
        found += problems
        allowed = below(folder)
        if may is not None and may[1] != allowed:
            missing = ", ".join(sorted(f + "/" for f in allowed - may[1])) or "none"
            extra = ", ".join(sorted(f + "/" for f in may[1] - allowed)) or "none"
            found.append(f"{folder}/README.md:{may[0]}: the \"May include:\" line differs from the layers "
                         f"(missing: {missing}; not allowed: {extra})")
        used = set()
        for path in sources(root, folder):
            rel = os.path.relpath(path, root)
            with open(path, encoding="utf-8", errors="replace") as f:
                for n, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(1)
                    top = target.split("/", 1)[0]
                    if "/" not in target or top not in RANK or top == folder or top in allowed:
                        continue
                    if target in exceptions:
                        used.add(target)
                        continue
                    why = ("never included here" if top in NEVER.get(folder, set())
                           else "a sibling" if RANK[top] == RANK[folder] else "above it")
                    found.append(f"{rel}:{n}: {folder}/ includes \"{target}\": {top}/ is {why} "
                                 f"(may include: {', '.join(sorted(allowed)) or 'nothing'})")
        for header, (n, _) in sorted(exceptions.items()):
            if header not in used and os.path.exists(os.path.join(root, header)):
                found.append(f"{folder}/README.md:{n}: the exception {header} is included nowhere in {folder}/")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        help="the checkout to check (default: this one)")
    args = parser.parse_args()
    try:
        found = check(args.root)
    except ReadmeError as e:
        print(e, file=sys.stderr)
        return 2
    for line in sorted(found):
        print(line)
    if found:
        print(f"check_layers: {len(found)} lines against the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
