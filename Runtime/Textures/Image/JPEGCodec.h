#pragma once

// JPEG bytes held in memory to images and images to JPEG bytes, over libjpeg. Files store the
// top row first, images the bottom row first. Every libjpeg error returns to the call's own
// recovery point, so bad data or a failed encoding never ends the process. State is per call.

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Textures/Image/ImageDecodeTarget.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Decodes a grey or colour JPEG into an RGB24 image from the target (grey into R, G and B).
// Data that ends early decodes as far as it goes (an end marker is supplied) and message gets
// libjpeg's "Premature end of JPEG file". False, with the reason in message, for data that is not
// a JPEG, images with other than 1 or 3 components (CMYK), sides above kMaxDecodedImageSide, and
// images the target does not take.
bool DecodeJPEGImage(const void* data, size_t size, ImageDecodeTarget& target, std::string& message);

// Appends the JPEG of an image in any plain format at the quality (0-100, as libjpeg takes it).
// False for an empty image or a libjpeg error, which leaves the array as it was.
bool EncodeImageToJPEG(const ImageReference& image, dynamic_array<uint8_t>& output, int quality);
