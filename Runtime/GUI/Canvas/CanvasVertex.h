#pragma once

// The vertex of canvas UI elements and of the first stream of a canvas's batched mesh: position,
// colour (red, green, blue, alpha bytes), first texture coordinate. Elements supply whole quads,
// corners in drawing order 0, 1, 2, 3.

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"

#include <cstddef>

struct CanvasVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(CanvasVertex) == 24 && offsetof(CanvasVertex, color) == 12 &&
              offsetof(CanvasVertex, uv) == 16);
