#pragma once

// PNG bytes held in memory to images and images to PNG bytes, over libpng. Files store the top
// row first, images the bottom row first: file row i is image row height - 1 - i. State is per
// call; any thread.

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Textures/Image/ImageDecodeTarget.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Decodes into an ARGB32 image from the target (8-bit A, R, G, B whatever the file holds:
// palettes and grey expanded, 16-bit samples stripped, a tRNS chunk becomes alpha, else alpha is
// 255; with a gAMA chunk gamma-corrected for a screen gamma of 2.0). False, with libpng's reason
// or ours in message, for data that is not a complete PNG of at most kMaxDecodedImageSide on
// each side, or that the target does not take.
bool DecodePNGImage(const void* data, size_t size, ImageDecodeTarget& target, std::string& message);

// Appends the PNG of an image in any plain format: colour type 2 (RGB) for RGB24, RGB 5:6:5 and
// BGR24, else 6 (RGBA), zlib level 1, channels widened by bit alignment (5-bit 31 becomes 248).
// True when the array holds bytes afterwards; false for an empty image or a libpng error.
bool EncodeImageToPNG(const ImageReference& image, dynamic_array<uint8_t>& output);

// EncodeImageToPNG, then the bytes to the file (replacing it); false without writing when the
// encoding fails, and when the file cannot be written.
bool SaveImageToPNGFile(const ImageReference& image, const char* path);
