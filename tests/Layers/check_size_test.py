#!/usr/bin/env python3
"""The size check: how it reads functions, what its ratchet lets through, and one run on a small tree."""

import importlib.util
import os
import subprocess
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER_SOURCE = importlib.util.spec_from_file_location("check_size", os.path.join(HERE, "..", "..", "Tools", "Setup", "check-size.py"))
check_size = importlib.util.module_from_spec(CHECKER_SOURCE)
CHECKER_SOURCE.loader.exec_module(check_size)

CPP = textwrap.dedent("""\
    namespace Vorna {
    // a brace in a comment { does not count
    struct Body : public Shape
    {
        Body(int a) : m_A(a), m_B{a} { Reset(); }
        void Step(int a = 3) const noexcept(true)
        {
            if (a) { Push("}"); }
        }
        bool operator==(const Body&) const { return true; }
    public:
        int m_A;
    };
    static const int kTable[] = { 1, 2,
        3 };
    auto kTwice = [](int x) { return x + x; };
    template <typename T> T Twice(T t) { return t + t; }
    auto Label() -> std::string
    {
        return R"(})";
    }
    REGISTER_KIND(Body)
    void Body::Reset() {
    }
    TEST(BodyTests, Steps)
    {
    }
    extern "C" { void Plain() {} }
    }
    """)
CS = textwrap.dedent("""\
    namespace Vorna.Game {
    public class Nation : Actor {
        [TestCase(1, 2)] public void Arm(int a) {
            foreach (var x in xs) { }
        }
        public int Score { get { return 1; } set { v = value; } }
        public Nation(int a) : base(a) { }
        Action onStrike = () => { };
        T Make<T>() where T : new() { return new T(); }
    }
    }
    """)


class Functions(unittest.TestCase):
    def test_names_and_lengths(self):
        cases = [
            ("C++", CPP, [("Body", 5, 1), ("Step", 6, 4), ("operator==", 10, 1), ("Twice", 17, 1), ("Label", 18, 4),
                          # The macro line before the head counts with it.
                          ("Body::Reset", 22, 3), ("TEST(BodyTests, Steps)", 25, 3), ("Plain", 28, 1)]),
            ("C#", CS, [("Arm", 3, 3), ("Nation", 7, 1), ("Make<T>", 9, 1)]),
        ]
        for language, source, expected in cases:
            with self.subTest(language):
                self.assertEqual(check_size.functions(source), expected)


class Ratchet(unittest.TestCase):
    BASELINE = {("file", "Runtime/A.cpp"): 900, ("function", "Runtime/A.cpp Load"): 200,
                ("repeat", "Runtime/A.cpp Runtime/B.cpp"): 12}

    def test_what_passes_and_what_fails(self):
        cases = [
            ("as listed", dict(self.BASELINE), []),
            ("shrunk or gone", {("file", "Runtime/A.cpp"): 850}, []),
            ("new long file", {**self.BASELINE, ("file", "Runtime/C.cpp"): 801},
             ["new file over 800 lines: Runtime/C.cpp: 801"]),
            ("listed file grew", {**self.BASELINE, ("file", "Runtime/A.cpp"): 901},
             ["file grew: Runtime/A.cpp: 901, the baseline has 900"]),
            ("new long function", {**self.BASELINE, ("function", "Runtime/A.cpp Save"): 151},
             ["new function over 150 lines: Runtime/A.cpp Save: 151"]),
            ("new repeat", {**self.BASELINE, ("repeat", "Runtime/B.cpp Runtime/C.cpp"): 6},
             ["new repeat repeated lines (blocks of 6 or more): Runtime/B.cpp Runtime/C.cpp: 6"]),
            ("repeat grew", {**self.BASELINE, ("repeat", "Runtime/A.cpp Runtime/B.cpp"): 13},
             ["repeat grew: Runtime/A.cpp Runtime/B.cpp: 13, the baseline has 12"]),
        ]
        for name, offenders, expected in cases:
            with self.subTest(name):
                self.assertEqual(check_size.compare(offenders, self.BASELINE), expected)

    def test_update_only_shrinks(self):
        today = {("file", "Runtime/A.cpp"): 950, ("function", "Runtime/A.cpp Load"): 180,
                 ("file", "Runtime/New.cpp"): 1000}
        self.assertEqual(check_size.shrunk(today, self.BASELINE),
                         {("file", "Runtime/A.cpp"): 900, ("function", "Runtime/A.cpp Load"): 180})

    def test_baseline_round_trip(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "baseline.txt")
            check_size.write_baseline(path, self.BASELINE)
            self.assertEqual(check_size.read_baseline(path), self.BASELINE)


@unittest.skipUnless(os.path.exists(check_size.JSCPD), "the copy-paste detector is not installed (Tools/Setup/setup.sh)")
class SmallTree(unittest.TestCase):
    def test_finds_each_kind_and_leaves_tests_repeats_alone(self):
        block = "".join(f"    total += Weigh(items[{i}], factors[{i}], offsets[{i}]);\n" for i in range(8))
        files = {
            "Runtime/Game/Army.cpp": "int Army()\n{\n    int total = 0;\n" + block + "    return total;\n}\n",
            "Runtime/Game/Fleet.cpp": "int Fleet()\n{\n    int total = 0;\n" + block + "    return total;\n}\n",
            "tests/Game/ArmyTests.cpp": "int A()\n{\n    int total = 0;\n" + block + "    return total;\n}\n",
            "tests/Game/FleetTests.cpp": "int F()\n{\n    int total = 0;\n" + block + "    return total;\n}\n",
            "Runtime/Game/Long.cpp": "void Long()\n{\n" + "".join(f"    Tick({i});\n" for i in range(149)) + "}\n",
            "Runtime/Game/Big.cs": "class Big\n{\n" + "".join(f"    int m_Field{i};\n" for i in range(800)) + "}\n",
        }
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as handle:
                    handle.write(text)
            subprocess.run(["git", "init", "-q", root], check=True)
            offenders = check_size.measure(root)
        self.assertEqual(set(offenders), {("file", "Runtime/Game/Big.cs"), ("function", "Runtime/Game/Long.cpp Long"),
                                          ("repeat", "Runtime/Game/Army.cpp Runtime/Game/Fleet.cpp")})
        self.assertEqual(offenders[("file", "Runtime/Game/Big.cs")], 803)
        self.assertEqual(offenders[("function", "Runtime/Game/Long.cpp Long")], 152)
        self.assertGreaterEqual(offenders[("repeat", "Runtime/Game/Army.cpp Runtime/Game/Fleet.cpp")], 8)


if __name__ == "__main__":
    unittest.main()
