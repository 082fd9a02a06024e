#!/usr/bin/env python3
"""Checks that the dependencies between subsystem folders point one way.

A subsystem folder is Runtime/<X>, Platform/<X>, Classes/<X> or Tools/<X>. The check reads every
C++ source of those folders (tracked or new files of the work tree) and every CMakeLists.txt, and
fails when:
  - the includes between subsystem folders form a cycle;
  - a folder includes one of a layer it must not reach (Runtime and Platform never include
    Classes or Tools; Tools never includes Classes);
  - the vorna_* libraries link each other in a cycle (target_link_libraries, any visibility).
Each finding names the files behind it. Usage: check-layers.py [ROOT] (default: this tree).
"""

import fnmatch
import os
import re
import subprocess
import sys

AREAS = ("Runtime", "Platform", "Classes", "Tools")
# Layers that an area's sources must not include.
FORBIDDEN = {
    "Runtime": ("Classes", "Tools"),
    "Platform": ("Classes", "Tools"),
    "Tools": ("Classes",),
}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
LINK = re.compile(r"target_link_libraries\s*\(\s*([A-Za-z0-9_]+)(.*?)\)\s*$", re.MULTILINE | re.DOTALL)
TARGET = re.compile(r"\bvorna_[A-Za-z0-9_]+")


def tree_files(root, patterns):
    """The work tree's files (tracked or new, not ignored) matching the patterns."""
    try:
        out = subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard", "--"] + patterns,
                             cwd=root, check=True, capture_output=True, text=True).stdout
        return [line for line in out.splitlines() if os.path.exists(os.path.join(root, line))]
    except (OSError, subprocess.CalledProcessError):
        found = []
        for area in AREAS:
            for folder, _, names in os.walk(os.path.join(root, area)):
                for name in names:
                    path = os.path.relpath(os.path.join(folder, name), root)
                    if any(fnmatch.fnmatch(name, pattern) for pattern in patterns):
                        found.append(path)
        return found


def folder_of(path):
    """The subsystem folder (area/name) a path lies in, or None outside the areas."""
    parts = path.replace("\\", "/").split("/")
    if len(parts) >= 3 and parts[0] in AREAS:
        return parts[0] + "/" + parts[1]
    return None


def find_cycles(edges):
    """Every strongly connected group of more than one node, each as a sorted list."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for succ in sorted(edges.get(node, ())):
            if succ not in index:
                visit(succ)
                low[node] = min(low[node], low[succ])
            elif succ in on_stack:
                low[node] = min(low[node], index[succ])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    sys.setrecursionlimit(10000)
    for node in sorted(edges):
        if node not in index:
            visit(node)
    return groups


def check_includes(root):
    findings = []
    edges = {}
    witnesses = {}
    for path in tree_files(root, ["*.h", "*.cpp"]):
        source = folder_of(path)
        if source is None:
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as handle:
            text = handle.read()
        for included in INCLUDE.findall(text):
            target = folder_of(included)
            if target is None or target == source:
                continue
            if target.split("/")[0] in FORBIDDEN.get(source.split("/")[0], ()):
                findings.append(f"{path}: {source} must not include {included}")
            edges.setdefault(source, set()).add(target)
            witnesses.setdefault((source, target), f"{path} includes {included}")
    for group in find_cycles(edges):
        members = set(group)
        lines = [f"include cycle between {', '.join(group)}:"]
        for (source, target), witness in sorted(witnesses.items()):
            if source in members and target in members:
                lines.append(f"  {source} -> {target} ({witness})")
        findings.append("\n".join(lines))
    return findings


def check_links(root):
    edges = {}
    witnesses = {}
    for path in tree_files(root, ["*CMakeLists.txt", "*.cmake"]):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as handle:
            text = re.sub(r"#[^\n]*", "", handle.read())
        for target, arguments in LINK.findall(text):
            if not target.startswith("vorna_"):
                continue
            for linked in TARGET.findall(arguments):
                if linked != target:
                    edges.setdefault(target, set()).add(linked)
                    witnesses.setdefault((target, linked), path)
    findings = []
    for group in find_cycles(edges):
        members = set(group)
        lines = [f"link cycle between {', '.join(group)}:"]
        for (source, target), witness in sorted(witnesses.items()):
            if source in members and target in members:
                lines.append(f"  {source} -> {target} ({witness})")
        findings.append("\n".join(lines))
    return findings


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
    findings = check_includes(root) + check_links(root)
    if findings:
        print("layers: dependencies that do not point one way:")
        for finding in findings:
            print(finding)
        return 1
    print("layers: subsystem folders and libraries depend on each other one way")
    return 0


if __name__ == "__main__":
    sys.exit(main())
