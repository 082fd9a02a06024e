#pragma once
// Every test binary runs with this sink installed: an assertion of the engine's own that no test
// captured (a LogCapture claims what is logged while it lives) fails the running test.
#include "Runtime/Core/Log/Log.h"

class UnclaimedAssertSink : public LogMessageSink
{
  public:
    void OnLogMessage(const LogEntry& entry) override;
};

// Installs the sink for the whole run (a gtest environment); called once by the test main.
void InstallUnclaimedAssertSink();
