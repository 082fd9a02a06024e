#pragma once

// Capsule character controllers: a kinematic capsule standing upright along world Y that moves
// by sweeps, sliding along what it touches. Moving sideways it climbs steps up to the step offset
// and refuses surfaces steeper than the slope limit; every shape it touches is reported once per
// move. Positions are the capsule's centre, in double precision. Main thread only.

#include "Platform/PhysicsKit/PkTypes.h"

#include <cstdint>

class PkActor;
class PkController;
class PkScene;

enum PkControllerCollisionFlag : uint32_t
{
    kPkCollisionSides = 0x1,
    kPkCollisionUp = 0x2,
    kPkCollisionDown = 0x4,
};

struct PkControllerShapeHit
{
    PkController* controller = nullptr;
    PkShape* shape = nullptr;
    PkExtendedVec3 worldPos;
    Vector3f worldNormal;
    Vector3f dir; // unit direction of the move
    float length = 0.0f;
};

class PkUserControllerHitReport
{
  public:
    // Return 0 (no action).
    virtual int onShapeHit(const PkControllerShapeHit& hit) = 0;
    virtual int onControllerHit(PkController& controller, PkController& other) = 0;

  protected:
    ~PkUserControllerHitReport() = default;
};

struct PkCapsuleControllerDesc
{
    PkExtendedVec3 position;
    int upDirection = 1;       // Y only
    float slopeLimit = 0.707f; // cosine of the steepest walkable slope, 0 for any
    float skinWidth = 0.1f;
    float stepOffset = 0.5f;
    PkUserControllerHitReport* callback = nullptr;
    uint32_t interactionFlag = 0;
    void* userData = nullptr;
    float radius = 0.0f;
    float height = 0.0f; // between the cap centres
    int climbingMode = 1;

    // Finite, positive radius and height, skin width and step offset not negative, slope limit
    // in 0..1.
    bool IsValid() const;
};

class PkController
{
  public:
    // Moves by the displacement; collisionFlags gets the PkControllerCollisionFlag bits.
    // activeGroups: the collision groups it collides with.
    virtual void move(const Vector3f& displacement, uint32_t activeGroups, float minDistance,
                      uint32_t& collisionFlags, float sharpness = 1.0f) = 0;
    virtual bool setPosition(const PkExtendedVec3& position) = 0;
    virtual const PkExtendedVec3& getPosition() const = 0;
    virtual void setRadius(float radius) = 0;
    virtual float getRadius() const = 0;
    virtual void setHeight(float height) = 0;
    virtual float getHeight() const = 0;
    virtual void setStepOffset(float offset) = 0;
    virtual void setCollision(bool enabled) = 0;
    // The scene changed around the controller (the layer caches nothing; kept for callers).
    virtual void reportSceneChanged() = 0;
    virtual PkActor* getActor() const = 0;
    virtual void* getUserData() const = 0;

  protected:
    ~PkController() = default;
};

class PkControllerManager
{
  public:
    // Null for an invalid description or a scene that refuses the actor.
    virtual PkController* createCapsuleController(PkScene& scene, const PkCapsuleControllerDesc& desc) = 0;
    virtual void releaseController(PkController& controller) = 0;
    virtual uint32_t getNbControllers() const = 0;

  protected:
    ~PkControllerManager() = default;
};

PkControllerManager* PkCreateControllerManager();
void PkReleaseControllerManager(PkControllerManager* manager);
