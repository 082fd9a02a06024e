#pragma once

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"

// Frustum corners follow the clip-cube order: 0 (-1,-1,-1), 1 (1,-1,-1), 2 (1,1,-1),
// 3 (-1,1,-1) on the near plane, then 4..7 the same x, y on the far plane (z = 1).

// m is an inverse view-projection matrix. A corner whose w is within 1e-7 of 0 is the origin.
void GetFrustumCornersFromMatrix(const Matrix4x4f& m, Vector3f outCorners[8]);
// The slice between t0 and t1 of the way from the near to the far plane.
void InterpolateFrustumCorners(const Vector3f corners[8], float t0, float t1, Vector3f outCorners[8]);
// A bounding sphere of a frustum slice from its corners 0, 3, 5 and 7.
void CalculateBoundingSphereFromFrustumPoints(const Vector3f corners[8], Vector3f& outCenter,
                                              float& outRadius);
// The sphere through four points; coplanar points give a non-finite result.
void CalculateSphereFrom4Points(const Vector3f points[4], Vector3f& outCenter, float& outRadius);
// outPoints[0] is the apex (m's translation), then the four base corners of the spot light's
// pyramid at distance range, half-size range / divisor.
void ComputeSpotLightPyramid(float range, float divisor, const Matrix4x4f& m, Vector3f outPoints[5]);
