#pragma once

// The rich-text markup: tags b, i, color, size, material and quad inside a string, read into
// one TextFormatChange per tag (an image tag also gets a closing copy of length 0). The tags
// stay in the string; markup that is not properly nested is dropped whole, so its tags are
// drawn as text. Sizes are scaled (floor(scale x value + 0.5)) and, like materials, read with
// a saturating reader.

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Text/TextFormat.h"

#include <cstdint>

// Largest size a tag may ask for; larger values read as this.
constexpr int kRichTextMaxValue = 1 << 20;

void ParseRichText(const uint16_t* text, int length, float scale, dynamic_array<TextFormatChange>& out);
