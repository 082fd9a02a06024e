#pragma once

// A simulated world: actors with their shapes, the scene's materials, the 32 x 32 collision-group
// matrix, the 3 x 3 actor-group pair flags that ask for contact reports, joints, cloth, queries
// and the reports. simulate runs one step of the given length (a length of 0 only detects contacts);
// fetchResults then calls the reports. One thread at a time uses a scene (the main thread, or a
// job that steps a cloth scene while nothing else touches it); shape ray casts and the overlap
// query read only and may run on workers while the scene is not stepped or changed.

#include "Platform/PhysicsKit/PkShape.h"
#include "Platform/PhysicsKit/PkTypes.h"

#include <cstdint>

class PkActor;
class PkClothMesh;
class PkMaterial;
class PkShape;
class PkUserContactReport;
class PkUserNotify;
class PkUserTriggerReport;
struct PkActorDesc;
struct PkMaterialDesc;
typedef uint32_t PkJointHandle;

struct PkSceneDesc
{
    Vector3f gravity;
    float maxTimestep = 1.0f / 60.0f;
    uint32_t maxIter = 8;
    uint32_t timeStepMethod = 0;
};

// A rigid link between two actors (the second may be null: the world). Breaks when the impulse
// of one step exceeds maxForce times the step, or the torque bound likewise.
struct PkFixedJointDesc
{
    PkActor* actors[2] = {nullptr, nullptr};
    float maxForce = FLT_MAX;
    float maxTorque = FLT_MAX;
    bool collisionEnabled = false;
    void* userData = nullptr;
};

// One end of a hinge: its distance from the rest value, how much it bounces back (0..1) and how
// hard it stops (0..1, 0 taken as hard).
struct PkJointLimitDesc
{
    float value = 0.0f;
    float restitution = 0.0f;
    float hardness = 0.0f;
};

struct PkJointLimitPairDesc
{
    PkJointLimitDesc low;
    PkJointLimitDesc high;
};

// Drives the angular velocity towards the target with at most maxForce of torque; freeSpin lets
// the joint turn faster than the target without braking it.
struct PkMotorDesc
{
    float velTarget = 0.0f;
    float maxForce = 0.0f;
    bool freeSpin = false;
};

enum PkRevoluteJointFlag : uint32_t
{
    kPkRevoluteLimitEnabled = 0x1,
    kPkRevoluteMotorEnabled = 0x2,
    kPkRevoluteSpringEnabled = 0x4,
};

// The parts every joint kind shares: for each actor (the second may be null: the world) the
// joint's anchor, axis and normal in the actor's frame (the world's for a null actor), the break
// limits (FLT_MAX: never) and the flags (bit 0: the two actors collide).
struct PkJointDesc
{
    PkActor* actors[2] = {nullptr, nullptr};
    Vector3f localAnchor[2];
    Vector3f localAxis[2] = {Vector3f(0, 0, 1), Vector3f(0, 0, 1)};
    Vector3f localNormal[2] = {Vector3f(1, 0, 0), Vector3f(1, 0, 0)};
    float maxForce = FLT_MAX;
    float maxTorque = FLT_MAX;
    uint32_t jointFlags = 0;
    void* userData = nullptr;
};

constexpr uint32_t kPkJointCollisionEnabled = 0x1;

// A hinge about the axis through the anchor; angles in radians from the pose at creation.
struct PkRevoluteJointDesc : PkJointDesc
{
    PkJointLimitPairDesc limit;
    PkMotorDesc motor;
    PkSpringDesc spring; // targetValue: the angle the spring pulls to
    uint32_t flags = 0;  // PkRevoluteJointFlag

    // Finite frames, positive break limits, a motor force, spring and damper not negative,
    // restitutions and hardnesses in 0..1.
    bool IsValid() const;
};

enum PkDistanceJointFlag : uint32_t
{
    kPkDistanceMaxEnabled = 0x1,
    kPkDistanceMinEnabled = 0x2,
    kPkDistanceSpringEnabled = 0x4,
};

// Keeps the two anchors between the distances, and with the spring pulls them towards the
// spring's target distance (0: together).
struct PkDistanceJointDesc : PkJointDesc
{
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    PkSpringDesc spring;
    uint32_t flags = 0; // PkDistanceJointFlag

    // Finite anchors, distances not negative (and the minimum not above the maximum when both
    // are enabled), spring and damper not negative, positive break limits.
    bool IsValid() const;
};

// A degree of freedom of a six-way joint.
enum PkD6Motion : uint32_t
{
    kPkD6MotionLocked = 0,
    kPkD6MotionLimited = 1,
    kPkD6MotionFree = 2,
};

// One soft end of a six-way joint's motion: the limit (a distance, or radians), how much it
// bounces back (0..1) and its spring and damping (kept; the limits act hard).
struct PkJointSoftLimitDesc
{
    float value = 0.0f;
    float restitution = 0.0f;
    float spring = 0.0f;
    float damping = 0.0f;
};

struct PkJointSoftLimitPairDesc
{
    PkJointSoftLimitDesc low;
    PkJointSoftLimitDesc high;
};

enum PkD6DriveType : uint32_t
{
    kPkD6DrivePosition = 0x1, // a spring towards the target position or orientation
    kPkD6DriveVelocity = 0x2, // a motor towards the target velocity
};

// Drives one motion: driveType bits PkD6DriveType (0: off).
struct PkJointDriveDesc
{
    uint32_t driveType = 0;
    float spring = 0.0f;
    float damping = 0.0f;
    float forceLimit = FLT_MAX;
};

enum PkD6JointFlag : uint32_t
{
    kPkD6SlerpDrive = 0x1, // the slerp drive turns all three angles instead of swing and twist
};

// A joint that locks, limits or frees each of the six motions of body 0's frame against body
// 1's (either body may be the world, not both): moves along the axis (x), the normal (y) and
// their cross product (z); twist about the axis, swing 1 about the normal, swing 2 about the
// third direction. Angles in radians. Drive targets are body 0's frame relative to body 1's; the
// orientation identity is the pose in which the two frames coincide. Swing 1 reaches at most a
// quarter turn each way, twist and swing 2 half a turn; a limit's spring and damping are kept but
// the limits act hard, a drive's force limit bounds only its velocity motor.
struct PkD6JointDesc : PkJointDesc
{
    uint32_t xMotion = kPkD6MotionFree;
    uint32_t yMotion = kPkD6MotionFree;
    uint32_t zMotion = kPkD6MotionFree;
    uint32_t swing1Motion = kPkD6MotionFree;
    uint32_t swing2Motion = kPkD6MotionFree;
    uint32_t twistMotion = kPkD6MotionFree;
    PkJointSoftLimitDesc linearLimit;
    PkJointSoftLimitDesc swing1Limit;
    PkJointSoftLimitDesc swing2Limit;
    PkJointSoftLimitPairDesc twistLimit;
    PkJointDriveDesc xDrive;
    PkJointDriveDesc yDrive;
    PkJointDriveDesc zDrive;
    PkJointDriveDesc swingDrive;
    PkJointDriveDesc twistDrive;
    PkJointDriveDesc slerpDrive;
    Vector3f drivePosition;
    Quaternionf driveOrientation = Quaternionf::identity;
    Vector3f driveLinearVelocity;
    Vector3f driveAngularVelocity;
    uint32_t projectionMode = 0; // kept; the solver does not project
    float projectionDistance = 0.1f;
    float projectionAngle = 0.0872f;
    uint32_t flags = 0; // PkD6JointFlag

    // Finite frames and targets, at least one actor, motions known, the twist's low limit not
    // above its high one, swing limits and linear limit not negative, restitutions in 0..1,
    // springs, dampings and force limits not negative, positive break limits.
    bool IsValid() const;
};

enum PkJointState : int
{
    kPkJointReleased = 0, // no such joint: never made, released, or gone with its actor
    kPkJointSimulating = 1,
    kPkJointBroken = 2,
};

enum PkClothFlag : uint32_t
{
    kPkClothPressure = 0x1,
    kPkClothStatic = 0x2,
    kPkClothDisableCollision = 0x4,
    kPkClothSelfCollision = 0x8,
    kPkClothGravity = 0x20,
    kPkClothBending = 0x40,
    kPkClothDamping = 0x100,
    kPkClothTwoWay = 0x200,
    kPkClothTearable = 0x1000,
};

// attachToShape's flags.
enum PkClothAttachmentFlag : uint32_t
{
    kPkClothAttachmentTwoWay = 0x1,
    kPkClothAttachmentTearable = 0x2,
};

// Where a cloth writes its particles after each step it simulated (at fetchResults): positions
// and normals (12-byte strides), the triangles as 16-bit indices and, for tearable cloth, each
// particle's parent (the mesh vertex it was torn from; its own index for a vertex of the mesh).
// The counts written go to the counters. A null buffer is not written.
struct PkClothMeshData
{
    Vector3f* positions = nullptr;
    Vector3f* normals = nullptr;
    uint32_t maxVertices = 0;
    uint32_t* numVertices = nullptr;
    uint16_t* indices = nullptr;
    uint32_t maxIndices = 0;
    uint32_t* numIndices = nullptr;
    uint16_t* parentIndices = nullptr;
    uint32_t maxParentIndices = 0;
    uint32_t* numParentIndices = nullptr;
};

// A cloth made from a cloth mesh placed at globalPose. Thicknesses are distances the cloth keeps
// from shapes and (with self-collision) from itself; stiffnesses, damping, friction and the
// attachment response are in [0, 1]; density is mass per area. With the pressure flag the cloth
// is a closed volume whose inner pressure, at its rest volume, is pressure x 100 x density per
// unit of area (1 holds the shape against ten times its weight), falling as the volume grows.
// A tearable cloth tears where an edge is stretched past tearFactor times its rest length; a
// tearable attachment lets go once an edge of its particle is stretched past attachmentTearFactor
// times its rest length (factors of 1 or less never tear). The collision
// response scales the push of colliding particles on rigid bodies (two-way flag), the attachment
// response that of two-way attachments; one-way contacts and attachments never move a body.
// A cloth asleep or static is not simulated; it falls asleep once every particle stayed slower
// than sleepLinearVelocity (negative: the SDK's default sleep velocity) for its wake counter, unless
// it follows constrain positions.
struct PkClothDesc
{
    PkClothMesh* clothMesh = nullptr;
    PkPose globalPose;
    float thickness = 0.01f;
    float selfCollisionThickness = 0.2f;
    float density = 1.0f;
    float bendingStiffness = 1.0f;
    float stretchingStiffness = 1.0f;
    float dampingCoefficient = 0.5f;
    float friction = 0.5f;
    float pressure = 1.0f;
    float tearFactor = 1.5f;
    float collisionResponseCoefficient = 0.2f;
    float attachmentTearFactor = 1.5f;
    float attachmentResponseCoefficient = 0.2f;
    float wakeUpCounter = 0.4f;
    float sleepLinearVelocity = -1.0f;
    uint32_t solverIterations = 5;
    uint32_t flags = kPkClothGravity; // PkClothFlag
    uint16_t collisionGroup = 0;
    PkClothMeshData meshData;
    void* userData = nullptr;

    // A cloth mesh, a finite pose, values in their ranges, 1 to 64 solver iterations, receive
    // buffers with room for the mesh, and a mesh cooked tearable for a tearable cloth.
    bool IsValid() const;
};

// A simulated cloth of a scene. Its settings may change at any time; the density and the mesh are
// fixed when it is made. Out-of-range values are reported and leave the setting as it was.
class PkCloth
{
  public:
    // Added to gravity every step; a new value wakes the cloth.
    virtual void setExternalAcceleration(const Vector3f& acceleration) = 0;
    virtual Vector3f getExternalAcceleration() const = 0;
    virtual bool isSleeping() const = 0;
    virtual void putToSleep() = 0;
    virtual void wakeUp(float wakeCounter) = 0;
    virtual uint32_t getFlags() const = 0;
    virtual void setFlags(uint32_t flags) = 0; // PkClothFlag
    virtual void setThickness(float thickness) = 0;
    virtual float getThickness() const = 0;
    virtual void setSelfCollisionThickness(float thickness) = 0;
    virtual float getSelfCollisionThickness() const = 0;
    virtual void setBendingStiffness(float stiffness) = 0;
    virtual float getBendingStiffness() const = 0;
    virtual void setStretchingStiffness(float stiffness) = 0;
    virtual float getStretchingStiffness() const = 0;
    virtual void setDampingCoefficient(float damping) = 0;
    virtual float getDampingCoefficient() const = 0;
    virtual void setFriction(float friction) = 0;
    virtual float getFriction() const = 0;
    virtual float getDensity() const = 0;
    virtual void setPressure(float pressure) = 0;
    virtual float getPressure() const = 0;
    virtual void setCollisionResponseCoefficient(float coefficient) = 0;
    virtual float getCollisionResponseCoefficient() const = 0;
    virtual void setTearFactor(float factor) = 0;
    virtual float getTearFactor() const = 0;
    virtual void setAttachmentTearFactor(float factor) = 0;
    virtual float getAttachmentTearFactor() const = 0;
    virtual void setAttachmentResponseCoefficient(float coefficient) = 0;
    virtual float getAttachmentResponseCoefficient() const = 0;
    // Holds every particle within the thickness of the shape (inside it or on its surface) where
    // it is now, relative to the shape (PkClothAttachmentFlag). Only convex shapes (boxes,
    // spheres, capsules, convex meshes) hold cloth; another kind is reported and holds nothing.
    virtual void attachToShape(const PkShape& shape, uint32_t attachmentFlags) = 0;
    // Particles held by attachments now.
    virtual uint32_t getNbAttachedParticles() const = 0;
    virtual uint32_t getNumberOfParticles() const = 0;
    virtual PkClothMesh* getClothMesh() const = 0;
    virtual void* getUserData() const = 0;
    // Skinned cloth: each particle is kept near its constrain position. Records of four floats per
    // particle: the largest distance it may stray (0: it stays on the position), a shift of that
    // sphere along the constrain normal in units of the distance, and a collision sphere's radius
    // and distance behind the position (against the normal) that it may not enter. Strides in
    // bytes; each call copies one record or position per particle.
    virtual void setConstrainCoefficients(const void* coefficients, uint32_t stride) = 0;
    virtual void setConstrainPositions(const Vector3f* positions, uint32_t stride) = 0;
    virtual void setConstrainNormals(const Vector3f* normals, uint32_t stride) = 0;
    // Moves every particle at once, without velocity; written at the next fetchResults.
    virtual void setPositions(const Vector3f* positions, uint32_t stride) = 0;

  protected:
    ~PkCloth() = default;
};

enum PkTimeStepMethod : uint32_t
{
    kPkTimeStepFixed = 0,
    kPkTimeStepVariable = 1,
};

class PkScene
{
  public:
    virtual void setGravity(const Vector3f& gravity) = 0;
    virtual Vector3f getGravity() const = 0;
    virtual void setTiming(float maxTimestep, uint32_t maxIter, uint32_t method) = 0;
    virtual void simulate(float elapsedTime) = 0;
    virtual void flushStream() = 0;
    // Calls the reports; false when nothing was simulated since the last call.
    virtual bool fetchResults(bool block) = 0;
    virtual void flushCaches() = 0;

    virtual void setActorGroupPairFlags(uint16_t group0, uint16_t group1, uint32_t flags) = 0;
    virtual uint32_t getActorGroupPairFlags(uint16_t group0, uint16_t group1) const = 0;
    virtual void setGroupCollisionFlag(uint16_t group0, uint16_t group1, bool collide) = 0;
    virtual bool getGroupCollisionFlag(uint16_t group0, uint16_t group1) const = 0;

    // Index 0 exists from the start. Null for an invalid description.
    virtual PkMaterial* createMaterial(const PkMaterialDesc& desc) = 0;
    // Null for an index no material has.
    virtual PkMaterial* getMaterialFromIndex(uint16_t index) = 0;
    // Material 0 stays; shapes that used a released index use material 0.
    virtual void releaseMaterial(PkMaterial& material) = 0;
    virtual uint32_t getNbMaterials() const = 0;

    // Null (reported) for an invalid description.
    virtual PkActor* createActor(const PkActorDesc& desc) = 0;
    // Also releases the actor's joints: their handles go stale.
    virtual void releaseActor(PkActor& actor) = 0;
    virtual uint32_t getNbActors() const = 0;
    virtual uint32_t getNbStaticShapes() const = 0;
    virtual uint32_t getNbDynamicShapes() const = 0;

    virtual PkJointHandle createFixedJoint(const PkFixedJointDesc& desc) = 0;
    // Reported and refused (kPkNoJoint) for an invalid description.
    virtual PkJointHandle createRevoluteJoint(const PkRevoluteJointDesc& desc) = 0;
    // False for a stale handle or another kind of joint.
    virtual bool saveRevoluteJointToDesc(PkJointHandle joint, PkRevoluteJointDesc& desc) const = 0;
    // Changes a living hinge in place; its actors stay. False (reported) when refused.
    virtual bool loadRevoluteJointFromDesc(PkJointHandle joint, const PkRevoluteJointDesc& desc) = 0;
    virtual PkJointHandle createDistanceJoint(const PkDistanceJointDesc& desc) = 0;
    virtual bool saveDistanceJointToDesc(PkJointHandle joint, PkDistanceJointDesc& desc) const = 0;
    virtual bool loadDistanceJointFromDesc(PkJointHandle joint, const PkDistanceJointDesc& desc) = 0;
    // Reported and refused (kPkNoJoint) for an invalid description.
    virtual PkJointHandle createD6Joint(const PkD6JointDesc& desc) = 0;
    virtual bool saveD6JointToDesc(PkJointHandle joint, PkD6JointDesc& desc) const = 0;
    // Changes a living six-way joint in place; its actors stay. False (reported) when refused.
    virtual bool loadD6JointFromDesc(PkJointHandle joint, const PkD6JointDesc& desc) = 0;
    virtual void setD6DriveOrientation(PkJointHandle joint, const Quaternionf& orientation) = 0;
    // Whether the joint's two actors collide; any kind of joint.
    virtual void setJointCollision(PkJointHandle joint, bool collide) = 0;
    // Nothing for a stale handle.
    virtual void releaseJoint(PkJointHandle joint) = 0;
    virtual PkJointState getJointState(PkJointHandle joint) const = 0;
    virtual void* getJointUserData(PkJointHandle joint) const = 0;
    virtual uint32_t getNbJoints() const = 0;

    // Null (reported) for an invalid description. The cloth meets the shapes of the groups its
    // collision group collides with, triggers and other cloth never.
    virtual PkCloth* createCloth(const PkClothDesc& desc) = 0;
    virtual void releaseCloth(PkCloth& cloth) = 0;
    virtual uint32_t getNbCloths() const = 0;

    // Queries. groups: the collision groups (bit g for group g) whose shapes count; shapes with
    // kPkShapeDisableRaycasting are never hit by rays. The closest hit, or null.
    virtual PkShape* raycastClosestShape(const PkRay& ray, uint32_t shapesType, PkRaycastHit& hit,
                                         uint32_t groups, float maxDistance) const = 0;
    virtual bool raycastAnyShape(const PkRay& ray, uint32_t shapesType, uint32_t groups,
                                 float maxDistance) const = 0;
    // The first shapes a capsule meets moving by motion (triggers do not stop it), closest
    // first; returns how many were written.
    virtual uint32_t linearCapsuleSweep(const PkCapsule& capsule, const Vector3f& motion, uint32_t shapesType,
                                        uint32_t maxHits, PkSweepHit* hits, uint32_t groups) const = 0;
    // The shapes whose world boxes overlap the box (not accurate: by boxes), at most maxShapes.
    virtual uint32_t overlapAABBShapes(const PkBounds& bounds, uint32_t shapesType, uint32_t maxShapes,
                                       PkShape** shapes, uint32_t groups) const = 0;

    virtual void setUserTriggerReport(PkUserTriggerReport* report) = 0;
    virtual PkUserTriggerReport* getUserTriggerReport() const = 0;
    virtual void setUserContactReport(PkUserContactReport* report) = 0;
    virtual PkUserContactReport* getUserContactReport() const = 0;
    virtual void setUserNotify(PkUserNotify* notify) = 0;
    virtual PkUserNotify* getUserNotify() const = 0;

  protected:
    ~PkScene() = default;
};
