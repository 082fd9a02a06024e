#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Log/LogCapture.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// The test main's sink: an engine assertion fails the test that trips it, unless the test
// captures the log to check it.
TEST(UnclaimedAssertSink, AnUncapturedAssertionFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(AssertString("tripped on purpose"),
                            "unclaimed engine assertion: tripped on purpose");
}

TEST(UnclaimedAssertSink, ACapturedAssertionIsTheTestsToCheck)
{
    LogCapture capture;
    AssertString("expected by this test");
    EXPECT_TRUE(capture.Contains("expected by this test"));
}
