#pragma once

// What the legacy emitter shapes share: a direction drawn evenly over the sphere and the
// tangential start velocity about a direction out of the shape.

#include "Runtime/Core/Math/Vector3f.h"

// The unit vector of two values in [0, 1]: height 2u - 1, angle 2 pi v about the z axis.
Vector3f RandomUnitVector(float u, float v);
// tangent.x along a tangent of the surface with outward direction n, tangent.y along the
// second tangent, tangent.z along n (unit length, or zero for no velocity).
Vector3f TangentialVelocity(const Vector3f& n, const Vector3f& tangent);
