#pragma once

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"

// Batch transforms of Vector3f arrays. Nothing happens for count < 1. Strides are in bytes.
// in and out may be the same array: each element is read completely before it is written.

// out[i] = upper 3x4 of m applied to (in[i], 1); no division by w.
void TransformPointArray(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count);
void TransformPointArrayStrided(const Matrix4x4f& m, const void* in, int inStride, void* out, int outStride,
                                int count);
// out[i] = upper 3x3 of m applied to in[i].
void TransformDirectionArray(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count);
void TransformDirectionArrayStrided(const Matrix4x4f& m, const void* in, int inStride, void* out,
                                    int outStride, int count);
