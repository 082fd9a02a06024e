#pragma once

#include "Runtime/Core/Math/Vector3f.h"

// In place: u becomes unit length ((1, 0, 0) when shorter than 1e-5); v becomes the unit vector
// perpendicular to u in the plane of u and v, or OrthoNormalVector (u) when v is parallel to u.
void OrthoNormalize(Vector3f* u, Vector3f* v);

// A unit vector perpendicular to n.
Vector3f OrthoNormalVector(const Vector3f& n);
