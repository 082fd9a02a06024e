#pragma once

// sRGB and linear colour values. Only r, g and b change; alpha is coverage, never gamma-encoded.

#include "Runtime/Core/Math/ColorRGBAf.h"

// x <= 0.04045: x / 12.92; below 1 the sRGB curve; from 1 on the pure power x^2.4.
float GammaToLinearSpace(float value);
// x <= 0: 0; up to 0.0031308: x * 12.92; up to 1 the sRGB curve; above 1 x^0.41666.
float LinearToGammaSpace(float value);
ColorRGBAf GammaToLinearSpace(const ColorRGBAf& color);
ColorRGBAf LinearToGammaSpace(const ColorRGBAf& color);
// The active colour space is linear (GetActiveColorSpace() == 1).
bool IsActiveColorSpaceLinear();
