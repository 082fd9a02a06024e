#pragma once

#include "Runtime/Core/Geometry/MinMaxAABB.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/DynamicArray.h"

// The points of the volume that can cast shadows into the view: the frustum (corners in
// clip-cube order) cut to box, and for each of its points also the point where the ray
// against the light direction leaves the box. outPoints is cleared first; it is the only
// memory this allocates.
void ComputeLightHullPoints(const Vector3f corners[8], const Vector3f& lightDirection, const MinMaxAABB& box,
                            dynamic_array<Vector3f>& outPoints);
