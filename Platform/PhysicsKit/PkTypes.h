#pragma once

// Plain records of the physics kit: poses, boxes, rays, hit records and the flag values its calls
// take. Values that the physics components store or pass through keep the numbers given here.

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"

#include <cfloat>
#include <cstdint>

class PkShape;

// A rigid placement: x_world = rotation * x_local + position.
struct PkPose
{
    Quaternionf rotation = Quaternionf::identity;
    Vector3f position;

    constexpr PkPose() = default;
    constexpr PkPose(const Quaternionf& r, const Vector3f& p) : rotation(r), position(p) {}

    Vector3f TransformPoint(const Vector3f& p) const { return RotateVectorByQuat(rotation, p) + position; }
    Vector3f TransformDirection(const Vector3f& d) const { return RotateVectorByQuat(rotation, d); }
    Vector3f InverseTransformPoint(const Vector3f& p) const
    {
        return RotateVectorByQuat(Conjugate(rotation), p - position);
    }
    Vector3f InverseTransformDirection(const Vector3f& d) const
    {
        return RotateVectorByQuat(Conjugate(rotation), d);
    }
};

// a * b: b first, then a.
inline PkPose operator*(const PkPose& a, const PkPose& b)
{
    return PkPose(Normalize(a.rotation * b.rotation), a.TransformPoint(b.position));
}

inline PkPose Inverse(const PkPose& pose)
{
    const Quaternionf inverse = Conjugate(pose.rotation);
    return PkPose(inverse, -RotateVectorByQuat(inverse, pose.position));
}

// Double-precision position of a character controller.
struct PkExtendedVec3
{
    double x = 0.0, y = 0.0, z = 0.0;
};

// Axis-aligned box by its corners; empty while min > max on an axis.
struct PkBounds
{
    Vector3f min{FLT_MAX, FLT_MAX, FLT_MAX};
    Vector3f max{-FLT_MAX, -FLT_MAX, -FLT_MAX};

    bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    void Include(const Vector3f& p)
    {
        min = Min(min, p);
        max = Max(max, p);
    }
    // Inclusive: boxes that only touch overlap.
    bool Overlaps(const PkBounds& b) const
    {
        return min.x <= b.max.x && max.x >= b.min.x && min.y <= b.max.y && max.y >= b.min.y &&
               min.z <= b.max.z && max.z >= b.min.z;
    }
};

// The direction is unit length.
struct PkRay
{
    Vector3f origin;
    Vector3f direction;
};

// A capsule by the end points of its axis and its radius.
struct PkCapsule
{
    Vector3f p0;
    Vector3f p1;
    float radius = 0.0f;
};

enum PkShapeType : int
{
    kPkShapeBox = 0,
    kPkShapeSphere = 1,
    kPkShapeCapsule = 2,
    kPkShapeConvex = 3,
    kPkShapeTriangleMesh = 4,
    kPkShapeWheel = 5,
    kPkShapeHeightField = 6,
};

// Shape flags; several at once in setFlag.
enum PkShapeFlag : uint32_t
{
    kPkShapeTriggerOnEnter = 0x1,
    kPkShapeTriggerOnLeave = 0x2,
    kPkShapeTriggerOnStay = 0x4,
    kPkShapeTriggerEnable = 0x7,
    kPkShapeDisableRaycasting = 0x40,
    kPkShapeDynamicDynamicCcd = 0x2000,
};
// The flags the terrain's shapes are described with (no trigger, raycasting or CCD bit among
// them; the rest are kept and not acted on).
constexpr uint32_t kPkShapeDefaultFlags = 0x120008;

// Capsule flags: a swept capsule carries no mass.
// The largest size and the largest distance from the origin the kit takes: beyond them the
// bounds, inertias and contact sums of a step overflow a float and turn the world's bodies NaN.
constexpr float kPkMaxShapeSize = 1.0e9f;
constexpr float kPkMaxCoordinate = 1.0e15f;

// A finite size from 0 (or just above, when it must be positive) to the kit's largest.
inline bool PkIsShapeSize(float value, bool positive = false)
{
    return value == value && (positive ? value > 0.0f : value >= 0.0f) && value <= kPkMaxShapeSize;
}

constexpr uint32_t kPkCapsuleSwept = 0x1;
// Mesh flags of convex and triangle-mesh shapes.
constexpr uint32_t kPkMeshSmoothSphereCollisions = 0x1;

enum PkBodyFlag : uint32_t
{
    kPkBodyDisableGravity = 0x1,
    kPkBodyFrozenPosX = 0x2,
    kPkBodyFrozenPosY = 0x4,
    kPkBodyFrozenPosZ = 0x8,
    kPkBodyFrozenRotX = 0x10,
    kPkBodyFrozenRotY = 0x20,
    kPkBodyFrozenRotZ = 0x40,
    kPkBodyFrozen = 0x7E,
    kPkBodyKinematic = 0x80,
};

enum PkForceMode : int
{
    kPkForce = 0,
    kPkImpulse = 1,
    kPkVelocityChange = 2,
    kPkSmoothImpulse = 3,
    kPkSmoothVelocityChange = 4,
    kPkAcceleration = 5,
};

// Which actors' shapes a scene query considers.
enum PkShapesType : uint32_t
{
    kPkStaticShapes = 1,
    kPkDynamicShapes = 2,
    kPkAllShapes = 3,
};

// Contact-pair events and the actor-group pair flags that ask for them.
enum PkContactPairFlag : uint32_t
{
    kPkNotifyOnStartTouch = 0x2,
    kPkNotifyOnEndTouch = 0x4,
    kPkNotifyOnTouch = 0x8,
};

enum PkTriggerStatus : uint32_t
{
    kPkTriggerOnEnter = 1,
    kPkTriggerOnLeave = 2,
    kPkTriggerOnStay = 4,
};

struct PkRaycastHit
{
    PkShape* shape = nullptr;
    Vector3f worldImpact;
    Vector3f worldNormal;
    uint32_t faceID = 0; // the triangle of a triangle mesh, 0 for other shapes
    float distance = 0.0f;
    float u = 0.0f, v = 0.0f; // impact = (1 - u - v) * v0 + u * v1 + v * v2 of the triangle
};

struct PkSweepHit
{
    float t = 0.0f; // fraction of the motion
    PkShape* hitShape = nullptr;
    Vector3f point;
    Vector3f normal;
    uint32_t faceID = 0;
};
