#pragma once

// The vertices of a sprite as dynamic sprite batching reads them: positions and texture
// coordinates, vertexCount of each.

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"

struct SpriteRenderData
{
    const Vector3f* positions = nullptr;
    const Vector2f* uvs = nullptr;
};
