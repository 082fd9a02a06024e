/*
 * Calls a managed Application method by name with different modes and checks its effect. Modes
 * that leave the process running are checked through the captured log, and those that end it run
 * in death tests.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingMethodRegistry.h"
#include "tests/Mono/ScriptingTestEnvironment.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace
{
void CommitSuicide(int mode)
{
    MonoClass* klass =
        mono_class_from_name(GetTestMonoManager().GetEngineImage(), "VornaEngine", "Application");
    ScriptingInvocation invocation(
        GetTestMonoManager().GetMethodRegistry().FindMethod(klass, "CommitSuicide"));
    invocation.arguments.AddInt(mode);
    invocation.Invoke();
}
} // namespace

TEST(ApplicationBindings, CommitSuicideLogsAFatalErrorOrDoesNothing)
{
    LogCapture capture;
    CommitSuicide(1);
    CommitSuicide(3);
    CommitSuicide(-1);
    const std::vector<LogCapture::Entry> entries = capture.Entries();
    // Three calls leave exactly one entry, so two of the modes must stay silent.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "Intentionally caused fatal error");
    EXPECT_EQ(entries[0].mode, 0x8011u);
}

TEST(ApplicationBindingsDeathTest, CommitSuicideEndsTheProcess)
{
    // In this style the child process runs the test afresh from the start instead of continuing
    // from a fork, which suits a process with several threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Mode 0 prints its line to standard output, which the death test does not read.
    EXPECT_EXIT(CommitSuicide(0), ::testing::ExitedWithCode(EXIT_FAILURE), "");
    EXPECT_DEATH(CommitSuicide(2), "");
}
