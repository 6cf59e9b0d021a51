#!/usr/bin/env python3
"""Checks that the folders of src/ are layers.

Each folder may include headers of its own folder and of the folders listed before it in LAYERS,
never of a folder after it; the window code (src/gui/) is the only code that includes Qt. Only the
front ends (gui/, cli/) open message boxes: the core returns what the user is to be told as
notices, which the front end shows (lang/NoticeText is the helper the front ends share for it).
Prints every offending line with its file and line number and exits 1, else prints a one-line
summary.
"""
import os
import re
import sys

# Lowest first. A folder's subfolders belong to it, except those of gui/, which are layers too.
LAYERS = [
    "base", "flow", "imageio", "resample", "lang", "workspace", "viewer", "engine", "library",
    "enhance", "match", "output", "print", "update", "help", "poster",
    "gui/common", "gui/help", "gui/update", "gui/library", "gui/print", "gui/toolbox", "gui/main",
    "cli",
]
# Top folders that sit side by side: neither may include the other.
PEERS = [{"gui", "cli"}]
# The programs that show message boxes, and the one core file that shows notices for them.
FRONT_ENDS = {"gui", "cli"}
NOTICE_SHOWER = "lang/NoticeText.cpp"

LOCAL_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
QT_INCLUDE = re.compile(r"^\s*#\s*include\s*<(Q[A-Za-z]*|Qt[A-Za-z]*/[^>]*)>")
MESSAGE_BOX = re.compile(r"(->|\.)\s*(ShowWarning|ShowInformation)\s*\(")


def layer_of(path):
    """The layer of a path relative to src/ ("gui/main/Viewer.h" -> "gui/main")."""
    parts = path.split("/")
    if len(parts) < 2:
        return None
    name = "/".join(parts[:2]) if parts[0] == "gui" and len(parts) > 2 else parts[0]
    return name if name in LAYERS else None


def top(layer):
    return layer.split("/")[0]


def peers(a, b):
    return any(top(a) in group and top(b) in group and top(a) != top(b) for group in PEERS)


def find_cycle(edges):
    """A cycle of the folder graph as a list of folders, or None."""
    state = {}

    def visit(node, trail):
        state[node] = "open"
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == "open":
                return trail[trail.index(nxt):] + [nxt] if nxt in trail else [node, nxt]
            if nxt not in state:
                found = visit(nxt, trail + [nxt])
                if found:
                    return found
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node, [node])
            if found:
                return found
    return None


def check(src):
    problems, edges, files = [], {}, 0
    for folder, _, names in os.walk(src):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            files += 1
            path = os.path.relpath(os.path.join(folder, name), src).replace(os.sep, "/")
            here = layer_of(path)
            if here is None:
                problems.append(f"{path}: folder is not a known layer (add it to {__file__})")
                continue
            with open(os.path.join(folder, name), encoding="utf-8") as text:
                for number, line in enumerate(text, 1):
                    where = f"{path}:{number}"
                    qt = QT_INCLUDE.match(line)
                    if qt and top(here) != "gui":
                        problems.append(f"{where}: Qt include <{qt.group(1)}> outside gui/")
                    box = MESSAGE_BOX.search(line)
                    if box and top(here) not in FRONT_ENDS and path != NOTICE_SHOWER:
                        problems.append(f"{where}: {box.group(2)} outside the front ends "
                                        "(return a notice instead)")
                    local = LOCAL_INCLUDE.match(line)
                    if not local:
                        continue
                    there = layer_of(local.group(1))
                    if there is None or there == here:
                        continue
                    edges.setdefault(here, set()).add(there)
                    if peers(here, there):
                        problems.append(f"{where}: {here} -> {there}: side-by-side folders")
                    elif LAYERS.index(there) > LAYERS.index(here):
                        problems.append(f"{where}: {here} -> {there}: includes a higher layer")
    cycle = find_cycle(edges)
    if cycle:
        problems.append("folder cycle: " + " -> ".join(cycle))
    return problems, files


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    problems, files = check(src)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} layering problem(s)")
        return 1
    print(f"layers hold: {files} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
