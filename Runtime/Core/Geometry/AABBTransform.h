#pragma once

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Quaternionf.h"

// Boxes moved through transforms; each result is the axis-aligned box around the moved box.

void TransformAABB(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& out);
// For affine m.
void TransformAABBByMatrix(const AABB& box, const Matrix4x4f& m, AABB& out);
// Moves the eight corners as points (no division by w); works for any m that keeps w = 1.
void TransformAABBByMatrixCorners(const AABB& box, const Matrix4x4f& m, AABB& out);
// The box in the space of (position, rotation).
void InverseTransformAABB(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& out);
