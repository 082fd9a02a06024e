#pragma once

// An actor of a scene: static (no body) or with a body, dynamic or kinematic. The actor's pose is
// its frame; the body's centre of mass sits at the mass-local pose in that frame. Shapes belong to
// one actor and go with it.

#include "Platform/PhysicsKit/PkShape.h"
#include "Platform/PhysicsKit/PkTypes.h"

#include <cstdint>

class PkScene;

struct PkBodyDesc
{
    PkPose massLocalPose;
    Vector3f massSpaceInertia;
    float mass = 0.0f;
    Vector3f linearVelocity;
    Vector3f angularVelocity;
    float wakeUpCounter = 0.4f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    float maxAngularVelocity = -1.0f; // -1: the SDK's
    float ccdMotionThreshold = 0.0f;
    uint32_t flags = 0; // PkBodyFlag
    float sleepLinearVelocity = -1.0f;
    float sleepAngularVelocity = -1.0f;
    uint32_t solverIterationCount = 4;
    float sleepEnergyThreshold = -1.0f;
    float sleepDamping = 0.0f;
    float contactReportThreshold = FLT_MAX;

    // A positive mass, finite values, a solver count of 1..255.
    bool IsValid() const { return FindInvalidField() == nullptr; }
    // The name of the first field that makes the description invalid, or null.
    const char* FindInvalidField() const;
};

struct PkActorDesc
{
    PkPose globalPose;
    const PkBodyDesc* body = nullptr; // null: a static actor
    float density = 0.0f;
    uint32_t flags = 0;
    uint16_t group = 0;
    const PkShapeDesc* shapes = nullptr;
    uint32_t shapeCount = 0;
    void* userData = nullptr;

    bool IsValid() const;
};

class PkActor
{
  public:
    virtual PkScene& getScene() const = 0;
    virtual void* getUserData() const = 0;
    virtual void setUserData(void* data) = 0;

    // Null (reported to the output stream) for an invalid description.
    virtual PkShape* createShape(const PkShapeDesc& desc) = 0;
    virtual void releaseShape(PkShape& shape) = 0;
    virtual uint32_t getNbShapes() const = 0;
    virtual PkShape* const* getShapes() const = 0;

    virtual bool isDynamic() const = 0;
    virtual bool isSleeping() const = 0;
    virtual void wakeUp(float wakeCounter = 0.4f) = 0;
    virtual void putToSleep() = 0;
    // The contact-report group (0..2 in the engine's use).
    virtual void setGroup(uint16_t group) = 0;
    virtual uint16_t getGroup() const = 0;

    virtual void setGlobalPose(const PkPose& pose) = 0;
    virtual void setGlobalPosition(const Vector3f& position) = 0;
    virtual void setGlobalOrientationQuat(const Quaternionf& rotation) = 0;
    virtual PkPose getGlobalPose() const = 0;
    virtual Vector3f getGlobalPosition() const = 0;
    virtual Quaternionf getGlobalOrientationQuat() const = 0;
    // Kinematic targets, reached at the next step; on other actors the same as the setters.
    virtual void moveGlobalPose(const PkPose& pose) = 0;
    virtual void moveGlobalPosition(const Vector3f& position) = 0;
    virtual void moveGlobalOrientationQuat(const Quaternionf& rotation) = 0;

    virtual void setLinearVelocity(const Vector3f& velocity) = 0;
    virtual Vector3f getLinearVelocity() const = 0;
    virtual void setAngularVelocity(const Vector3f& velocity) = 0;
    virtual Vector3f getAngularVelocity() const = 0;
    virtual void setLinearDamping(float damping) = 0;
    virtual float getLinearDamping() const = 0;
    virtual void setAngularDamping(float damping) = 0;
    virtual float getAngularDamping() const = 0;
    virtual void setMaxAngularVelocity(float velocity) = 0;

    virtual void setMass(float mass) = 0;
    virtual float getMass() const = 0;
    virtual void setCMassOffsetLocalPosition(const Vector3f& position) = 0;
    virtual PkPose getCMassLocalPose() const = 0;
    virtual void setMassSpaceInertiaTensor(const Vector3f& inertia) = 0;
    virtual Vector3f getMassSpaceInertiaTensor() const = 0;
    // Centre of mass and inertia from the shapes that have volume (not triggers, wheels or swept
    // capsules): by density, or by spreading totalMass over their volumes when it is positive.
    // False when no shape counts.
    virtual bool updateMassFromShapes(float density, float totalMass) = 0;

    virtual void raiseBodyFlag(uint32_t flag) = 0;
    virtual void clearBodyFlag(uint32_t flag) = 0;
    virtual bool readBodyFlag(uint32_t flag) const = 0;
    virtual void setCCDMotionThreshold(float threshold) = 0;

    // At the centre of mass; local forms are in the actor's frame. Nothing for non-dynamic actors.
    virtual void addForce(const Vector3f& force, int mode = kPkForce, bool wakeUp = true) = 0;
    virtual void addLocalForce(const Vector3f& force, int mode = kPkForce, bool wakeUp = true) = 0;
    virtual void addTorque(const Vector3f& torque, int mode = kPkForce, bool wakeUp = true) = 0;
    virtual void addLocalTorque(const Vector3f& torque, int mode = kPkForce, bool wakeUp = true) = 0;
    virtual void addForceAtPosition(const Vector3f& force, const Vector3f& position, int mode = kPkForce,
                                    bool wakeUp = true) = 0;

    // The body's state as a description (for moving the actor to another scene); false for a
    // static actor.
    virtual bool saveBodyToDesc(PkBodyDesc& desc) const = 0;

  protected:
    ~PkActor() = default;
};
