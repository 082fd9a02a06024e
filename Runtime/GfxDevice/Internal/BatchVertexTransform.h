#pragma once

// Writes vertices of a mesh into the streaming layout of a channel mask: positions transformed
// by the matrix, normals and tangents by its upper 3x3, the other channels copied (zeros for a
// channel the source lacks).

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/GfxDevice/VertexBufferTypes.h"

#include <cstdint>

struct SpriteVertex;

namespace GfxDeviceInternal
{
void TransformBatchVertices(const Matrix4x4f& matrix, const VertexBufferData& source, uint32_t firstVertex,
                            uint32_t vertexCount, uint32_t channelMask, uint8_t* destination);
void TransformSpriteBatchVertices(const Matrix4x4f& matrix, const SpriteVertex* vertices,
                                  uint32_t vertexCount, uint32_t color, uint32_t channelMask,
                                  uint8_t* destination);
} // namespace GfxDeviceInternal
