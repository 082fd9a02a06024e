#include <gtest/gtest.h>

// Shared by every test binary; process-wide fixtures register themselves as gtest
// environments from their own files.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
