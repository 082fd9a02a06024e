#!/usr/bin/env python3
"""The layer check on small trees: each rule finds its fault, and the allowed forms pass."""

import importlib.util
import os
import sys
import tempfile
import unittest
from unittest import mock

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER_SOURCE = importlib.util.spec_from_file_location("check_layers", os.path.join(HERE, "..", "..", "Tools", "Setup", "check-layers.py"))
check_layers = importlib.util.module_from_spec(CHECKER_SOURCE)
CHECKER_SOURCE.loader.exec_module(check_layers)

# A tree of two libraries, the core below the objects, with a seam the objects provide.
CLEAN = {
    "Runtime/Core/CMakeLists.txt": "target_link_libraries(vorna_core PUBLIC Threads::Threads)\n",
    "Runtime/Core/Log.h": "#pragma once\nvoid SetConsolePrinter(void (*printer)(const char*));\n",
    "Runtime/Objects/CMakeLists.txt": "target_link_libraries(vorna_objects PUBLIC vorna_core vorna_build_options)\n",
    "Runtime/Objects/IThing.cpp": '#include "Runtime/Objects/IThing.h"\n'
    "constinit Seam<IThing> s_ThingSeam;\n"
    "IThing* SetThing(IThing* thing) { return s_ThingSeam.Set(thing); }\n",
    "Runtime/Objects/IThing.h": "#pragma once\n",
    "Runtime/SEAMS.md": "# Seams\n\n## Every seam\n\n| seam | declared in | provided by |\n|---|---|---|\n"
    "| `IThing` | `Runtime/Objects/IThing.h` | record `thing` |\n\nNot seams: none.\n",
    "Runtime/Objects/Internal/Detail.h": "#pragma once\n",
    "Runtime/Objects/Thing.cpp": '#include "Runtime/Objects/Internal/Detail.h"\n#include "Runtime/Core/Log.h"\n',
    "Runtime/Objects/ThingModule.cpp": "void InstallThing() { SetThing(&s_Thing); }\n",
    # Another function of the same name, with more arguments, is not the seam's setter.
    "Runtime/Objects/Other.cpp": "void Draw() { Helper::SetThing(device, things, count); }\n",
    # Every folder has its README; what they name exists, in each form a README names a path.
    "Runtime/Core/README.md": "# Core\n\nRead `Runtime/Core/Log.h` first, then `Log.h` again and `Runtime/Objects/`\n"
    "(`Runtime/Objects/Thing.cpp:2`, `Runtime/Objects/Thing` and `Internal/Detail.h`). A module's record is\n"
    "`Runtime/<Module>/<Module>Module.cpp`; `.cpp` files, `../shared/LAYOUT.md` and `std::string` name no path.\n"
    "```\n`Runtime/Core/Gone.h` in a fenced block is left alone\n```\n",
    "Runtime/Objects/README.md": "# Objects\n\nThe record is `ThingModule.cpp`; the tests are `tests/Layers/`.\n",
    "tests/Layers/Case.py": "",
}


def run(extra):
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**CLEAN, **extra}.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as handle:
                handle.write(text)
        return (check_layers.check_includes(root) + check_layers.check_links(root) + check_layers.check_setters(root) +
                check_layers.check_seam_sets(root) + check_layers.check_seam_table(root) +
                check_layers.check_readmes(root))


class LayerCheck(unittest.TestCase):
    def test_clean_tree_passes(self):
        self.assertEqual(run({}), [])

    def test_each_fault_is_found(self):
        cases = [
            ("reach into another folder's Internal", {"Runtime/Core/Use.cpp": '#include "Runtime/Objects/Internal/Detail.h"\n'},
             "Runtime/Core/Use.cpp: Runtime/Objects/Internal/Detail.h is internal to Runtime/Objects"),
            ("link to a higher library", {"Runtime/Core/CMakeLists.txt": "target_link_libraries(vorna_core PUBLIC vorna_objects)\n"},
             "vorna_core links vorna_objects, a library above it"),
            ("library without a place", {"Runtime/Extra/CMakeLists.txt": "target_link_libraries(vorna_extra PUBLIC vorna_core)\n"},
             "vorna_extra has no place in LIBRARY_ORDER"),
            ("function-pointer setter", {"Runtime/Core/Hook.h": "#pragma once\nvoid SetUpCall(void (*call)(int));\n"},
             "Runtime/Core/Hook.h:2: SetUpCall takes a function pointer"),
            ("setter of a function-pointer type", {"Runtime/Core/Hook.h": "#pragma once\ntypedef bool (*Asker)();\n"
                                                   "void SetAsker(Asker asker);\n"},
             "Runtime/Core/Hook.h:3: SetAsker takes a function pointer"),
            ("seam set outside a record", {"Runtime/Objects/Starter.cpp": "void Start() { SetThing(&s_Thing); }\n"},
             "Runtime/Objects/Starter.cpp:1: SetThing sets a seam outside a module record"),
            ("seam without a row", {"Runtime/Objects/IOther.cpp": "constinit Seam<IOther, NullOther> s_OtherSeam;\n"},
             "Runtime/Objects/IOther.cpp: the seam IOther has no row"),
            ("row without a seam", {"Runtime/SEAMS.md": "## Every seam\n\n| seam | declared in | provided by |\n|---|---|---|\n"
                                    "| `IThing` | `Runtime/Objects/IThing.h` | record `thing` |\n"
                                    "| `IGone` | `Runtime/Objects/IThing.h` | null on purpose: gone |\n"},
             "the row IGone names no seam slot"),
            ("row naming a missing header", {"Runtime/SEAMS.md": "## Every seam\n\n| seam | declared in | provided by |\n|---|---|---|\n"
                                             "| `IThing` | `Runtime/Objects/Thing.h` | record `thing` |\n"},
             "the row IThing names Runtime/Objects/Thing.h, which does not exist"),
            ("hook slot set outside the installer", {"Runtime/Objects/Starter.cpp": "void Start() { SetPlayerLoopModuleHook(11, &Hook); }\n"},
             "Runtime/Objects/Starter.cpp:1: sets a loop hook slot outside the module installer"),
            ("folder without a README", {"Platform/Host/Run.cpp": "void Run() {}\n"},
             "Platform/Host: no README.md"),
            ("README naming a file that is gone", {"Runtime/Objects/README.md": "# Objects\n\nSee\n`Runtime/Objects/Gone.h`.\n"},
             "Runtime/Objects/README.md:4: `Runtime/Objects/Gone.h` names no path of the tree"),
            ("README naming a folder that is gone", {"Managed/Lines/README.md": "# Lines\n\n`Managed/Lines/Kernel/` first.\n"},
             "Managed/Lines/README.md:3: `Managed/Lines/Kernel/` names no path of the tree"),
            ("README naming a file of no folder", {"Runtime/Objects/README.md": "# Objects\n\n`Internal/Gone.h`\n"},
             "Runtime/Objects/README.md:3: `Internal/Gone.h` names no path of the tree"),
        ]
        for name, extra, expected in cases:
            with self.subTest(name):
                findings = run(extra)
                self.assertTrue(any(expected in finding for finding in findings), findings)

    def test_built_paths_are_exempt(self):
        extra = {"Runtime/Objects/README.md": "# Objects\n\nThe build writes `Runtime/Objects/Generated.h`.\n"}
        self.assertTrue(run(extra))
        with mock.patch.dict(check_layers.BUILT_PATHS, {"Runtime/Objects/Generated.h": "a test's generated header"}):
            self.assertEqual(run(extra), [])

    def test_include_cycle_is_found(self):
        findings = run({"Runtime/Core/Back.cpp": '#include "Runtime/Objects/IThing.h"\n',
                        "Runtime/Objects/IThing.h": '#pragma once\n#include "Runtime/Core/Log.h"\n'})
        self.assertTrue(any(finding.startswith("include cycle between Runtime/Core, Runtime/Objects") for finding in findings), findings)


if __name__ == "__main__":
    sys.exit(unittest.main())
