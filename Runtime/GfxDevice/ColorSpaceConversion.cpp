/*
 * Converts colour values between gamma and linear space with piecewise curves; the colour
 * overloads run the float versions per channel.
 */
#include "Runtime/GfxDevice/ColorSpaceConversion.h"

#include "Runtime/Core/Math/ActiveColorSpace.h"

#include <cmath>

float GammaToLinearSpace(float value)
{
    if (value <= 0.04045f)
        return value / 12.92f;
    if (value < 1.0f)
        return std::pow((value + 0.055f) / 1.055f, 2.4f);
    return std::pow(value, 2.4f);
}

float LinearToGammaSpace(float value)
{
    // Also keeps negative values from pow, which yields NaN for them with a fractional exponent.
    if (value <= 0.0f)
        return 0.0f;
    if (value <= 0.0031308f)
        return value * 12.92f;
    // 0.41666 approximates 1 / 2.4, so a round trip is close, not exact.
    if (value <= 1.0f)
        return 1.055f * std::pow(value, 0.41666f) - 0.055f;
    return std::pow(value, 0.41666f);
}

ColorRGBAf GammaToLinearSpace(const ColorRGBAf& color)
{
    return ColorRGBAf(GammaToLinearSpace(color.r), GammaToLinearSpace(color.g), GammaToLinearSpace(color.b),
                      color.a);
}

ColorRGBAf LinearToGammaSpace(const ColorRGBAf& color)
{
    return ColorRGBAf(LinearToGammaSpace(color.r), LinearToGammaSpace(color.g), LinearToGammaSpace(color.b),
                      color.a);
}

bool IsActiveColorSpaceLinear()
{
    return GetActiveColorSpace() == 1;
}
