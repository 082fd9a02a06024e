#!/usr/bin/env python3
"""Checks the C# of Managed/ for members that let any script rewrite shared state.

It fails on a field that any script can reach (declared public inside types that are all public)
when it is:
  - static and neither readonly nor const: one script's write changes every other's view; hold
    it private or internal, or behind a property whose setter is not public;
  - of a delegate type (Action, Func, a delegate declared in Managed/ or one of the system's)
    and not readonly: an assignment drops every other handler; make it an event.
ALLOWED names the fields that are meant to be so, each with its reason; an entry that matches no
field is a finding too. Usage: check-csharp.py [ROOT] (default: this tree).
"""

import importlib.util
import os
import re
import sys

# Type.field: why any script may write it.
ALLOWED = {
    "Touchwise.globalTouchFilter": "the scene's one touch filter, set and read back as a value",
    "OrvoEffect.customStep": "each job's one step callback, replaced by every custom start",
    "OrvoFinishAdapter.callable": "the one callable the adapter stands for",
    "plkAnimatedSprite.ClipFinished": "a callback its user assigns, relayed from the animator's event",
    "plkAnimatedSprite.FrameEventRaised": "a callback its user assigns, relayed from the animator's event",
    "plkUITextInput.TextEdited": "the field's one edit callback, assigned by its user",
}

# Delegate types that are not declared in Managed/.
SYSTEM_DELEGATES = {"Action", "Func", "EventHandler", "Predicate", "Comparison", "Converter", "Delegate",
                    "MulticastDelegate"}
DELEGATE = re.compile(r"\bdelegate\s+[\w<>\[\],.?\s]+?\s(\w+)\s*(?:<[^>]*>)?\s*\(")
TYPE_HEAD = re.compile(r"^(?P<mods>(?:\w+\s+)*)(?:class|struct|interface|enum)\s+(?P<name>\w+)")
MODIFIERS = {"public", "private", "protected", "internal", "static", "readonly", "const", "volatile", "new",
             "unsafe", "fixed", "event", "extern", "abstract", "virtual", "override", "sealed", "partial", "async"}
FIELD = re.compile(r"^(?P<type>[\w.]+(?:\s*<.*>)?(?:\s*\?)?(?:\s*\[[,\s]*\])*|\(.*\))\s+(?P<name>\w+)\s*(?:=(?!>).*|,.*)?$",
                   re.S)
# An assignment in a declaration's head before any parenthesis (a method's default argument is
# none): the braces that follow belong to the initializer.
INITIALIZER = re.compile(r"(?<![=!<>])=(?![=>])")


def load_check(file_name):
    """Another check of this folder, as a module (their names have dashes)."""
    here = os.path.dirname(os.path.abspath(__file__))
    source = importlib.util.spec_from_file_location(file_name.replace("-", "_")[:-3], os.path.join(here, file_name))
    module = importlib.util.module_from_spec(source)
    source.loader.exec_module(module)
    return module


def delegate_types(sources):
    found = set(SYSTEM_DELEGATES)
    for text in sources.values():
        found.update(DELEGATE.findall(text))
    return found


def without_attributes(head):
    while head.startswith("["):
        depth = 0
        for i, c in enumerate(head):
            depth += {"[": 1, "]": -1}.get(c, 0)
            if depth == 0:
                head = head[i + 1:].lstrip()
                break
        else:
            return head
    return head


def declarations(text):
    """(line, [(type name, declared public)] from the outermost, text) of every declaration that ends
    with a semicolon directly in a type's body: fields, and forms that findings_of sets aside."""
    stack = []  # ("type", name, public) or ("block",) or ("init",)
    head, head_line = "", 1
    line = 1
    for c in text:
        if c == "\n":
            line += 1
        if stack and stack[-1][0] in ("block", "init"):
            # Inside a body nothing is a field; an initializer's braces leave its declaration open.
            if c == "{":
                stack.append(stack[-1])
            elif c == "}" and stack.pop()[0] == "block" and (not stack or stack[-1][0] in ("type", "ns")):
                head = ""
            continue
        if c == "{":
            text_head = " ".join(without_attributes(head.strip()).split())
            match = TYPE_HEAD.match(text_head)
            if match:
                stack.append(("type", match.group("name"), "public" in match.group("mods").split()))
            elif text_head.startswith("namespace"):
                stack.append(("ns",))
            elif stack and stack[-1][0] == "type" and INITIALIZER.search(text_head.split("(")[0]):
                stack.append(("init",))
                continue
            else:
                stack.append(("block",))
            head = ""
        elif c == "}":
            if stack:
                stack.pop()
            head = ""
        elif c == ";":
            if stack and stack[-1][0] == "type":
                declared = without_attributes(head.strip())
                at = head_line + head.strip()[:len(head.strip()) - len(declared)].count("\n")
                yield at, [s[1:] for s in stack if s[0] == "type"], " ".join(declared.split())
            head = ""
        else:
            if not head.strip():
                head_line = line
            head += c


def findings_of(path, text, delegates):
    found = []
    for line, types, head in declarations(text):
        words = head.split()
        mods = []
        while words and words[0] in MODIFIERS:
            mods.append(words.pop(0))
        match = FIELD.match(" ".join(words))
        if not match or "const" in mods or "event" in mods or "readonly" in mods or match.group("name") == "operator":
            continue
        if "public" not in mods or not all(public for _, public in types):
            continue
        owner = types[-1][0]
        key = owner + "." + match.group("name")
        base = re.split(r"[<\s?\[]", match.group("type").split(".")[-1])[0]
        if "static" in mods:
            found.append((key, "%s:%d: %s is a public static field any script can write" % (path, line, key)))
        elif base in delegates:
            found.append((key, "%s:%d: %s is a public delegate field: an assignment drops the other handlers"
                          % (path, line, key)))
    return found


def check(root, allowed=None):
    allowed = ALLOWED if allowed is None else allowed
    layers = load_check("check-layers.py")
    # Comments, strings and characters blanked, every line break kept.
    blank = load_check("check-size.py").blank
    sources = {}
    for path in layers.tree_files(root, ["Managed/*.cs"]):
        with open(os.path.join(root, path), encoding="utf-8") as handle:
            sources[path] = blank(handle.read())
    delegates = delegate_types(sources)
    findings, seen = [], set()
    for path in sorted(sources):
        for key, finding in findings_of(path, sources[path], delegates):
            seen.add(key)
            if key not in allowed:
                findings.append(finding)
    for key in sorted(set(allowed) - seen):
        findings.append("ALLOWED names %s, which is no public static or delegate field" % key)
    return findings


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
    findings = check(root)
    if findings:
        print("csharp: shared state that any script can rewrite, outside ALLOWED:")
        for finding in findings:
            print(finding)
        return 1
    print("csharp: no public mutable static field and no public delegate field outside ALLOWED")
    return 0


if __name__ == "__main__":
    sys.exit(main())
