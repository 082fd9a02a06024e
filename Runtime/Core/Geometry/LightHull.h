#pragma once

#include <vector>

#include "Runtime/Core/Geometry/MinMaxAABB.h"
#include "Runtime/Core/Math/Vector3f.h"

// The points of the volume that can cast shadows into the view: the frustum (corners in
// clip-cube order) cut to box, and for each of its points also the point where the ray
// against the light direction leaves the box. outPoints is cleared first.
void ComputeLightHullPoints(const Vector3f corners[8], const Vector3f& lightDirection, const MinMaxAABB& box,
                            std::vector<Vector3f>& outPoints);
