// Runs the C# tests of VornaEngine.Tests.dll inside this process, where the runtime, the
// engine assembly and every internal call are set up, one NUnit fixture per test.
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "tests/Mono/ScriptingTestEnvironment.h"
#include "tests/Support/NUnitFixtureRunner.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace
{
void Native_RaiseVornaException(MonoString* message)
{
    // The text goes in as an argument and not as the format, so a percent sign in a test's message
    // is kept as it is.
    RaiseVornaException("%s", ScriptingStringArgumentToString(message).c_str());
}

// Raises with a message of the given number of x characters, so the C# side can check how a long
// text arrives. The length must not be negative, as the cast would turn it into a huge size.
void Native_RaiseLongVornaException(int length)
{
    const std::string text(static_cast<size_t>(length), 'x');
    RaiseVornaException("%s", text.c_str());
}

void Native_RaiseNullReference()
{
    RaiseNullReferenceExceptionEmpty();
}

// Leaves by a C++ exception and returns no value, to show what a managed caller gets when native
// code fails.
int Native_FailNatively()
{
    throw std::runtime_error("native failure for the test");
}

// Converts to a native string and back into a new managed one, so one comparison in C# covers both
// directions.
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

// The parameter is the name of one NUnit fixture.
class ManagedTests : public ::testing::TestWithParam<std::string>
{
};

// Filled during static initialisation, so the data folder has to be known before the test
// environment is set up.
const NUnitTestsBundle kBundle = {GetScriptingTestDataFolder(), "VornaEngine.Tests.dll", "VornaEngine.Tests"};
} // namespace

TEST_P(ManagedTests, NUnitFixturePasses)
{
    EXPECT_EQ(RunNUnitFixture(kBundle, GetParam()), 0);
    // A fixture in which no test ran has no failures either, so the zero above is not enough on
    // its own.
    EXPECT_GT(ReportedNUnitTestCount(kBundle, GetParam()), 0);
}

// The name of the fixture becomes the end of the test's name, so the listed names must be unique
// and made of characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(VornaEngineTests, ManagedTests,
                         ::testing::ValuesIn(SplitNUnitFixtureList(VORNA_NUNIT_FIXTURES)),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
