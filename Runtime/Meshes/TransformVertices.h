#pragma once

// Moving a mesh's vertices into world space for batching: per vertex, packed, only the present
// channels, in the order position (matrix x (p, 1)), normal (R x n), colour (4 bytes copied),
// UV0 and UV1 (copied), tangent ((R x t.xyz, t.w)); R is the matrix's upper 3x3 divided by the
// length of its first column (undivided when that length is not above 0.000001). Vectors are
// not renormalised per vertex.

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <cstdint>

// One source channel: its first vertex and stride; null for an absent channel.
struct VertexChannelSource
{
    const void* pointer = nullptr;
    int stride = 0;
};

// Returns the bytes written. A vector kernel does the work when the channels allow (tangents
// only with normals, the extra channels adjacent in one stride) unless noKernel is set; both
// give the same bytes.
uint32_t TransformVerticesStrided(const VertexChannelSource sources[kShaderChannelCount],
                                  uint8_t* destination, const Matrix4x4f& matrix, uint32_t vertexCount,
                                  bool noKernel);

// Sprite vertices (20 bytes: position, UV) with a constant colour into the P, PN or PNT layout
// (VertexKernels.h).
void TransformSpriteVertices(const uint8_t* source, uint32_t vertexCount, const Matrix4x4f& matrix,
                             uint8_t* destination, uint32_t color, bool normals, bool tangents);
