#pragma once

// Software decoding of the block formats a device may be unable to sample: PVRTC 2 and 4 bits
// per pixel (formats 30-33) and the ETC2 family (45 RGB, 46 punch-through alpha, 47 RGBA8 with
// an EAC alpha block). Output is RGBA32 (bytes R, G, B, A), rows of outputWidth pixels, in the
// order of the input's block rows. Pure functions; any thread.

#include "Runtime/Textures/Image/TextureFormat.h"

#include <cstdint>

// True after decoding formats 30-33 and 45-47; every other format writes nothing and is false,
// as is PVRTC whose sides are not powers of two. PVRTC decodes width x height pixels (an image
// below the format's minimum of 8x8 or 16x8 is decoded at that minimum and cut), ETC2 the blocks
// covering width x height; only pixels inside outputWidth x outputHeight are written. The source
// holds CalculateImageSize(width, height, format) bytes.
bool DecompressPVRTCAndETC2(TextureFormat format, int width, int height, const void* source, int outputWidth,
                            int outputHeight, void* destination);
// The same with one extra argument that is not used.
bool DecompressPVRTCAndETC2Thunk(TextureFormat format, int width, int height, const void* source,
                                 int outputWidth, int outputHeight, void* destination, int unused);
