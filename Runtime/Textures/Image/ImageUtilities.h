#pragma once

// Mip-level generation, edge padding and two operations on block-compressed data.

#include "Runtime/Textures/Image/ImageReference.h"

#include <cstdint>

// data holds level 0 followed by room for the rest of the chain; fills levels 1 ..
// CalculateMipMapCount(width, height, depth) - 1, each from the one before by filtered halving
// (a volume also averages its slices pairwise; an odd last slice does not contribute). Plain
// formats only.
void CreateMipMaps(uint8_t* data, int width, int height, int depth, TextureFormat format);

// Fills the image beyond usedWidth x usedHeight by repeating its last used column and row.
void PadImageEdges(const ImageReference& image, int usedWidth, int usedHeight);

// Copies the source's block rows to the start of the destination's (cut to the destination);
// with clear, the rest of each written row and the rows below are zeroed.
void CopyBlockCompressedImage(TextureFormat format, const uint8_t* source, int sourceWidth, int sourceHeight,
                              uint8_t* destination, int destinationWidth, int destinationHeight, bool clear);

// Each DXT1 block becomes a DXT5 block with an opaque alpha block (eight bytes of 0xFF) first.
void ExpandDXT1ToDXT5(const uint8_t* source, int width, int height, uint8_t* destination,
                      int destinationWidth);
