#!/usr/bin/env python3
"""syntax-check.py <tree> [--jobs N] [--base REV | --all]: compiles C++ sources of the project each
on its own with g++ -fsyntax-only and the project's warnings as errors, in a tree configured for it
(no batches, no precompiled headers, benchmarks and tools included; nothing is built).

CI's build compiles sources in batches with clang, where a source can lean on an include of the
one before it, and it leaves out the benchmarks. This pass checks that each source compiles alone
and that g++ finds nothing to warn about. A source costs one to two CPU seconds on its own (its
headers are parsed again), so by default only the change since the last landing is checked: the
sources changed since the commit named in .ci/syntax-base (or --base), with uncommitted changes,
and the sources that include a changed header directly; --all checks every source. Fails naming
each source that does not compile, with the compiler's first lines about it."""
import argparse
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def configure(tree):
    options = [
        "-DCMAKE_BUILD_TYPE=Checked", "-DVORNA_WERROR=ON", "-DVORNA_BATCH=OFF", "-DVORNA_PCH=OFF",
        "-DVORNA_EXTRAS=ON", "-DVORNA_CCACHE=VORNA_CCACHE-NOTFOUND",
    ]
    env = dict(os.environ, CC="gcc", CXX="g++")
    # Configured every time: a tree configured before sources were added, removed or given new
    # definitions would check stale commands.
    subprocess.run(["cmake", "-S", ROOT, "-B", tree, "-G", "Ninja", "-Wno-dev", *options], env=env,
                   check=True, stdout=subprocess.DEVNULL)


def generate_headers(tree):
    """Builds the headers custom commands make (the shader grammar's), which sources include."""
    listed = subprocess.run(["ninja", "-C", tree, "-t", "targets", "all"], capture_output=True,
                            text=True, check=True).stdout
    headers = sorted({line.split(":")[0] for line in listed.splitlines()
                      if line.endswith(": CUSTOM_COMMAND") and line.split(":")[0].endswith((".h", ".hpp"))
                      and not os.path.isabs(line.split(":")[0])})
    if headers:
        subprocess.run(["ninja", "-C", tree, *headers], check=True, stdout=subprocess.DEVNULL)


def syntax_command(entry):
    """The entry's compile command with its output replaced by -fsyntax-only."""
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    out = []
    skip = False
    for arg in args:
        if skip:
            skip = False
            continue
        if arg in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if arg in ("-c", "-MD", "-MMD"):
            continue
        out.append(arg)
    return out + ["-fsyntax-only"]


def git(*args):
    return subprocess.run(["git", "-C", ROOT, *args], capture_output=True, text=True,
                          check=True).stdout


def changed_files(base):
    """Files changed since `base` (None when it is not in the history), with the work tree's."""
    if subprocess.run(["git", "-C", ROOT, "cat-file", "-e", base + "^{commit}"],
                      capture_output=True).returncode != 0:
        return None
    names = git("diff", "--name-only", base).split()
    names += git("ls-files", "--others", "--exclude-standard").split()
    return {os.path.join(ROOT, n) for n in names}


def includes(path):
    try:
        with open(path, errors="replace") as f:
            return [line.split('"')[1] for line in f
                    if line.startswith("#include \"") and line.count('"') >= 2]
    except OSError:
        return []


def check(entry):
    result = subprocess.run(syntax_command(entry), cwd=entry["directory"], capture_output=True,
                            text=True, errors="replace")
    return entry["file"], result.returncode, result.stderr


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tree")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--base")
    parser.add_argument("--all", action="store_true")
    args = parser.parse_args()
    configure(args.tree)
    generate_headers(args.tree)
    with open(os.path.join(args.tree, "compile_commands.json")) as f:
        entries = json.load(f)
    # Our own sources only: generated files and the build tree's stubs are not checked.
    entries = [e for e in entries if os.path.abspath(e["file"]).startswith(ROOT + os.sep)
               and not os.path.abspath(e["file"]).startswith(os.path.abspath(args.tree) + os.sep)]
    if not args.all:
        base = args.base
        if base is None:
            with open(os.path.join(ROOT, ".ci", "syntax-base")) as f:
                base = f.read().split()[0]
        changed = changed_files(base)
        if changed is None:
            print(f"syntax: {base} is not in the history: checking every source")
        else:
            headers = {os.path.relpath(c, ROOT) for c in changed if c.endswith(".h")}
            entries = [e for e in entries if os.path.abspath(e["file"]) in changed
                       or any(i in headers for i in includes(e["file"]))]
            print(f"syntax: the sources changed since {base[:10]} and those including a changed header")
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for file, status, errors in pool.map(check, entries):
            if status != 0:
                failed.append(file)
                print(f"syntax: {os.path.relpath(file, ROOT)} does not compile on its own:")
                print("\n".join(errors.splitlines()[:20]))
    print(f"syntax: {len(entries) - len(failed)} of {len(entries)} sources compile on their own")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
