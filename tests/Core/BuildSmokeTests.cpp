/*
 * Passes as soon as the test binary links, starts and runs.
 */
#include <gtest/gtest.h>

TEST(Build, TestBinaryRuns) { SUCCEED(); }
