#pragma once

// Bytes of images and mip chains. Sizes are non-negative; results fit 32 bits for every image a
// texture accepts (sides up to 10000). Level i of a chain is max(1, side >> i) on each side.

#include "Runtime/Textures/Image/TextureFormat.h"

#include <cstdint>

// One image (one mip level, face or slice). Block formats round up to whole blocks, PVRTC to its
// minimum of 8x8 (4 bits) or 16x8 (2 bits); ETC and EAC count pixels, at least 4x4.
int CalculateImageSize(int width, int height, TextureFormat format);
// The same in 64 bits, for sizes read from outside that may be out of range.
int64_t CalculateImageSize64(int64_t width, int64_t height, TextureFormat format);

// 1 + the index of the highest set bit of the largest side (256 gives 9, 255 gives 8); 1 for
// sides of 1 or less.
int CalculateMipMapCount(int width, int height, int depth);

// The sum of the first count levels; 0 when a side is 0 or count is not positive.
int CalculateMipChainSize(int width, int height, TextureFormat format, int count);
int64_t CalculateMipChainSize64(int64_t width, int64_t height, TextureFormat format, int count);
// All CalculateMipMapCount(width, height, 1) levels.
int CalculateFullMipChainSize(int width, int height, TextureFormat format);

// The level whose size is nearest above the destination: the larger of the two log2
// differences, at least 0.
int CalculateMipLevelForSize(int width, int height, int destinationWidth, int destinationHeight);

// Power-of-two helpers for sizes.
bool IsPowerOfTwo(int value);
int NextPowerOfTwo(int value);
int HighestBit(uint32_t value);
