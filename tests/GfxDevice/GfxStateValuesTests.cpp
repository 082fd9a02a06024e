/*
 * Feeds one table of floats through three conversions: a clamp into a range, a truncation to int
 * and a scaling of 0..1 to a byte. NaN gives 0 in each, and values outside a target range stop at
 * its nearer end.
 */
#include "Runtime/GfxDevice/GfxStateValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(GfxStateValues, PropertyFloatsBecomeBoundedIntegers)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Row
    {
        const char* name;
        float value;
        int clamped;   // into [0, 10]
        int truncated; // to the int range
        uint8_t byte;  // 0..1 to a byte
    };
    // Fractions drop toward zero: -1.9 gives -1, and 0.5 * 255 = 127.5 gives 127. 2147483520 is
    // 2^31 - 128, the largest float below 2^31, so it must pass unsaturated.
    const Row rows[] = {
        {"in range", 3.0f, 3, 3, 255},
        {"fraction truncates", 12.7f, 10, 12, 255},
        {"negative", -1.9f, 0, -1, 0},
        {"half", 0.5f, 0, 0, 127},
        {"NaN", nan, 0, 0, 0},
        {"infinity", inf, 10, std::numeric_limits<int>::max(), 255},
        {"minus infinity", -inf, 0, std::numeric_limits<int>::min(), 0},
        {"huge", 1e30f, 10, std::numeric_limits<int>::max(), 255},
        {"just below 2^31", 2147483520.0f, 10, 2147483520, 255},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TruncateStateValue(row.value, 0, 10), row.clamped);
        EXPECT_EQ(TruncateStateValueToInt(row.value), row.truncated);
        EXPECT_EQ(UnitFloatToByte(row.value), row.byte);
    }
}
