/*
 * Checks that the copy buffer starts empty and that each set replaces the whole text, so nothing
 * may set it earlier in the process.
 */
#include "Runtime/Core/Strings/SystemCopyBuffer.h"

#include <gtest/gtest.h>

namespace
{
TEST(SystemCopyBuffer, HoldsTheLastText)
{
    EXPECT_EQ(GetSystemCopyBuffer(), "");
    SetSystemCopyBuffer("copied \xC3\xBC");
    EXPECT_EQ(GetSystemCopyBuffer(), "copied \xC3\xBC");
    SetSystemCopyBuffer("");
    EXPECT_EQ(GetSystemCopyBuffer(), "");
}
} // namespace
