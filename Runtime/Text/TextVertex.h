#pragma once

// The records text layout hands out; their layouts are those of the managed UIVertex,
// UICharInfo and UILineInfo, copied as bytes.

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"

#include <cstddef>
#include <cstdint>

// One corner of a text quad: position, colour bytes R, G, B, A, texture coordinate.
struct UIVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(UIVertex) == 24 && offsetof(UIVertex, color) == 12 && offsetof(UIVertex, uv) == 16);

// Where a character starts (the pen) and how far it advances.
struct UICharInfo
{
    Vector2f cursorPos;
    float charWidth;
};
static_assert(sizeof(UICharInfo) == 12);

struct UILineInfo
{
    int32_t startCharIdx;
    int32_t height;
};
static_assert(sizeof(UILineInfo) == 8);
