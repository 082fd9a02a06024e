#pragma once

// The PVRTC decoder for power-of-two images of at least the format's minimum (8x8 at 4 bits,
// 16x8 at 2 bits per pixel). Blocks are twiddled; the image wraps around at every edge.

#include <cstdint>

// Writes width x height RGBA32 pixels at rows of outputWidth pixels, clipped to outputWidth x
// outputHeight. bitsPerPixel is 2 or 4.
void DecompressPVRTC(uint8_t* destination, const uint8_t* source, int width, int height, int bitsPerPixel,
                     int outputWidth, int outputHeight);

// The index of block (bx, by) among blocksAcross x blocksDown twiddled blocks.
uint32_t PVRTCBlockIndex(uint32_t bx, uint32_t by, uint32_t blocksAcross, uint32_t blocksDown);
