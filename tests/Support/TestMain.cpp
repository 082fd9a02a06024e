#include "tests/Support/UnclaimedAssertSink.h"

#include <gtest/gtest.h>

// Shared by every test binary; process-wide fixtures register themselves as gtest
// environments from their own files.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    InstallUnclaimedAssertSink();
    return RUN_ALL_TESTS();
}
