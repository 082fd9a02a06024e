#include "Runtime/Core/Strings/SystemCopyBuffer.h"

#include <gtest/gtest.h>

namespace
{
TEST(SystemCopyBuffer, HoldsTheLastText)
{
    EXPECT_EQ(GetCopyBuffer(), "");
    SetCopyBuffer("copied \xC3\xBC");
    EXPECT_EQ(GetCopyBuffer(), "copied \xC3\xBC");
    SetCopyBuffer("");
    EXPECT_EQ(GetCopyBuffer(), "");
}
} // namespace
