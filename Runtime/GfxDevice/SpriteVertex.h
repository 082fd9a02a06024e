#pragma once

// One vertex of a sprite's geometry as sprites keep it and dynamic sprite batching reads it:
// position and texture coordinate, interleaved, 20 bytes.

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"

struct SpriteVertex
{
    Vector3f pos;
    Vector2f uv;
};
static_assert(sizeof(SpriteVertex) == 20, "sprite vertices are 20 bytes");
