/*
 * Turns engine assertions that reach the log sink into gtest failures at the asserting file and
 * line, and ignores other log entries.
 */
#include "tests/Support/UnclaimedAssertSink.h"

#include "Runtime/Core/Log/LogMode.h"

#include <gtest/gtest.h>

void UnclaimedAssertSink::OnLogMessage(const LogEntry& entry)
{
    if ((entry.mode & kLogModeAssert) == 0)
        return;
    // Any thread may assert; gtest records failures from any thread.
    ADD_FAILURE_AT(entry.file, entry.line) << "unclaimed engine assertion: " << entry.message;
}

namespace
{
class UnclaimedAssertEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override { m_Previous = SetLogMessageSink(&m_Sink); }
    // Puts back the sink that SetUp displaced, so the log no longer points at m_Sink when gtest
    // deletes this environment.
    void TearDown() override { SetLogMessageSink(m_Previous); }

  private:
    UnclaimedAssertSink m_Sink;
    LogMessageSink* m_Previous = nullptr;
};
} // namespace

void InstallUnclaimedAssertSink()
{
    ::testing::AddGlobalTestEnvironment(new UnclaimedAssertEnvironment());
}
