#!/usr/bin/env python3
"""The C# check on small trees: each kind of writable shared field is found, the safe forms pass."""

import importlib.util
import os
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER_SOURCE = importlib.util.spec_from_file_location("check_csharp", os.path.join(HERE, "..", "..", "Tools", "Setup", "check-csharp.py"))
check_csharp = importlib.util.module_from_spec(CHECKER_SOURCE)
CHECKER_SOURCE.loader.exec_module(check_csharp)

# Every safe form of shared state and of handlers, with decoys in comments and strings.
CLEAN = {
    "Managed/Game/Ping.cs": "public delegate void Ping(int n);\n",
    "Managed/Game/Board.cs": textwrap.dedent("""\
        using System;
        using System.Collections.Generic;

        namespace Game
        {
        // public static int Commented;
        public class Board
        {
            public const int Size = 8;
            public static readonly int[] Cells = { 1, 2 };
            static int s_Count;
            internal static int Shared;
            public static Board Instance { get; private set; }
            public static int Lazy { get { return s_Count; } }
            public static bool operator ==(Board a, Board b) { return true; }
            public static bool operator !=(Board a, Board b) { return false; }
            public event Action<Board> Changed;
            public event Ping Pinged;
            public readonly Func<int> Reader = () => { return 1; };
            public string Text = "public static int Quoted;";
            public List<int> Rows = new List<int> { 3, 4 };
            public int Twice => s_Count * 2;
            public static void Step() { int local = 0; s_Count += local; }

            struct Call
            {
                public Action Run;
                public static int Hidden;
            }
        }

        class Helper
        {
            public static int NotPublic;
        }
        }
        """),
}


def run(extra, allowed=None):
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**CLEAN, **extra}.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as handle:
                handle.write(text)
        return check_csharp.check(root, {} if allowed is None else allowed)


class CSharpCheck(unittest.TestCase):
    def test_safe_forms_pass(self):
        self.assertEqual(run({}), [])

    def test_each_fault_is_found(self):
        cases = [
            ("mutable static", "public class A\n{\n    public static float rate = 0.3f;\n}\n",
             "Managed/A.cs:3: A.rate is a public static field any script can write"),
            ("static with an initializer in braces",
             "public class A\n{\n    public static int[] table = { 1, 2 };\n    public int after;\n}\n",
             "Managed/A.cs:3: A.table is a public static field"),
            ("static after a method with a default argument",
             "public class A\n{\n    public void Go(int n = 1) { n++; }\n    public static int count;\n}\n",
             "Managed/A.cs:4: A.count is a public static field"),
            ("static of a public nested type",
             "public class A\n{\n    public class B\n    {\n        public static bool seen;\n    }\n}\n",
             "Managed/A.cs:5: B.seen is a public static field"),
            ("static delegate", "public class A\n{\n    public static System.Func<int> Clock = Now;\n}\n",
             "Managed/A.cs:3: A.Clock is a public static field"),
            ("system delegate field", "public class A\n{\n    [NonSerialized]\n    public Action<A, int> Done;\n}\n",
             "Managed/A.cs:4: A.Done is a public delegate field"),
            ("delegate declared in another file", "public class A\n{\n    public Ping OnPing;\n}\n",
             "Managed/A.cs:3: A.OnPing is a public delegate field"),
        ]
        for name, source, expected in cases:
            with self.subTest(name):
                findings = run({"Managed/A.cs": source})
                self.assertEqual(len(findings), 1, findings)
                self.assertIn(expected, findings[0])

    def test_allowed_fields_pass_and_stale_entries_fail(self):
        extra = {"Managed/A.cs": "public class A\n{\n    public Ping Filter;\n}\n"}
        self.assertEqual(run(extra, {"A.Filter": "the one filter"}), [])
        self.assertEqual(run(extra, {"A.Filter": "the one filter", "A.Gone": "removed"}),
                         ["ALLOWED names A.Gone, which is no public static or delegate field"])

    def test_only_managed_sources_are_read(self):
        self.assertEqual(run({"tests/Probe.cs": "public class Probe\n{\n    public static int poked;\n}\n"}), [])


if __name__ == "__main__":
    sys.exit(unittest.main())
