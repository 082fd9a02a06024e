#pragma once
// Where a posed human body is: the centre of each bone, the body's centre of mass over the
// bone masses, and the body frame of hips and upper arms. All of a global pose of the human
// skeleton; the retarget places the body by them and the human's reference is built with them.

#include "Runtime/Animator/Kinara/Float4.h"
#include "Runtime/Animator/Kinara/Human.h"

#include <cmath>

namespace kinara
{
// A bone's centre: a mid-point of the bone and the next (or a mean of three or four bones),
// else the bone's own position. A neighbour the avatar lacks counts as the bone itself.
float4 BoneCentre(const Human& human, const SkeletonPose& global, int bone);
// The mass-weighted mean of the centres of the bones the avatar has.
float4 CentreOfMass(const Human& human, const SkeletonPose& global);
// The frame whose x points right (from the left leg and arm to the right ones), y up (from the
// upper legs to the upper arms) and z forward, as a unit quaternion.
float4 HumanBodyFrame(const Human& human, const SkeletonPose& global);
// The body frame relative to the reference's (the rotation of m_RootX): the identity in the
// pose the human was built from.
float4 BodyRotation(const Human& human, const SkeletonPose& global);
// Three-lane vector helpers (w is 0 in the results).
inline float4 Cross3(const float4& a, const float4& b)
{
    return float4(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f);
}
inline float Dot3(const float4& a, const float4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline float Length3(const float4& v)
{
    return std::sqrt(Dot3(v, v));
}
// The unit vector along v; zero for a zero vector.
float4 Normalise3(const float4& v);
// The normalised lerp from one rotation to another (taken on the near side) by t.
float4 QuatNlerp(const float4& from, const float4& to, float t);
// The shortest rotation taking the direction of from onto that of to: normalise(from x to,
// from . to + |from| |to|). Opposite vectors turn half way round an axis perpendicular to from
// (the formula gives no axis there); a zero vector gives the identity.
float4 ShortestArc(const float4& from, const float4& to);
// The unit quaternion of the rotation whose matrix has the columns x, y and z (orthonormal).
float4 QuatFromAxes(const float4& x, const float4& y, const float4& z);
} // namespace kinara
