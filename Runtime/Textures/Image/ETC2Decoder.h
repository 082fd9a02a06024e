#pragma once

// The ETC2 decoders: 4x4 blocks in row-major order, ceil(width / 4) per block row, each block's
// bytes read as a big-endian 64-bit value. 8 bytes per block for RGB and punch-through, 16 for
// RGBA8 (an EAC alpha block, then the colour block).

#include <cstdint>

void DecompressETC2RGB(uint8_t* destination, const uint8_t* source, int width, int height, int outputWidth,
                       int outputHeight);
void DecompressETC2RGBA1(uint8_t* destination, const uint8_t* source, int width, int height, int outputWidth,
                         int outputHeight);
void DecompressETC2RGBA8(uint8_t* destination, const uint8_t* source, int width, int height, int outputWidth,
                         int outputHeight);

// One colour block: 16 RGB triples in row-major order and, with an alpha output, 16 alpha
// bytes. punchThrough reads the differential bit as the opaque bit.
void DecodeETC2Block(uint32_t high, uint32_t low, uint8_t* rgb, uint8_t* alpha, bool punchThrough);
// One EAC alpha block (8 bytes) into 16 alpha bytes in row-major order.
void DecodeEACAlphaBlock(const uint8_t* block, uint8_t* alpha);
