#pragma once

// Single-pixel access. Out-of-range coordinates are clamped (clamp set) or repeat; a side of 0
// addresses column or row 0.

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Textures/Image/ImageReference.h"

// Alpha8, RGB24, RGBA32, ARGB32 and RGB 5:6:5; any other format logs "Unsupported texture
// format - needs to be ARGB32, RGBA32, RGB24 or Alpha8" and writes nothing.
void SetImagePixel(const ImageReference& image, int x, int y, bool clamp, const ColorRGBAf& colour);

// Every plain format but 24-bit BGR; the 4:4:4:4 forms keep a high-nibble channel in place (15
// reads as 240) and widen a low-nibble one by 17. A DXT pixel comes from the block decoder,
// which has no DXT path, so like every other format it reads white, after "Unsupported texture
// format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8 or DXT".
ColorRGBA32 GetImagePixel(const uint8_t* data, int width, int height, TextureFormat format, bool clamp, int x,
                          int y);
