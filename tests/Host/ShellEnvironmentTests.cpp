/*
 * Checks how system version strings become shell flags, when the color mask quirk applies, the
 * one-time game controller probe and the registration of managed modules. The version tests run
 * tables of strings through the shell's functions. The later tests work on process-wide state: the
 * system settings, the host's controller list, the kept probe result and the gyroscope switch. The
 * controller tests therefore share a fixture that resets that state on both sides of a test, and
 * the registration test sets the switch before it registers.
 */
#include "Classes/Vorna/MotionSensors.h"
#include "Classes/Vorna/RegisterManagedModules.h"
#include "Classes/Vorna/ShellEnvironment.h"
#include "Platform/Sensors/HostSensors.h"
#include "Runtime/Services/SystemInfo.h"

#include <gtest/gtest.h>

#include <string>

TEST(ShellEnvironment, VersionFlagsCompareNumerically)
{
    struct Row
    {
        const char* version;
        bool at42, at43, at50, at60, at70, at80;
    };
    // "4.10" and "10.0" are the telling rows: compared as text, both would sort before "4.2",
    // while by number 4.10 is at least 4.3 and 10.0 passes all six limits.
    const Row rows[] = {
        {"7.1", true, true, true, true, true, false},       {"10.0", true, true, true, true, true, true},
        {"4.2.1", true, false, false, false, false, false}, {"4.10", true, true, false, false, false, false},
        {"6.0", true, true, true, true, false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.version);
        const ShellVersionFlags flags = ComputeShellVersionFlags(row.version);
        EXPECT_EQ(flags.atLeast42, row.at42);
        EXPECT_EQ(flags.atLeast43, row.at43);
        EXPECT_EQ(flags.atLeast50, row.at50);
        EXPECT_EQ(flags.atLeast60, row.at60);
        EXPECT_EQ(flags.atLeast70, row.at70);
        EXPECT_EQ(flags.atLeast80, row.at80);
    }
}

TEST(ShellEnvironment, OnlyOneGenerationOnSystemsFrom43To50HasTheColorMaskQuirk)
{
    struct Row
    {
        int generation;
        const char* version;
        bool quirk;
    };
    // The range includes 4.3 and excludes 5.0, so 4.3.5 and 4.10 count and 4.2.1 does not.
    // Generations 9 and 11 have versions inside the range and still give false.
    const Row rows[] = {
        {10, "4.3", true},  {10, "4.3.5", true}, {10, "4.10", true}, {10, "4.2.1", false},
        {10, "5.0", false}, {10, "7.1", false},  {9, "4.3", false},  {11, "4.3.1", false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.generation) + " " + row.version);
        EXPECT_EQ(HasMultisampleColorMaskQuirk(row.generation, row.version), row.quirk);
    }
}

TEST(ShellEnvironment, TheSystemVersionIsTheDeviceProfiles)
{
    SystemInfoSettings& settings = GetSystemInfoSettings();
    // This must be a copy: settings is a reference to the shared object, so the next assignment
    // would change a reference too and leave nothing to restore.
    const std::string saved = settings.systemVersion;
    settings.systemVersion = "6.1";
    EXPECT_EQ(GetShellSystemVersion(), "6.1");
    settings.systemVersion = saved;
}

// The probe runs once: what it found (or not) stays until a test forgets it.
class GameControllerProbeTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ForgetGameControllerProbe();
        GetHostSensors().GetControllers().clear();
    }
    void TearDown() override
    {
        GetHostSensors().GetControllers().clear();
        // The order matters: the support is switched back on and the old result forgotten before
        // loading, because a load after a finished probe keeps the earlier answer.
        SetGameControllerFrameworkPresent(true);
        ForgetGameControllerProbe();
        LoadGameControllerFramework();
    }
};

TEST_F(GameControllerProbeTest, WithoutTheSupportNoControllerIsPolled)
{
    SetGameControllerFrameworkPresent(false);
    LoadGameControllerFramework();
    // Probed and found are separate states: a probe that finds nothing still counts as done.
    EXPECT_TRUE(IsGameControllerFrameworkProbed());
    EXPECT_FALSE(HasGameControllerClass());
    EXPECT_EQ(GetGameControllerClass(), nullptr);

    // The support turning up later is not probed again.
    SetGameControllerFrameworkPresent(true);
    LoadGameControllerFramework();
    EXPECT_FALSE(HasGameControllerClass());

    HostGameController pad;
    GetHostSensors().GetControllers().push_back(pad);
    PollGameControllers();
    // The poll never reached the controller: its pause handler is not installed.
    EXPECT_FALSE(GetHostSensors().GetControllers()[0].pauseHandler);
}

TEST_F(GameControllerProbeTest, TheKeptClassAnswersTheHostsControllers)
{
    EXPECT_FALSE(IsGameControllerFrameworkProbed());
    LoadGameControllerFramework();
    const GCController* controllerClass = GetGameControllerClass();
    ASSERT_NE(controllerClass, nullptr);
    GetHostSensors().GetControllers().push_back(HostGameController());
    // Comparing addresses shows that the class hands out the host's own list, not a copy, so the
    // pad added after the class was fetched is polled too.
    EXPECT_EQ(&controllerClass->controllers(), &GetHostSensors().GetControllers());
    PollGameControllers();
    EXPECT_TRUE(GetHostSensors().GetControllers()[0].pauseHandler);
}

TEST(RegisterManagedModules, WritesTheStartValuesThenTheModulesAndSymbolsInOrder)
{
    // Set to true first, so that the false read below can only have been written by the
    // registration.
    SetGyroscopeStartSwitch(true);
    RegisterManagedModules();
    const ManagedModuleRegistration& registration = GetManagedModuleRegistration();
    EXPECT_FALSE(registration.gyroscopeEnabled);
    EXPECT_EQ(registration.aheadOfTimeOnlyMode, 1);
    EXPECT_EQ(registration.directEntryMethodsFlag, 0);
    // The size checks stop the test on failure, as front(), back() and the index 5 are undefined
    // on a vector too short for them.
    ASSERT_EQ(registration.modules.size(), 13u);
    EXPECT_EQ(registration.modules.front(), "Assembly-CSharp-firstpass");
    EXPECT_EQ(registration.modules[5], "TvxRestKit");
    EXPECT_EQ(registration.modules.back(), "mscorlib");
    ASSERT_EQ(registration.symbols.size(), 101u);
    EXPECT_EQ(registration.symbols.front().first, "_ombrelApplicationCanOpenUrl");
    EXPECT_EQ(registration.symbols.back().first, "_iCloudEvictFile");
    EXPECT_NE(FindRegisteredPluginSymbol("_flurryLogEvent"), nullptr);
    EXPECT_EQ(FindRegisteredPluginSymbol("_noSuchSymbol"), nullptr);

    // The sensor start-up takes the switch: no gyroscope updates.
    GetHostSensors().SetAvailable(true, true, true);
    // All sensors were just marked available, so a gyroscope that stays off is the switch's doing
    // and not a missing sensor's.
    StartMotionSensors(0);
    EXPECT_FALSE(GetHostSensors().IsGyroActive());
    StopMotionSensors();
}
