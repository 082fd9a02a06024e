#pragma once

// The loops that touch every vertex, written on a four-lane wide type (Internal/VertexFloat4.h)
// with a scalar path. No allocation, no checks, no return value; inputs are tightly packed.
//
// Skinning kernels (matrices, source, source end, influences, destination): one vertex per
// influence record, packed as position (12 bytes) [normal (12)] [tangent (16)], the same
// packing in and out. Influences: 1 bone an int32 index; 2 bones BoneInfluence2; 4 bones
// BoneInfluence. The blended matrix A = sum w_i M[i] transforms the position as a point and the
// normal and tangent xyz as directions (tangent w copied); nothing is renormalised. Matrices
// are column-major, 64 bytes apart; only their upper three rows are read.

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Meshes/VertexData.h"

#include <cstddef>
#include <cstdint>

typedef void (*SkinKernel)(const Matrix4x4f* matrices, const void* source, const void* sourceEnd,
                           const void* influences, void* destination);

void SkinKernel1P(const Matrix4x4f* matrices, const void* source, const void* sourceEnd,
                  const void* influences, void* destination);
void SkinKernel1PN(const Matrix4x4f* matrices, const void* source, const void* sourceEnd,
                   const void* influences, void* destination);
void SkinKernel1PNT(const Matrix4x4f* matrices, const void* source, const void* sourceEnd,
                    const void* influences, void* destination);
void SkinKernel2P(const Matrix4x4f* matrices, const void* source, const void* sourceEnd,
                  const void* influences, void* destination);
void SkinKernel2PN(const Matrix4x4f* matrices, const void* source, const void* sourceEnd,
                   const void* influences, void* destination);
void SkinKernel2PNT(const Matrix4x4f* matrices, const void* source, const void* sourceEnd,
                    const void* influences, void* destination);
void SkinKernel4P(const Matrix4x4f* matrices, const void* source, const void* sourceEnd,
                  const void* influences, void* destination);
void SkinKernel4PN(const Matrix4x4f* matrices, const void* source, const void* sourceEnd,
                   const void* influences, void* destination);
void SkinKernel4PNT(const Matrix4x4f* matrices, const void* source, const void* sourceEnd,
                    const void* influences, void* destination);

// Strided transform kernels: for each source vertex (source to source end, stride bytes
// apart) the destination receives, packed: position' = matrix x (p, 1) (12 bytes); for groups 1
// and 2 the normal read right after the position, times normalMatrix's upper 3x3 (12); `words`
// 32-bit words copied from the extras source (4 x words); for group 2 the tangent from the
// tangent source, xyz times normalMatrix, w copied (16). Extras and tangents advance by the
// same stride. Passing the matrix itself as normalMatrix leaves normals unnormalised under
// scale; the batch transform passes the upper 3x3 divided by its first column's length.
typedef void (*TransformKernel)(const uint8_t* source, const uint8_t* sourceEnd, const uint8_t* extras,
                                const Matrix4x4f& matrix, const Matrix4x4f& normalMatrix,
                                uint8_t* destination, int stride, const uint8_t* tangents);
constexpr int kTransformKernelGroups = 3; // 0 positions, 1 with normals, 2 with normals and tangents
constexpr int kTransformKernelMaxWords = 5;
// Index 6 x group + words.
extern const TransformKernel kTransformKernels[kTransformKernelGroups * (kTransformKernelMaxWords + 1)];

// Sprite kernels: 20-byte source vertices (position, UV) and a constant colour, to
//   P    position (12), colour (4), UV (8)                         24 bytes
//   PN   position, normal -matrix.c2 (12), colour, UV               36 bytes
//   PNT  position, normal, colour, UV, tangent (16)                 52 bytes
// The tangent is the matrix's first column as a direction: (c0.xyz, c0.w - c3.w), so w is -1
// for an affine matrix.
typedef void (*SpriteKernel)(const uint8_t* source, const uint8_t* sourceEnd, const Matrix4x4f& matrix,
                             uint8_t* destination, uint32_t color);
void TransformSpriteKernelP(const uint8_t* source, const uint8_t* sourceEnd, const Matrix4x4f& matrix,
                            uint8_t* destination, uint32_t color);
void TransformSpriteKernelPN(const uint8_t* source, const uint8_t* sourceEnd, const Matrix4x4f& matrix,
                             uint8_t* destination, uint32_t color);
void TransformSpriteKernelPNT(const uint8_t* source, const uint8_t* sourceEnd, const Matrix4x4f& matrix,
                              uint8_t* destination, uint32_t color);

// Normals as the sum of the (unnormalised) face normals cross(p[b] - p[a], p[c] - p[a]) of the
// triangles around each vertex, then normalised; a vertex no triangle touches gets zero.
// Triangles naming a vertex at or past vertexCount are skipped.
void RecalculateNormalsKernel(const StrideIterator<Vector3f>& positions, uint32_t vertexCount,
                              const int* triangles, size_t indexCount,
                              const StrideIterator<Vector3f>& normals);
