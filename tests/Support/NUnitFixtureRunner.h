#pragma once
// Runs one NUnit fixture of a C# tests assembly inside this process, on the scripting runtime the
// test binary has already started.
#include <string>
#include <vector>

struct NUnitTestsBundle
{
    std::string dataFolder;       // the bundle folder; assemblies in "<dataFolder>/Managed"
    std::string testsAssembly;    // e.g. "VornaEngine.Tests.dll"
    std::string fixtureNamespace; // e.g. "VornaEngine.Tests"
};

// The console runner's exit code (0: every test passed); -1 when it cannot be loaded.
int RunNUnitFixture(const NUnitTestsBundle& bundle, const std::string& fixture);
// The number of tests the run reports; a fixture name that matches nothing runs none.
int ReportedNUnitTestCount(const NUnitTestsBundle& bundle, const std::string& fixture);
// The fixtures of a comma-separated list, as the build passes them.
std::vector<std::string> SplitNUnitFixtureList(const std::string& list);
