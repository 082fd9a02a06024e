// Runs the C# tests of VornaEngine.Tests.dll inside this process, where the runtime, the
// engine assembly and every internal call are set up, one NUnit fixture per test.
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "tests/Mono/ScriptingTestEnvironment.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
void Native_RaiseVornaException(MonoString* message)
{
    RaiseVornaException("%s", ScriptingStringArgumentToString(message).c_str());
}

void Native_RaiseLongVornaException(int length)
{
    const std::string text(static_cast<size_t>(length), 'x');
    RaiseVornaException("%s", text.c_str());
}

void Native_RaiseNullReference()
{
    RaiseNullReferenceExceptionEmpty();
}

int Native_FailNatively()
{
    throw std::runtime_error("native failure for the test");
}

MonoString* Native_RoundTrip(MonoString* text)
{
    return CreateScriptingStringFromStdString(ScriptingStringArgumentToString(text));
}

const InternalCallBindingUnit s_TestNativeCalls(
    "Tests.NativeCalls",
    {
        {"VornaEngine.Tests.NativeCalls::RaiseVornaException",
         BindInternalCall<&Native_RaiseVornaException>()},
        {"VornaEngine.Tests.NativeCalls::RaiseLongVornaException",
         BindInternalCall<&Native_RaiseLongVornaException>()},
        {"VornaEngine.Tests.NativeCalls::RaiseNullReference", BindInternalCall<&Native_RaiseNullReference>()},
        {"VornaEngine.Tests.NativeCalls::FailNatively", BindInternalCall<&Native_FailNatively>()},
        {"VornaEngine.Tests.NativeCalls::RoundTrip", BindInternalCall<&Native_RoundTrip>()},
    });

int RunNUnitFixture(const std::string& fixture)
{
    const std::string tests = GetScriptingTestDataFolder() + "/Managed/VornaEngine.Tests.dll";
    const std::string run = "-run:VornaEngine.Tests." + fixture;
    const std::string result = "-xml:" + GetScriptingTestDataFolder() + "/TestResult-" + fixture + ".xml";
    MonoDomain* domain = GetScriptingRootDomain();
    // The console runner reads its own configuration file.
    mono_domain_set_config(domain, "/usr/lib/nunit/", VORNA_NUNIT_CONSOLE ".config");
    MonoAssembly* console = mono_domain_assembly_open(domain, VORNA_NUNIT_CONSOLE);
    if (console == nullptr)
        return -1;
    std::vector<std::string> args = {
        VORNA_NUNIT_CONSOLE, "-nologo", "-noshadow", "-domain:None", run, result, tests};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    return mono_jit_exec(domain, console, static_cast<int>(argv.size()), argv.data());
}

class ManagedTests : public ::testing::TestWithParam<std::string>
{
};

// The fixtures the build found, one per C# test file.
std::vector<std::string> NUnitFixtures()
{
    std::vector<std::string> fixtures;
    std::string list = VORNA_NUNIT_FIXTURES;
    for (size_t start = 0; start < list.size();)
    {
        size_t end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        fixtures.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return fixtures;
}
} // namespace

// The number of tests the run reports; a fixture name that matches nothing runs none.
static int ReportedTestCount(const std::string& fixture)
{
    std::ifstream file(GetScriptingTestDataFolder() + "/TestResult-" + fixture + ".xml");
    const std::string xml((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t total = xml.find("total=\"");
    return total == std::string::npos ? 0 : atoi(xml.c_str() + total + 7);
}

TEST_P(ManagedTests, NUnitFixturePasses)
{
    EXPECT_EQ(RunNUnitFixture(GetParam()), 0);
    EXPECT_GT(ReportedTestCount(GetParam()), 0);
}

INSTANTIATE_TEST_SUITE_P(VornaEngineTests, ManagedTests, ::testing::ValuesIn(NUnitFixtures()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
