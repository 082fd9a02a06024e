// Runs the computer players' and the simulated world's C# tests of Game.WarTests.dll inside this
// process, where the runtime is up with every internal call registered; one NUnit fixture per
// test.
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "tests/Support/NUnitFixtureRunner.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
class RuntimeEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        AttachCurrentThreadToMemoryManager();
        RunRegisteredInitializers();
        // The tests' own folder first, then the game's assemblies.
        const std::string tests = std::string(VORNA_WAR_TEST_DATA) + "/Managed";
        ASSERT_TRUE(StartScriptingRuntime({tests, VORNA_GAME_MANAGED}, tests));
    }
    // The runtime stays up until the process ends: it cannot start twice.
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new RuntimeEnvironment());

const NUnitTestsBundle kBundle = {VORNA_WAR_TEST_DATA, "Game.WarTests.dll", "Game.WarTests"};

class GameWarTests : public ::testing::TestWithParam<std::string>
{
};
} // namespace

TEST_P(GameWarTests, NUnitFixturePasses)
{
    EXPECT_EQ(RunNUnitFixture(kBundle, GetParam()), 0);
    EXPECT_GT(ReportedNUnitTestCount(kBundle, GetParam()), 0);
}

INSTANTIATE_TEST_SUITE_P(GameWar, GameWarTests,
                         ::testing::ValuesIn(SplitNUnitFixtureList(VORNA_NUNIT_FIXTURES)),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
