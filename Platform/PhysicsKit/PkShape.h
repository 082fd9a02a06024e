#pragma once

// A shape of an actor: its geometry, its pose in the actor's frame, its collision group (the
// game object's layer), material and flags. Trigger shapes report crossings instead of touching.
// The wheel is a ray-cast suspension that carries its body; it is not a collision volume.

#include "Platform/PhysicsKit/PkTypes.h"

#include <cstdint>

class PkActor;
class PkCcdSkeleton;
class PkConvexMesh;
class PkHeightField;
class PkTriangleMesh;

// The five points of a tire force curve: rising to (extremumSlip, extremumValue), then to
// (asymptoteSlip, asymptoteValue), level after; scaled by stiffnessFactor.
struct PkTireFunctionDesc
{
    float extremumSlip = 1.0f;
    float extremumValue = 0.02f;
    float asymptoteSlip = 2.0f;
    float asymptoteValue = 0.01f;
    float stiffnessFactor = 1000000.0f;

    bool IsValid() const;
    // The force for a slip (any sign; the result has its sign).
    float Evaluate(float slip) const;
};

struct PkSpringDesc
{
    float spring = 0.0f;
    float damper = 0.0f;
    float targetValue = 0.0f; // of the suspension travel, where the spring pushes nothing
};

// Wheel flags: slips taken as velocities (the kit's only model here).
constexpr uint32_t kPkWheelLateralSlipVelocity = 0x2;
constexpr uint32_t kPkWheelLongitudinalSlipVelocity = 0x4;

struct PkShapeDesc
{
    PkShapeType type = kPkShapeBox;
    PkPose localPose;
    uint32_t shapeFlags = 0;
    uint16_t group = 0;
    uint16_t materialIndex = 0; // 0xFFFF is invalid
    float density = 1.0f;
    float mass = -1.0f;
    float skinWidth = -1.0f;
    PkCcdSkeleton* ccdSkeleton = nullptr;
    void* userData = nullptr;

    Vector3f dimensions{1.0f, 1.0f, 1.0f}; // box half extents
    float radius = 1.0f;                   // sphere, capsule, wheel
    float height = 1.0f;                   // capsule: between the cap centres
    uint32_t capsuleFlags = 0;
    PkConvexMesh* convexMesh = nullptr;
    PkTriangleMesh* triangleMesh = nullptr;
    uint32_t meshFlags = 0;

    // Height fields: a sample's height times heightScale is its local height; rows run along x
    // rowScale apart, columns along z columnScale apart. The hole material is kept; Bullet's
    // height field has no holes, so no sample is one.
    PkHeightField* heightField = nullptr;
    float heightScale = 1.0f;
    float rowScale = 1.0f;
    float columnScale = 1.0f;
    uint16_t materialIndexHighBits = 0;
    uint16_t holeMaterial = 0;

    float suspensionTravel = 1.0f;
    PkSpringDesc suspension;
    float inverseWheelMass = 1.0f;
    uint32_t wheelFlags = 0;
    PkTireFunctionDesc longitudinalTireForceFunction;
    PkTireFunctionDesc lateralTireForceFunction;

    // Finite pose and sizes within the kit's limits (PkTypes.h), non-negative dimensions, positive
    // radius, a mesh for mesh shapes, a material index other than 0xFFFF.
    bool IsValid() const { return FindInvalidField() == nullptr; }
    // The name of the first field that makes the description invalid, or null.
    const char* FindInvalidField() const;
};

class PkShape
{
  public:
    virtual PkShapeType getType() const = 0;
    virtual PkActor& getActor() const = 0;
    virtual void* getUserData() const = 0;
    virtual void setUserData(void* data) = 0;

    virtual void setGroup(uint16_t group) = 0;
    virtual uint16_t getGroup() const = 0;
    // Sets or clears every flag of the mask.
    virtual void setFlag(uint32_t flags, bool value) = 0;
    // Whether any flag of the mask is set.
    virtual bool getFlag(uint32_t flags) const = 0;
    virtual void setMaterial(uint16_t index) = 0;
    virtual uint16_t getMaterial() const = 0;

    virtual void setLocalPose(const PkPose& pose) = 0;
    virtual PkPose getLocalPose() const = 0;
    virtual void setGlobalPose(const PkPose& pose) = 0;
    virtual PkPose getGlobalPose() const = 0;
    virtual PkBounds getWorldBounds() const = 0;

    // This shape alone; false for wheels. The hit's shape is this one. Read-only, so workers may
    // call it while the scene is not stepped.
    virtual bool raycast(const PkRay& ray, float maxDistance, PkRaycastHit& hit) const = 0;

    virtual void setCCDSkeleton(PkCcdSkeleton* skeleton) = 0;
    virtual PkCcdSkeleton* getCCDSkeleton() const = 0;

    // Geometry; calls that do not fit the shape's type do nothing.
    virtual void setDimensions(const Vector3f& halfExtents) = 0;
    virtual Vector3f getDimensions() const = 0;
    virtual void setRadius(float radius) = 0;
    virtual float getRadius() const = 0;
    virtual void setHeight(float height) = 0;
    virtual float getHeight() const = 0;
    virtual PkConvexMesh* getConvexMesh() const = 0;
    virtual PkTriangleMesh* getTriangleMesh() const = 0;
    virtual uint32_t getMeshFlags() const = 0;
    virtual PkHeightField* getHeightField() const = 0;

    // Wheels.
    virtual void setSuspensionTravel(float travel) = 0;
    virtual float getSuspensionTravel() const = 0;
    virtual void setSuspension(const PkSpringDesc& spring) = 0;
    virtual PkSpringDesc getSuspension() const = 0;
    virtual void setLongitudinalTireForceFunction(const PkTireFunctionDesc& function) = 0;
    virtual void setLateralTireForceFunction(const PkTireFunctionDesc& function) = 0;
    virtual PkTireFunctionDesc getLongitudinalTireForceFunction() const = 0;
    virtual PkTireFunctionDesc getLateralTireForceFunction() const = 0;
    virtual void setInverseWheelMass(float inverseMass) = 0;
    virtual float getInverseWheelMass() const = 0;
    // How far the suspension is compressed after the last step (0 in the air), and whether the
    // wheel touched ground.
    virtual float getSuspensionCompression() const = 0;
    virtual bool hasWheelContact() const = 0;

  protected:
    ~PkShape() = default;
};
