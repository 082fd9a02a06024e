#!/usr/bin/env python3
"""Checks that the dependencies between subsystem folders point one way.

A subsystem folder is Runtime/<X>, Platform/<X>, Classes/<X> or Tools/<X>. The check reads every
C++ source of those folders (tracked or new files of the work tree) and every CMakeLists.txt, and
fails when:
  - the includes between subsystem folders form a cycle;
  - inside a folder, the largest knot of units (a unit: a file's stem, Foo.h with Foo.cpp; a
    knot: units whose includes form a cycle) grows past its figure in KNOT_LIMITS (a folder not
    named there may have none);
  - a folder includes one of a layer it must not reach (Runtime and Platform never include
    Classes or Tools; Tools never includes Classes);
  - the vorna_* libraries link each other in a cycle (target_link_libraries, any visibility);
  - a library links one placed above it in LIBRARY_ORDER, or a library of the areas is not placed;
  - a source reaches into another folder's Internal/ headers;
  - a Runtime header declares a setter that takes a function pointer (a lower layer calling up
    goes through a Seam<I> slot), unless NOT_SEAMS names it;
  - a seam's setter is called outside a module record (*Module.cpp), the seam's own file or a
    test (an object that provides a seam for its own life does so through a ModuleInstaller); a
    loop hook slot is set other than through the module installer;
  - a seam's slot (Seam<I>) has no row in Runtime/SEAMS.md's seam table, or a row names no slot
    or a header that does not exist;
  - a folder of Runtime, Platform or Managed has no README.md (Runtime/README-TEMPLATE.md is
    their template), or a README of those areas names in backticks a path of the tree that does
    not exist, unless BUILT_PATHS names it.
Each finding names the files behind it. Usage: check-layers.py [ROOT] (default: this tree).
"""

import fnmatch
import functools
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
# The libraries from the lowest to the highest: each may link only those before it.
LIBRARY_ORDER = (
    "vorna_core",
    # Platform kits that know only the core.
    "vorna_platform_host", "vorna_platform_sensors", "vorna_platform_physicskit", "vorna_platform_audiokit",
    "vorna_platform_camera", "vorna_platform_media",
    "vorna_serialize", "vorna_modules", "vorna_objects", "vorna_services", "vorna_persistence", "vorna_gfxdevice",
    # Platform layers over the services' interfaces.
    "vorna_platform_store", "vorna_platform_http", "vorna_platform_netpeer", "vorna_platform_plugins",
    "vorna_meshes", "vorna_animator", "vorna_shaders", "vorna_textures",
    # The scripting host and the player's loop and managers.
    "vorna_mono", "vorna_player",
    # The modules.
    "vorna_text", "vorna_camera", "vorna_audio", "vorna_navigation", "vorna_physics", "vorna_terrain", "vorna_physics2d",
    "vorna_animation", "vorna_particles", "vorna_gui", "vorna_imgui",
    "vorna_bindings", "vorna_bindings_all",
    # The shell.
    "vorna_classes_pluginbase", "vorna_classes_ui", "vorna_classes",
    # Tools over the engine.
    "vorna_navmeshbuilder", "vorna_terrainnoise", "vorna_bundlebuilder", "vorna_bundlebuilder_scripting", "vorna_particles_scenes",
    "vorna_shadeline_dump", "vorna_spritesheet", "vorna_webstreampack", "vorna_moviewriter",
)
# Compile options every target takes; not a layer.
LINK_ANYWHERE = ("vorna_build_options",)

# Function-pointer setters in Runtime headers that are not a lower layer asking a higher one:
# sinks, clocks, creators, observers, per-object callbacks and the hook slots records fill.
NOT_SEAMS = {
    "SetConsolePrinter": "a log sink",
    "SetManagedLogCallback": "a log sink",
    "SetFrameClock": "a clock",
    "SetLevelLoadClock": "a clock",
    "SetEngineClockSource": "a clock",
    "SetSleepFunction": "a clock (tests wait without sleeping)",
    "SetGfxDeviceCreator": "the graphics device's creator",
    "SetGlesCallObserver": "an observer of the device's calls (tests)",
    "SetPlayerLoopModuleHook": "the hook slots, filled by module records",
    "SetCoroutineCallback": "one operation's completion callback",
    "SetLinkerCallback": "a call of the procedural-texture engine's own interface",
    "SetTextFrameSources": "a clock: the frame counters that stamp glyphs and layouts",
    "SetBuiltinFontSource": "a stand-in for the built-in resources the text code reads itself (tests)",
}
# The only sources that set the player loop's hook slots: records fill them through the installer.
HOOK_SLOT_SETTERS = ("Runtime/Modules/ModuleInstaller.cpp", "Runtime/Modules/PlayerLoopModuleHooks.cpp")
HOOK_SLOT_SET = re.compile(r"\bSetPlayerLoopModuleHook\s*\(")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
LINK = re.compile(r"target_link_libraries\s*\(\s*([A-Za-z0-9_]+)(.*?)\)\s*$", re.MULTILINE | re.DOTALL)
TARGET = re.compile(r"\bvorna_[A-Za-z0-9_]+")


def tree_files(root, patterns=()):
    """The work tree's files (tracked or new, not ignored) matching the patterns (all without
    any), as paths from the root; outside a git checkout every file but hidden and build folders."""
    try:
        out = subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard", "--"] + list(patterns),
                             cwd=root, check=True, capture_output=True, text=True).stdout
        return [line for line in out.splitlines() if os.path.exists(os.path.join(root, line))]
    except (OSError, subprocess.CalledProcessError):
        found = []
        for folder, subfolders, names in os.walk(root):
            subfolders[:] = [name for name in subfolders if not name.startswith((".", "build"))]
            for name in names:
                path = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
                if not patterns or any(fnmatch.fnmatch(name, pattern) or fnmatch.fnmatch(path, pattern)
                                       for pattern in patterns):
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
            if "/Internal/" in included:
                findings.append(f"{path}: {included} is internal to {target}")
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


# The largest knot of units per folder today: each may shrink, none may grow. Untie a knot and
# lower its figure (drop the line at none); check-layers.py prints today's figures.
KNOT_LIMITS = {
    "Runtime/Camera": 5, "Runtime/Mono": 10, "Runtime/Shaders": 3, "Runtime/Objects": 8, "Platform/PhysicsKit": 2,
    "Runtime/Physics": 9, "Runtime/Physics2D": 9, "Runtime/Terrain": 9, "Runtime/Audio": 8, "Runtime/Navigation": 8,
    "Runtime/GfxDevice": 7, "Runtime/Text": 7, "Runtime/Animation": 4, "Runtime/Particles": 4, "Runtime/Textures": 4,
    "Runtime/IMGUI": 3, "Platform/Camera": 2, "Platform/Media": 2, "Runtime/Animator": 2, "Runtime/Core": 2,
    "Runtime/GUI": 2, "Runtime/Meshes": 2, "Runtime/Persistence": 2, "Runtime/Player": 2, "Runtime/Services": 2,
}


@functools.lru_cache(maxsize=None)
def unit_knots(root):
    """{folder: [knot, ...]}: the groups of a folder's units whose includes form a cycle, largest first."""
    edges = {}
    for path in tree_files(root, ["*.h", "*.cpp"]):
        folder = folder_of(path)
        if folder is None:
            continue
        unit = os.path.splitext(path)[0]
        edges.setdefault(unit, set())
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as handle:
            text = handle.read()
        for included in INCLUDE.findall(text):
            other = os.path.splitext(included)[0]
            if folder_of(included) == folder and other != unit and os.path.exists(os.path.join(root, included)):
                edges[unit].add(other)
    knots = {}
    for group in find_cycles(edges):
        knots.setdefault(folder_of(group[0] + ".h"), []).append(group)
    for groups in knots.values():
        groups.sort(key=lambda group: (-len(group), group))
    return knots


def check_knots(root, limits=None):
    """Folders whose largest knot of units grew past its figure."""
    limits = KNOT_LIMITS if limits is None else limits
    findings = []
    for folder, groups in sorted(unit_knots(root).items()):
        largest = groups[0]
        if len(largest) > limits.get(folder, 0):
            findings.append(f"{folder}: its largest knot of units grew to {len(largest)} (the limit is "
                            f"{limits.get(folder, 0)} in KNOT_LIMITS): " + ", ".join(os.path.basename(unit) for unit in largest))
    return findings


def knot_figures(root):
    """'folder N' for every folder with a knot, the largest knots first."""
    largest = {folder: len(groups[0]) for folder, groups in unit_knots(root).items()}
    return [f"{folder} {size}" for folder, size in sorted(largest.items(), key=lambda item: (-item[1], item[0]))]


def check_links(root):
    edges = {}
    witnesses = {}
    findings = []
    rank = {library: index for index, library in enumerate(LIBRARY_ORDER)}
    for path in tree_files(root, ["*CMakeLists.txt", "*.cmake"]):
        in_area = path.split("/")[0] in AREAS
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as handle:
            text = re.sub(r"#[^\n]*", "", handle.read())
        for target, arguments in LINK.findall(text):
            if not target.startswith("vorna_"):
                continue
            if in_area and target not in rank:
                findings.append(f"{path}: {target} has no place in LIBRARY_ORDER")
            for linked in TARGET.findall(arguments):
                if linked != target:
                    edges.setdefault(target, set()).add(linked)
                    witnesses.setdefault((target, linked), path)
                if target in rank and linked not in LINK_ANYWHERE and rank.get(linked, len(rank)) > rank[target]:
                    findings.append(f"{path}: {target} links {linked}, a library above it")
    for group in find_cycles(edges):
        members = set(group)
        lines = [f"link cycle between {', '.join(group)}:"]
        for (source, target), witness in sorted(witnesses.items()):
            if source in members and target in members:
                lines.append(f"  {source} -> {target} ({witness})")
        findings.append("\n".join(lines))
    return findings


FUNCTION_ALIAS = (
    re.compile(r"typedef\s+[^;()]*\(\s*\*\s*(\w+)\s*\)\s*\("),
    re.compile(r"using\s+(\w+)\s*=\s*[^;()]*\(\s*\*\s*\)\s*\("),
)
SETTER_DECLARATION = re.compile(r"\b(Set\w*)\s*\(([^;{()]*(?:\([^;{()]*\)[^;{()]*)*)\)\s*(?:const\s*)?[;{]")


def check_setters(root):
    """Function-pointer setters declared in Runtime headers."""
    headers = {}
    for path in tree_files(root, ["Runtime/*.h"]):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as handle:
            headers[path] = handle.read()
    aliases = set()
    for text in headers.values():
        for pattern in FUNCTION_ALIAS:
            aliases.update(pattern.findall(text))
    alias = re.compile(r"\b(?:" + "|".join(sorted(aliases)) + r")\b") if aliases else None
    findings = []
    for path, text in sorted(headers.items()):
        for match in SETTER_DECLARATION.finditer(text):
            name, parameters = match.group(1), match.group(2)
            takes_function = "(*" in parameters.replace(" ", "") or (alias and alias.search(parameters))
            if takes_function and name not in NOT_SEAMS:
                line = text.count("\n", 0, match.start()) + 1
                findings.append(f"{path}:{line}: {name} takes a function pointer: ask through a Seam<I> slot")
    return findings


SEAM_SETTER = re.compile(r"\b(Set\w+)\s*\(\s*(?:const\s+)?\w+\s*\*\s*\w*\s*\)\s*\{\s*return\s+s_\w+\.Set\(")


def check_seam_sets(root):
    """Calls of a seam's setter outside a module record, the seam's own file or a test."""
    sources = {}
    for path in tree_files(root, ["*.cpp"]):
        if path.split("/")[0] in AREAS:
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as handle:
                sources[path] = handle.read()
    findings = []
    for path, text in sorted(sources.items()):
        match = HOOK_SLOT_SET.search(text)
        if match and path not in HOOK_SLOT_SETTERS:
            line = text.count("\n", 0, match.start()) + 1
            findings.append(f"{path}:{line}: sets a loop hook slot outside the module installer")
    setters = {}
    for path, text in sources.items():
        for name in SEAM_SETTER.findall(text):
            setters[name] = path
    if not setters:
        return findings
    # One argument, not a member's call: another function of the same name takes more.
    call = re.compile(r"(?<![.>\w])(?:\w+::)?(" + "|".join(sorted(setters)) + r")\s*\(([^(),;]*(?:\([^()]*\))?[^(),;]*)\)")
    for path, text in sorted(sources.items()):
        if os.path.basename(path).endswith("Module.cpp"):
            continue
        for match in call.finditer(text):
            if setters[match.group(1)] == path:
                continue
            line = text.count("\n", 0, match.start()) + 1
            findings.append(f"{path}:{line}: {match.group(1)} sets a seam outside a module record")
    return findings


SEAM_SLOT = re.compile(r"\bconstinit\s+Seam<\s*(\w+)")
SEAM_ROW = re.compile(r"^\| `(\w+)` \| `([^`]+)` \|", re.MULTILINE)


def check_seam_table(root):
    """Every seam slot of the tree against the rows of the seam table."""
    slots = {}
    for path in tree_files(root, ["*.cpp"]):
        if path.split("/")[0] in AREAS:
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as handle:
                for name in SEAM_SLOT.findall(handle.read()):
                    slots[name] = path
    table_path = os.path.join(root, "Runtime", "SEAMS.md")
    try:
        with open(table_path, encoding="utf-8") as handle:
            text = handle.read()
    except OSError:
        return ["Runtime/SEAMS.md: missing"] if slots else []
    heading = re.search(r"(?:^|\n)## Every seam\n", text)
    start = heading.start() if heading else -1
    if start < 0:
        return ["Runtime/SEAMS.md: no \"Every seam\" table"] if slots else []
    end = text.find("\n## ", start + 1)
    rows = dict(SEAM_ROW.findall(text[start:end if end >= 0 else len(text)]))
    findings = []
    for name, path in sorted(slots.items()):
        if name not in rows:
            findings.append(f"{path}: the seam {name} has no row in Runtime/SEAMS.md's seam table")
    for name, header in sorted(rows.items()):
        if name not in slots:
            findings.append(f"Runtime/SEAMS.md: the row {name} names no seam slot")
        if not os.path.exists(os.path.join(root, header)):
            findings.append(f"Runtime/SEAMS.md: the row {name} names {header}, which does not exist")
    return findings


# Areas each of whose folders has a README.md on the template.
README_AREAS = ("Runtime", "Platform", "Managed")
README_TEMPLATE = "Runtime/README-TEMPLATE.md"
# The tree's top folders: a backticked span starting with one of them is a path from the root.
TREE_ROOTS = ("Classes", "Managed", "Platform", "Runtime", "Samples", "Tools", "bench", "cmake", "tests")
# A span without a root is a file name (a path from its folder, or a file the line names after
# its folder) when it ends in one of these.
FILE_SUFFIXES = (".h", ".cpp", ".cs", ".md", ".py", ".sh", ".cmake", ".l", ".y", ".json", ".shader",
                 ".timeline", ".txt")
# Paths a README names on purpose that the build makes: never in the tree.
BUILT_PATHS = {
    "Runtime/Shaders/Shadeline/ShadelineGrammar.h": "bison writes it into the build tree from ShadelineGrammar.y",
    "DemoTourLevels.json": "the gesture tour's bundle text, written by tests/Game/Gestures/Player/demo-levels.py",
}
CODE_SPAN = re.compile(r"`([^`]+)`")
NOT_A_PATH = re.compile(r"[\s<>*…{}()=,|$]")
LINE_SUFFIX = re.compile(r":\d+(?:-\d+)?$")


def named_paths(text):
    """(line, span, rooted) for every backticked span of a README that reads as a path of the tree."""
    text = re.sub(r"^```.*?^```", lambda block: "\n" * block.group(0).count("\n"), text, flags=re.MULTILINE | re.DOTALL)
    for match in CODE_SPAN.finditer(text):
        span = LINE_SUFFIX.sub("", match.group(1).strip())
        # Outside the tree (`../shared/...`, `/tmp/...`) or a bare extension (`.cpp`).
        if not span or NOT_A_PATH.search(span) or span.startswith((".", "/")):
            continue
        rooted = "/" in span and span.split("/")[0] in TREE_ROOTS
        if rooted or span.endswith(FILE_SUFFIXES):
            yield text.count("\n", 0, match.start()) + 1, span, rooted


def check_readmes(root):
    """Folders of the README areas without a README, and README paths that name nothing."""
    files = tree_files(root)
    folders = set(files)
    for path in files:
        parts = path.split("/")
        folders.update("/".join(parts[:depth]) for depth in range(1, len(parts)))
    # A concept is named by its files' stem: `Runtime/Meshes/WindZone` for WindZone.h and .cpp.
    stems = {os.path.splitext(path)[0] for path in files}
    # Every file's trailing paths: `Gles3Api.h`, `GLES30/Gles3Api.h`, ...
    tails = set()
    for path in files:
        parts = path.split("/")
        tails.update("/".join(parts[depth:]) for depth in range(len(parts)))
    findings = []
    subsystems = sorted({"/".join(path.split("/")[:2]) for path in files
                         if path.split("/")[0] in README_AREAS and path.count("/") >= 2})
    for folder in subsystems:
        if folder + "/README.md" not in folders:
            findings.append(f"{folder}: no README.md ({README_TEMPLATE} is the template)")
    for readme in sorted(path for path in files if path.split("/")[0] in README_AREAS and path.endswith("/README.md")):
        with open(os.path.join(root, readme), encoding="utf-8", errors="replace") as handle:
            text = handle.read()
        for line, span, rooted in named_paths(text):
            path = span.rstrip("/")
            if path in BUILT_PATHS or span in BUILT_PATHS:
                continue
            if rooted:
                found = path in folders or path in stems
            else:
                # A file named from its own folder or by its name alone (`Camera.h`, `Internal/X.h`,
                # `GLES30/Gles3Api.h` after `Runtime/GfxDevice/GLES20/GlesApi.h`).
                found = path in tails
            if not found:
                findings.append(f"{readme}:{line}: `{span}` names no path of the tree")
    return findings


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
    findings = (check_includes(root) + check_knots(root) + check_links(root) + check_setters(root) +
                check_seam_sets(root) + check_seam_table(root) + check_readmes(root))
    print("layers: the largest knot of units per folder: " + ", ".join(knot_figures(root)))
    if findings:
        print("layers: dependencies that do not point one way, seams outside their shape, or READMEs missing or astray:")
        for finding in findings:
            print(finding)
        return 1
    print("layers: subsystem folders and libraries depend on each other one way; no knot of units grew; seams "
          "keep their shape; every folder has its README")
    return 0


if __name__ == "__main__":
    sys.exit(main())
