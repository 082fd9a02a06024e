/*
 * Each conversion settles NaN and out-of-range values before its cast, because C++ leaves the cast
 * of a float that does not fit the target integer undefined.
 */
#include "Runtime/GfxDevice/GfxStateValues.h"

#include <cmath>
#include <limits>

int TruncateStateValue(float value, int low, int high)
{
    if (std::isnan(value) || value <= (float)low)
        return low;
    if (value >= (float)high)
        return high;
    return (int)value;
}

int32_t TruncateStateValueToInt(float value)
{
    if (std::isnan(value))
        return 0;
    // 2^31 is the first float outside the int range on either side.
    if (value >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return (int32_t)value;
}

uint8_t UnitFloatToByte(float value)
{
    // The negated test also catches NaN, for which every ordered comparison is false.
    if (!(value > 0.0f))
        return 0;
    if (value >= 1.0f)
        return 255;
    // 0.5 gives 127, from 127.5.
    return (uint8_t)(value * 255.0f);
}
