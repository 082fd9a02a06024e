// Validity of the kit's descriptions, material combination and the tire curve.
#include "Platform/PhysicsKit/Internal/PkWorld.h"

#include <cmath>
#include <cstring>

namespace
{
// Decides whether descriptions may be used to build physics objects, and computes combined
// material values and tire forces. The checks change nothing and report only a verdict: the
// FindInvalidField methods give the name of the first bad field, or null when all is well, and the
// IsValid methods give a bool. Larger descriptions lean on smaller ones, an actor on its body and
// shapes, a wheel on its tire curves, a cloth mesh on the triangle mesh check. Null pointers and
// counts are tested before anything is read through them, so the order of the tests matters.
bool PkFinite(float value)
{
    return std::isfinite(value);
}

bool PkFiniteVector(const Vector3f& v)
{
    return PkFinite(v.x) && PkFinite(v.y) && PkFinite(v.z);
}

bool PkFinitePose(const PkPose& pose)
{
    return PkFiniteVector(pose.position) && std::fabs(pose.position.x) <= kPkMaxCoordinate &&
           std::fabs(pose.position.y) <= kPkMaxCoordinate && std::fabs(pose.position.z) <= kPkMaxCoordinate &&
           PkFinite(pose.rotation.x) && PkFinite(pose.rotation.y) && PkFinite(pose.rotation.z) &&
           PkFinite(pose.rotation.w) && SqrMagnitude(pose.rotation) > 0.5f;
}

// Relies on the average mode having the lowest value and the maximum mode the highest, with the
// others between them.
bool PkCombineModeValid(int mode)
{
    return mode >= kPkCombineAverage && mode <= kPkCombineMax;
}
} // namespace

bool PkMaterialDesc::IsValid() const
{
    // Finiteness comes first because NaN would slip through the "less than zero" tests below.
    if (!PkFinite(dynamicFriction) || !PkFinite(staticFriction) || !PkFinite(restitution) ||
        !PkFinite(dynamicFrictionV) || !PkFinite(staticFrictionV))
        return false;
    if (dynamicFriction < 0.0f || staticFriction < 0.0f || dynamicFrictionV < 0.0f || staticFrictionV < 0.0f)
        return false;
    if (restitution < 0.0f || restitution > 1.0f)
        return false;
    if (!PkCombineModeValid(frictionCombineMode) || !PkCombineModeValid(restitutionCombineMode))
        return false;
    // The direction matters only for anisotropic materials; its squared length must then be within
    // 0.001 of 1.
    if ((flags & kPkMaterialAnisotropic) != 0 && std::fabs(SqrMagnitude(dirOfAnisotropy) - 1.0f) > 1e-3f)
        return false;
    return true;
}

// When the two materials ask for different modes, the one with the higher value wins, so the order
// of the two does not matter. For 0.2 and 0.6 the average is 0.4, the minimum 0.2, the product
// 0.12 and the maximum 0.6; average against maximum gives 0.6.
float PkCombineMaterialValues(float a, float b, int modeA, int modeB)
{
    switch (modeA > modeB ? modeA : modeB)
    {
    case kPkCombineMin:
        return a < b ? a : b;
    case kPkCombineMultiply:
        return a * b;
    case kPkCombineMax:
        return a > b ? a : b;
    // The average, and also the fallback for a mode outside the known ones.
    default:
        return 0.5f * (a + b);
    }
}

// An extremum slip above zero and an asymptote slip beyond it keep both divisions in Evaluate away
// from zero.
bool PkTireFunctionDesc::IsValid() const
{
    return PkFinite(extremumSlip) && PkFinite(extremumValue) && PkFinite(asymptoteSlip) &&
           PkFinite(asymptoteValue) && PkFinite(stiffnessFactor) && extremumSlip > 0.0f &&
           asymptoteSlip > extremumSlip && extremumValue >= 0.0f && asymptoteValue >= 0.0f &&
           stiffnessFactor >= 0.0f;
}

// The curve is worked out for the size of the slip and the sign put back at the end, so opposite
// slips give opposite forces. It rises to the extremum, eases to the asymptote value and stays
// there.
float PkTireFunctionDesc::Evaluate(float slip) const
{
    const float s = std::fabs(slip);
    float value;
    if (s <= extremumSlip)
    {
        // A smooth rise (Hermite, zero slope at the extremum).
        const float t = s / extremumSlip;
        // Half way to the extremum t is 0.5 and the factor 0.5 * 1.5, so 0.75 of the peak is
        // already reached.
        value = extremumValue * t * (2.0f - t);
    }
    else if (s < asymptoteSlip)
    {
        const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        // Flat at both ends, so the curve joins the rise and the constant tail without a kink.
        // Half way from a peak of 1 to an asymptote of 0.5 the value is 0.75.
        const float smooth = t * t * (3.0f - 2.0f * t);
        value = extremumValue + (asymptoteValue - extremumValue) * smooth;
    }
    else
        value = asymptoteValue;
    value *= stiffnessFactor;
    return slip < 0.0f ? -value : value;
}

// Stops at the first bad field. The common fields are tested for every type, then only those that
// the type uses, so leftovers in other fields do no harm.
const char* PkShapeDesc::FindInvalidField() const
{
    if (!PkFinitePose(localPose))
        return "local pose";
    if (materialIndex == 0xFFFF)
        return "material";
    if (!PkFinite(density))
        return "density";
    if (!PkFinite(mass))
        return "mass";
    if (!PkFinite(skinWidth))
        return "skin width";
    switch (type)
    {
    case kPkShapeBox:
        return PkIsShapeSize(dimensions.x, false) && PkIsShapeSize(dimensions.y, false) &&
                       PkIsShapeSize(dimensions.z, false)
                   ? nullptr
                   : "size";
    case kPkShapeSphere:
        return PkIsShapeSize(radius, true) ? nullptr : "radius";
    case kPkShapeCapsule:
        if (!PkIsShapeSize(radius, true))
            return "radius";
        return PkIsShapeSize(height, false) ? nullptr : "height";
    case kPkShapeConvex:
        return convexMesh != nullptr ? nullptr : "mesh";
    case kPkShapeTriangleMesh:
        return triangleMesh != nullptr ? nullptr : "mesh";
    case kPkShapeHeightField:
        if (heightField == nullptr)
            return "height field";
        // The height scale must be positive, whereas the row and column scales may be negative but
        // not zero.
        if (!PkFinite(heightScale) || !(heightScale > 0.0f))
            return "height scale";
        return PkFinite(rowScale) && PkFinite(columnScale) && rowScale != 0.0f && columnScale != 0.0f
                   ? nullptr
                   : "row or column scale";
    case kPkShapeWheel:
        if (!PkIsShapeSize(radius, true))
            return "radius";
        if (!PkIsShapeSize(suspensionTravel, false))
            return "suspension distance";
        if (!PkFinite(suspension.spring) || !PkFinite(suspension.damper) || !PkFinite(suspension.targetValue))
            return "suspension spring";
        // This is the inverse of the mass, so zero, which would mean an infinitely heavy wheel, is
        // refused.
        if (!PkFinite(inverseWheelMass) || !(inverseWheelMass > 0.0f))
            return "mass";
        if (!longitudinalTireForceFunction.IsValid())
            return "forward friction";
        return lateralTireForceFunction.IsValid() ? nullptr : "sideways friction";
    }
    // Reached only for a type without a case above, since each case returns.
    return "type";
}

// The mass must be above zero even for a kinematic body, while the inertia tensor only has to be
// finite.
const char* PkBodyDesc::FindInvalidField() const
{
    if (!PkFinitePose(massLocalPose))
        return "centre of mass";
    if (!PkFiniteVector(massSpaceInertia))
        return "inertia tensor";
    // Writing the test as "not above zero" refuses zero and negative values alike.
    if (!PkFinite(mass) || !(mass > 0.0f))
        return "mass";
    if (!PkFiniteVector(linearVelocity))
        return "velocity";
    if (!PkFiniteVector(angularVelocity))
        return "angular velocity";
    if (!PkFinite(linearDamping) || linearDamping < 0.0f)
        return "drag";
    if (!PkFinite(angularDamping) || angularDamping < 0.0f)
        return "angular drag";
    return solverIterationCount >= 1 && solverIterationCount <= 255 ? nullptr : "solver iteration count";
}

// A null body is allowed. Shapes may be null only when their count is zero.
bool PkActorDesc::IsValid() const
{
    if (!PkFinitePose(globalPose) || (body != nullptr && !body->IsValid()))
        return false;
    if (shapeCount > 0 && shapes == nullptr)
        return false;
    for (uint32_t i = 0; i < shapeCount; ++i)
    {
        if (!shapes[i].IsValid())
            return false;
        // A height field cannot move with a dynamic body.
        if (shapes[i].type == kPkShapeHeightField && body != nullptr && (body->flags & kPkBodyKinematic) == 0)
            return false;
    }
    return true;
}

// The up direction has to be 1, the Y axis, because the controller's passes are built around Y.
// The slope limit is compared with the upward part of a normal, hence the range from 0 to 1: a
// limit of 0.5 allows slopes up to 60 degrees.
bool PkCapsuleControllerDesc::IsValid() const
{
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z) &&
           upDirection == 1 && PkFinite(slopeLimit) && slopeLimit >= 0.0f && slopeLimit <= 1.0f &&
           PkFinite(skinWidth) && skinWidth >= 0.0f && PkFinite(stepOffset) && stepOffset >= 0.0f &&
           PkFinite(radius) && radius > 0.0f && PkFinite(height) && height > 0.0f;
}

// Reads every index and every vertex, so the cost grows with the mesh.
bool PkTriangleMeshDesc::IsValid() const
{
    const bool sixteenBit = (flags & kPkMesh16BitIndices) != 0;
    const uint32_t indexSize = sixteenBit ? 2u : 4u;
    // Must pass before the loops, which read through both pointers. A vertex takes three floats,
    // 12 bytes; a triangle takes 6 bytes with 16-bit indices and 12 with 32-bit ones. Strides may
    // be larger, for interleaved data.
    if (numVertices == 0 || numTriangles == 0 || points == nullptr || triangles == nullptr ||
        pointStrideBytes < 12 || triangleStrideBytes < 3 * indexSize)
        return false;
    for (uint32_t t = 0; t < numTriangles; ++t)
    {
        // Widened before the multiplication, so the offset into a large mesh does not wrap at 32
        // bits.
        const uint8_t* triangle = static_cast<const uint8_t*>(triangles) + (size_t)t * triangleStrideBytes;
        for (int corner = 0; corner < 3; ++corner)
        {
            uint32_t index;
            if (sixteenBit)
            {
                uint16_t value;
                // Copied rather than read through a cast pointer, as the stride does not promise
                // aligned data.
                std::memcpy(&value, triangle + corner * 2, 2);
                index = value;
            }
            else
                std::memcpy(&index, triangle + corner * 4, 4);
            // Indices count from zero: with 100 vertices, 99 is the last one accepted.
            if (index >= numVertices)
                return false;
        }
    }
    // Covers vertices that no triangle uses as well.
    for (uint32_t i = 0; i < numVertices; ++i)
    {
        Vector3f p;
        std::memcpy(&p, static_cast<const uint8_t*>(points) + (size_t)i * pointStrideBytes, 12);
        if (!PkFiniteVector(p))
            return false;
    }
    return true;
}

// Copies the fields into a triangle mesh description and lets that check do the work.
bool PkClothMeshDesc::IsValid() const
{
    PkTriangleMeshDesc triangles;
    triangles.numVertices = numVertices;
    triangles.numTriangles = numTriangles;
    triangles.pointStrideBytes = pointStrideBytes;
    triangles.triangleStrideBytes = triangleStrideBytes;
    triangles.points = points;
    triangles.triangles = this->triangles;
    // Only the index width matters to the triangle check, so other cloth flags are held back.
    triangles.flags = flags & kPkMesh16BitIndices;
    // The vertex limit comes first, so a mesh that is too large is refused without reading its
    // data.
    return numVertices <= kPkMaxClothVertices && triangles.IsValid();
}

bool PkClothDesc::IsValid() const
{
    // NaN fails both comparisons, so no separate finiteness test is needed; the same goes for size
    // below.
    auto unit = [](float v) { return v >= 0.0f && v <= 1.0f; };
    auto notNegative = [](float v) { return v >= 0.0f && PkFinite(v); };
    auto size = [](float v) { return v >= 0.0f && v <= kPkMaxShapeSize; };
    // The null test on the mesh has to stay in this first condition, because everything after it
    // calls the mesh. The tear factors are written as "not at least 1" so that NaN is refused too.
    if (clothMesh == nullptr || !PkFinitePose(globalPose) || !size(thickness) ||
        !size(selfCollisionThickness) || !(density > 0.0f) || !PkFinite(density) || !unit(bendingStiffness) ||
        !(stretchingStiffness > 0.0f && stretchingStiffness <= 1.0f) || !unit(dampingCoefficient) ||
        !unit(friction) || !notNegative(pressure) || !(tearFactor >= 1.0f) || !PkFinite(tearFactor) ||
        !notNegative(collisionResponseCoefficient) || !(attachmentTearFactor >= 1.0f) ||
        !PkFinite(attachmentTearFactor) || !unit(attachmentResponseCoefficient) ||
        !notNegative(wakeUpCounter) || !PkFinite(sleepLinearVelocity) || solverIterations < 1 ||
        solverIterations > 64)
        return false;
    const uint32_t vertices = clothMesh->getVertexCount();
    // A null buffer means that output is not wanted. One that is given must have room for every
    // vertex of the mesh.
    if ((meshData.positions != nullptr || meshData.normals != nullptr) && meshData.maxVertices < vertices)
        return false;
    // Three indices per triangle: a mesh of 200 triangles needs room for 600.
    if (meshData.indices != nullptr && meshData.maxIndices < clothMesh->getTriangleCount() * 3)
        return false;
    if (meshData.parentIndices != nullptr && meshData.maxParentIndices < vertices)
        return false;
    // A cloth may tear only if its mesh is tearable; a tearable mesh may still be used for a cloth
    // that does not tear.
    return (flags & kPkClothTearable) == 0 || clothMesh->isTearable();
}

// Four points are the fewest that can enclose a volume; their arrangement is not examined here.
bool PkConvexMeshDesc::IsValid() const
{
    if (numVertices < 4 || points == nullptr || pointStrideBytes < 12)
        return false;
    for (uint32_t i = 0; i < numVertices; ++i)
    {
        Vector3f p;
        std::memcpy(&p, static_cast<const uint8_t*>(points) + (size_t)i * pointStrideBytes, 12);
        if (!PkFiniteVector(p))
            return false;
    }
    return true;
}

// The first actor is required and the second may be null, but they can't be the same. The force
// and torque bounds may be infinite, while NaN fails the "above zero" test.
bool PkRevoluteJointDesc::IsValid() const
{
    auto unit = [](float v) { return PkFinite(v) && v >= 0.0f && v <= 1.0f; };
    // An axis has to have a direction, so one shorter than about 1e-6 is refused. The normal only
    // has to be finite.
    for (int i = 0; i < 2; ++i)
        if (!PkFiniteVector(localAnchor[i]) || !PkFiniteVector(localAxis[i]) ||
            !PkFiniteVector(localNormal[i]) || SqrMagnitude(localAxis[i]) < 1e-12f)
            return false;
    return actors[0] != nullptr && actors[0] != actors[1] && maxForce > 0.0f && maxTorque > 0.0f &&
           PkFinite(limit.low.value) && PkFinite(limit.high.value) && unit(limit.low.restitution) &&
           unit(limit.high.restitution) && unit(limit.low.hardness) && unit(limit.high.hardness) &&
           PkFinite(motor.velTarget) && PkFinite(motor.maxForce) && motor.maxForce >= 0.0f &&
           PkFinite(spring.spring) && spring.spring >= 0.0f && PkFinite(spring.damper) &&
           spring.damper >= 0.0f && PkFinite(spring.targetValue);
}

// The minimum is compared with the maximum only when both limits are switched on; each must still
// be finite and not negative when unused.
bool PkDistanceJointDesc::IsValid() const
{
    const bool bothLimits = (flags & kPkDistanceMinEnabled) != 0 && (flags & kPkDistanceMaxEnabled) != 0;
    return actors[0] != nullptr && actors[0] != actors[1] && PkFiniteVector(localAnchor[0]) &&
           PkFiniteVector(localAnchor[1]) && maxForce > 0.0f && maxTorque > 0.0f && PkFinite(minDistance) &&
           minDistance >= 0.0f && PkFinite(maxDistance) && maxDistance >= 0.0f &&
           (!bothLimits || minDistance <= maxDistance) && PkFinite(spring.spring) && spring.spring >= 0.0f &&
           PkFinite(spring.damper) && spring.damper >= 0.0f && PkFinite(spring.targetValue);
}

// Either actor may be null but not both, unlike the revolute and distance joints, which insist on
// the first one.
bool PkD6JointDesc::IsValid() const
{
    auto unit = [](float v) { return PkFinite(v) && v >= 0.0f && v <= 1.0f; };
    // Zero passes as well, despite the name.
    auto positive = [](float v) { return PkFinite(v) && v >= 0.0f; };
    auto limit = [&](const PkJointSoftLimitDesc& l)
    { return PkFinite(l.value) && unit(l.restitution) && positive(l.spring) && positive(l.damping); };
    // Refuses drive bits other than position and velocity. The force limit may be infinite, since
    // PkD6SetDrive caps it at FLT_MAX.
    auto drive = [&](const PkJointDriveDesc& d)
    {
        return (d.driveType & ~(kPkD6DrivePosition | kPkD6DriveVelocity)) == 0 && positive(d.spring) &&
               positive(d.damping) && !std::isnan(d.forceLimit) && d.forceLimit >= 0.0f;
    };
    // PkD6LocalFrame picks a normal of its own when the given one is parallel to the axis, so only
    // the axis needs a length.
    for (int i = 0; i < 2; ++i)
        if (!PkFiniteVector(localAnchor[i]) || !PkFiniteVector(localAxis[i]) ||
            !PkFiniteVector(localNormal[i]) || SqrMagnitude(localAxis[i]) < 1e-12f)
            return false;
    for (uint32_t motion : {xMotion, yMotion, zMotion, swing1Motion, swing2Motion, twistMotion})
        if (motion > kPkD6MotionFree)
            return false;
    // Any length that is not nearly zero will do, because PkD6Angles normalises the orientation
    // before using it.
    const Quaternionf& q = driveOrientation;
    const bool orientation = PkFinite(q.x) && PkFinite(q.y) && PkFinite(q.z) && PkFinite(q.w) &&
                             q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w > 1e-12f;
    // Linear and swing limits are half ranges, used as minus and plus the value, so they can't be
    // negative. The twist limits need low at or below high: 0.5 and -0.5 would reach the solver as
    // a lower bound above the upper one, which leaves the twist free instead of limiting it.
    return (actors[0] != nullptr || actors[1] != nullptr) && actors[0] != actors[1] && maxForce > 0.0f &&
           maxTorque > 0.0f && limit(linearLimit) && linearLimit.value >= 0.0f && limit(swing1Limit) &&
           swing1Limit.value >= 0.0f && limit(swing2Limit) && swing2Limit.value >= 0.0f &&
           limit(twistLimit.low) && limit(twistLimit.high) && twistLimit.low.value <= twistLimit.high.value &&
           drive(xDrive) && drive(yDrive) && drive(zDrive) && drive(swingDrive) && drive(twistDrive) &&
           drive(slerpDrive) && PkFiniteVector(drivePosition) && orientation &&
           PkFiniteVector(driveLinearVelocity) && PkFiniteVector(driveAngularVelocity) &&
           PkFinite(projectionDistance) && PkFinite(projectionAngle);
}
