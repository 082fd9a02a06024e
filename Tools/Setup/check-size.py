#!/usr/bin/env python3
"""Holds the size of the code and its repeats: a ratchet on long files, long functions and copies.

The check reads every C++ and C# source of the work tree (tracked or new) and fails on:
  - a file over MAX_FILE_LINES lines;
  - a function over MAX_FUNCTION_LINES lines, from its head to its closing brace;
  - an exact repeat of MIN_REPEAT_LINES lines or more in product code (REPEAT_AREAS), as the
    copy-paste detector jscpd finds it (installed by setup.sh from Tools/Setup/cpd);
unless the baseline (size-baseline.txt beside this script) lists the offender with a figure at
least as large: a listed file or function may not grow, and the repeated lines between two files
may not grow. The baseline only shrinks: --update lowers every figure to today's and drops the
offenders that are gone, and never adds one. --record writes today's offenders as the baseline: only
for a change that moves no code, such as a formatting pass, whose baseline diff then shows in review.
Usage: check-size.py [--update | --record] [ROOT] (default: this tree).
"""

import bisect
import json
import os
import re
import subprocess
import sys
import tempfile

MAX_FILE_LINES = 800
MAX_FUNCTION_LINES = 150
MIN_REPEAT_LINES = 6
SOURCES = ["*.cpp", "*.h", "*.cs"]
# Product code: what ships or builds what ships; tests and benchmarks may repeat a fixture.
REPEAT_AREAS = ("Runtime", "Platform", "Classes", "Managed", "Tools")
HERE = os.path.dirname(os.path.abspath(__file__))
JSCPD = os.path.join(HERE, "cpd", "node_modules", ".bin", "jscpd")


def tree_files(root, patterns):
    """The work tree's files (tracked or new, not ignored) matching the patterns."""
    out = subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard", "--"] + patterns, cwd=root,
                         check=True, capture_output=True, text=True).stdout
    return sorted(line for line in out.splitlines() if os.path.isfile(os.path.join(root, line)))


# Comments, strings and characters, and preprocessor lines: blanked, keeping every newline, so that
# braces in them count for nothing and line numbers stay.
LEXEMES = re.compile(r'//[^\n]*|/\*.*?\*/|@"(?:[^"]|"")*"|R"(\w*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|'
                     r"'(?:\\.|[^'\\\n])*'|^[ \t]*#[^\n]*(?:\\\n[^\n]*)*", re.DOTALL | re.MULTILINE)
SCOPE_KEYWORD = re.compile(r"\b(?:namespace|class|struct|union|enum|interface|record|extern)\b")
CONTROL_KEYWORD = re.compile(r"^\s*(?:if|for|foreach|while|switch|catch|using|lock|fixed|do|else|try)\b")
NAME_BEFORE_PAREN = re.compile(r"((?:~|\boperator\s*[^\s(]+|\b[A-Za-z_]\w*)(?:\s*::\s*~?[A-Za-z_]\w*)*(?:<[^()]*>)?)\s*$")
NOT_A_NAME = {"noexcept", "alignas", "decltype", "__attribute__", "sizeof", "requires", "throw", "where", "new",
              "return", "delegate"}


NOT_NEWLINE = re.compile(r"[^\n]")


def blank(text):
    return LEXEMES.sub(lambda match: NOT_NEWLINE.sub(" ", match.group(0)), text)


def matching(text, start, opening, closing):
    """The index just past the bracket that closes the one at start."""
    depth = 0
    for index in range(start, len(text)):
        if text[index] == opening:
            depth += 1
        elif text[index] == closing:
            depth -= 1
            if depth == 0:
                return index + 1
    return len(text)


def top_level(head):
    """The head without what its parentheses hold."""
    while True:
        inner = re.sub(r"\([^()]*\)", "", head)
        if inner == head:
            return head
        head = inner


def function_name(head):
    """The function a head declares (`Scene::Load`, `TEST(Suite, Case)`), or None."""
    head = re.sub(r"\[\[.*?\]\]", " ", head)
    head = re.sub(r"^(?:\s*\[[^\[\]]*(?:\[[^\[\]]*\][^\[\]]*)*\])+", " ", head)  # C# attributes
    outer = top_level(head)
    if SCOPE_KEYWORD.search(outer) or CONTROL_KEYWORD.match(head) or "(" not in head:
        return None
    if re.search(r"(?<![=!<>])=(?![=>])", re.sub(r"operator\s*\S+", "operator", outer)):
        return None  # an initialiser: `auto x = [] { ... }`, `Table t = { ... }`
    # The last parenthesis at depth zero with a name before it, up to a constructor's initialisers.
    name, depth, index, closed = None, 0, 0, False
    while index < len(head):
        char = head[index]
        if char == "(":
            if depth == 0:
                match = NAME_BEFORE_PAREN.search(head[:index])
                candidate = match and re.sub(r"\s+", "", match.group(1))
                if candidate and candidate.split("::")[-1] not in NOT_A_NAME:
                    name = candidate
                    if re.fullmatch(r"[A-Z][A-Z0-9_]+", candidate):  # a macro: TEST(Suite, Case)
                        name += re.sub(r"\s+", " ", head[index:matching(head, index, "(", ")")])
            depth += 1
        elif char == ")":
            depth -= 1
            closed = depth == 0
        elif depth == 0 and closed and (head.startswith("->", index) or
                                        char == ":" and head[index - 1] != ":" and head[index + 1:index + 2] != ":"):
            break
        index += 1
    return name


INITIALISER_TAIL = re.compile(r"(?:(?<!:):(?!:)|,)\s*[\w>]+\s*$")


PUNCTUATION = re.compile(r"[;{}]|(?<!:):(?!:)")


def functions(text):
    """(name, first line, line count) of every function defined in a C++ or C# source, outermost only."""
    code = blank(text)
    newlines = [match.start() for match in re.finditer("\n", code)]
    closing, stack = {}, []
    for match in re.finditer("[{}]", code):
        if match.group(0) == "{":
            stack.append(match.start())
        elif stack:
            closing[stack.pop()] = match.start() + 1
    found = []
    head_start = index = 0
    while True:
        match = PUNCTUATION.search(code, index)
        if not match:
            return found
        index, char = match.start(), match.group(0)
        if char in ";}":
            head_start = index + 1
        elif char == ":":
            if re.search(r"\b(?:public|private|protected)\s*$", code[head_start:index]):
                head_start = index + 1
        else:
            head = code[head_start:index].strip()
            end = closing.get(index, len(code))
            name = function_name(head) if head else None
            if name is None and (not head or "(" not in head and "=" not in head):
                # A namespace, class, extern block or C# property: functions lie inside.
                head_start = index + 1
            elif name and ")" in head and INITIALISER_TAIL.search(head) and not re.search(r"\bwhere\b", head):
                index = end  # a brace initialiser in a constructor's list: still the head
                continue
            else:
                if name:
                    gap = len(code[head_start:index]) - len(code[head_start:index].lstrip())
                    first = bisect.bisect_left(newlines, head_start + gap)
                    last = bisect.bisect_left(newlines, end - 1)
                    found.append((name, first + 1, last - first + 1))
                # else an initialiser or a block of statements: skipped whole
                index = head_start = end
                continue
        index += 1


def measure(root):
    """The offenders of the tree: {(kind, key): figure}."""
    offenders = {}
    with tempfile.TemporaryDirectory() as out:
        detector = start_repeats(root, out)  # runs while the functions are measured
        for path in tree_files(root, SOURCES):
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as handle:
                text = handle.read()
            lines = text.count("\n") + (0 if text.endswith("\n") or not text else 1)
            if lines > MAX_FILE_LINES:
                offenders[("file", path)] = lines
            for name, _, length in functions(text):
                if length > MAX_FUNCTION_LINES:
                    key = ("function", f"{path} {name}")
                    offenders[key] = max(offenders.get(key, 0), length)
        for (first, second), lines in finish_repeats(root, out, detector).items():
            offenders[("repeat", f"{first} {second}")] = lines
    return offenders


def start_repeats(root, out):
    """jscpd started over product code, writing its report into out; None without product code."""
    areas = [os.path.join(root, area) for area in REPEAT_AREAS if os.path.isdir(os.path.join(root, area))]
    if not areas:
        return None
    if not os.path.exists(JSCPD):
        raise SystemExit(f"size: {JSCPD} is missing: run bash Tools/Setup/setup.sh")
    return subprocess.Popen([JSCPD, "--min-lines", str(MIN_REPEAT_LINES), "--mode", "strict", "--kind", "exact",
                             "--format", "cpp,cpp-header,c-header,csharp", "--cross-formats", "cpp,cpp-header,c-header",
                             "--reporters", "json", "--output", out, "--absolute", "--silent", "--no-tips"] + areas,
                            cwd=root, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)


def finish_repeats(root, out, detector):
    """{(file, file): repeated lines between them}, from the report of jscpd."""
    if detector is None:
        return {}
    output, _ = detector.communicate()
    if detector.returncode != 0:
        raise SystemExit(f"size: jscpd failed ({detector.returncode}):\n{output}")
    with open(os.path.join(out, "jscpd-report.json"), encoding="utf-8") as handle:
        report = json.load(handle)
    pairs = {}
    for clone in report.get("duplicates", ()):
        names = tuple(sorted(os.path.relpath(clone[side]["name"], root).replace(os.sep, "/")
                             for side in ("firstFile", "secondFile")))
        pairs[names] = pairs.get(names, 0) + clone["lines"]
    return pairs


def read_baseline(path):
    baseline = {}
    if os.path.exists(path):
        with open(path, encoding="utf-8") as handle:
            for line in handle:
                line = line.split("#", 1)[0].strip()
                if line:
                    kind, rest = line.split(" ", 1)
                    key, figure = rest.rsplit(" ", 1)
                    baseline[(kind, key)] = int(figure)
    return baseline


def write_baseline(path, baseline):
    with open(path, "w", encoding="utf-8") as handle:
        handle.write("# Today's long files, long functions and repeats (check-size.py): each may shrink or go, none\n"
                     "# may grow, and no line is added. A line: file PATH LINES | function PATH NAME LINES |\n"
                     "# repeat PATH PATH REPEATED-LINES. Rewritten by check-size.py --update.\n")
        for (kind, key), figure in sorted(baseline.items()):
            handle.write(f"{kind} {key} {figure}\n")


LIMITS = {"file": f"over {MAX_FILE_LINES} lines", "function": f"over {MAX_FUNCTION_LINES} lines",
          "repeat": f"repeated lines (blocks of {MIN_REPEAT_LINES} or more)"}


def compare(offenders, baseline):
    """The findings: offenders not in the baseline or grown past it."""
    findings = []
    for (kind, key), figure in sorted(offenders.items()):
        allowed = baseline.get((kind, key))
        if allowed is None:
            findings.append(f"new {kind} {LIMITS[kind]}: {key}: {figure}")
        elif figure > allowed:
            findings.append(f"{kind} grew: {key}: {figure}, the baseline has {allowed}")
    return findings


def shrunk(offenders, baseline):
    """The baseline lowered to today's figures, without the offenders that are gone."""
    return {key: min(figure, offenders[key]) for key, figure in baseline.items() if key in offenders}


def main(argv):
    update, record = "--update" in argv, "--record" in argv
    rest = [arg for arg in argv if arg not in ("--update", "--record")]
    root = os.path.abspath(rest[0] if rest else os.path.join(HERE, "..", ".."))
    baseline_path = os.path.join(root, "Tools", "Setup", "size-baseline.txt")
    offenders = measure(root)
    baseline = read_baseline(baseline_path)
    if record:
        write_baseline(baseline_path, offenders)
        print(f"size: baseline {len(baseline)} -> {len(offenders)} offenders, recorded as they are")
        baseline = offenders
    elif update:
        baseline = shrunk(offenders, baseline)
        write_baseline(baseline_path, baseline)
        print(f"size: baseline -> {len(baseline)} offenders")
    findings = compare(offenders, baseline)
    if findings:
        print("size: files, functions or repeats past their limits (split them, or merge the copies):")
        for finding in findings:
            print(finding)
        return 1
    better = shrunk(offenders, baseline)
    if better != baseline:
        print(f"size: {sum(1 for key in baseline if better.get(key) != baseline[key])} baseline lines can shrink: "
              "run python3 Tools/Setup/check-size.py --update")
    counts = {kind: sum(1 for key in offenders if key[0] == kind) for kind in LIMITS}
    print(f"size: no new long file, long function or repeat ({counts['file']} files, {counts['function']} "
          f"functions and {counts['repeat']} repeating file pairs left from the baseline)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
