#pragma once

// The kit's objects over Bullet. Only the kit's own sources include this header.
//
// Sections: conversions and allocation; meshes; shapes; actors; scene; SDK.
//
// How kit objects map onto Bullet:
// - every actor has one btRigidBody (mass 0 for static actors). A dynamic or kinematic actor's
//   body holds a compound of its solid shapes, placed relative to the centre of mass; a static
//   actor with a single solid shape holds that shape directly (placed by the body's transform),
//   otherwise a compound in the actor's frame;
// - each trigger shape is a collision object of its own without contact response, kept at the
//   shape's world pose after every step and pose change;
// - the broadphase filter rejects pairs that cannot collide by groups (layers), both static, one
//   actor's own objects and trigger-trigger pairs; compound children are filtered per shape pair;
// - contact and trigger reports come from the dispatcher's manifolds after a step, compared with
//   the previous step's pairs;
// - each cloth is a btSoftBody in the scene's collision world (see PkClothImpl.h): the world
//   predicts its motion with the bodies' and solves it after the rigid solver, in every substep.

#include "Platform/PhysicsKit/PkActor.h"
#include "Platform/PhysicsKit/PkController.h"
#include "Platform/PhysicsKit/PkMaterial.h"
#include "Platform/PhysicsKit/PkMeshes.h"
#include "Platform/PhysicsKit/PkOutputStream.h"
#include "Platform/PhysicsKit/PkReports.h"
#include "Platform/PhysicsKit/PkScene.h"
#include "Platform/PhysicsKit/PkSdk.h"
#include "Platform/PhysicsKit/PkShape.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/Core/Memory/StlLabelledAllocator.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btDefaultMotionState.h>

#include <cfloat>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// ---- Conversions and allocation ------------------------------------------------------------

inline btVector3 PkToBt(const Vector3f& v)
{
    return btVector3(v.x, v.y, v.z);
}
inline Vector3f PkFromBt(const btVector3& v)
{
    return Vector3f(v.x(), v.y(), v.z());
}
inline btQuaternion PkToBt(const Quaternionf& q)
{
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternionf PkFromBt(const btQuaternion& q)
{
    return Quaternionf(q.x(), q.y(), q.z(), q.w());
}
inline btTransform PkToBt(const PkPose& pose)
{
    return btTransform(PkToBt(pose.rotation), PkToBt(pose.position));
}
inline PkPose PkFromBt(const btTransform& t)
{
    return PkPose(PkFromBt(t.getRotation()), PkFromBt(t.getOrigin()));
}

template <class T> using PkVector = std::vector<T, StlLabelledAllocator<T, MemoryLabel::Physics>>;

template <class T, class... Args> T* PkNew(Args&&... args)
{
    return NewWithLabel<T>(MemoryLabel::Physics, std::forward<Args>(args)...);
}
template <class T> void PkDelete(T* object)
{
    DeleteWithLabel(object, MemoryLabel::Physics);
}

// The first SDK routes Bullet's allocations to the "Physics" label; each SDK empties the box cache.
void PkInstallBulletAllocator();
void PkClearBoxFeatures();

// Reports to the live SDK's output stream (nothing without one).
void PkReportError(int code, const char* message, const char* file, int line);
#define PK_REPORT_INVALID(message) PkReportError(kPkErrorInvalidParameter, (message), __FILE__, __LINE__)

// What a Bullet collision object stands for (its user index; the user pointer is the kit object).
enum PkObjectKind : int
{
    kPkObjectNone = 0,
    kPkObjectActorBody = 1, // user pointer: PkActorImpl
    kPkObjectTrigger = 2,   // user pointer: PkShapeImpl
    kPkObjectCloth = 3,     // user pointer: PkClothImpl
};

class PkActorImpl;
class PkClothImpl;
struct PkClothSystem;
class PkStream;
class PkSceneImpl;
class PkSdkImpl;
class PkShapeImpl;
class PkHeightFieldImpl;

// ---- Meshes ------------------------------------------------------------------------------------

// Shared by the shapes that use it; a released mesh lives on until its last shape goes.
class PkMeshBase
{
  public:
    void AddUser() { ++m_Users; }
    // True when the mesh should now be deleted.
    bool RemoveUser()
    {
        --m_Users;
        return m_Released && m_Users == 0;
    }
    bool IsReleased() const { return m_Released; }
    // True when the mesh should now be deleted.
    bool MarkReleased()
    {
        m_Released = true;
        return m_Users == 0;
    }

  private:
    int m_Users = 0;
    bool m_Released = false;
};

class PkTriangleMeshImpl final : public PkTriangleMesh, public PkMeshBase
{
  public:
    PkTriangleMeshImpl(PkVector<Vector3f> vertices, PkVector<uint32_t> indices);
    ~PkTriangleMeshImpl();
    PkTriangleMeshImpl(const PkTriangleMeshImpl&) = delete;
    PkTriangleMeshImpl& operator=(const PkTriangleMeshImpl&) = delete;

    uint32_t getVertexCount() const override { return (uint32_t)m_Vertices.size(); }
    uint32_t getTriangleCount() const override { return (uint32_t)(m_Indices.size() / 3); }
    const Vector3f* getVertices() const override { return m_Vertices.data(); }
    const uint32_t* getTriangles() const override { return m_Indices.data(); }

    btBvhTriangleMeshShape& GetBvhShape() const { return *m_BvhShape; }
    // Closest hit of a segment in the mesh's frame: exact per triangle, the search tree's
    // candidates only. False without a hit within maxDistance.
    bool Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance,
                 PkRaycastHit& hit) const;
    const PkBounds& GetLocalBounds() const { return m_Bounds; }

  private:
    PkVector<Vector3f> m_Vertices;
    PkVector<uint32_t> m_Indices;
    btTriangleIndexVertexArray* m_Interface = nullptr;
    btBvhTriangleMeshShape* m_BvhShape = nullptr;
    // Which edges are shared and at what angle: contacts on a flat inner edge take the face's
    // normal instead of the edge's.
    btTriangleInfoMap* m_TriangleInfo = nullptr;
    PkBounds m_Bounds;
};

struct PkHullPlane
{
    Vector3f normal;
    float distance; // dot(normal, x) = distance on the plane; inside where it is below
};

class PkConvexMeshImpl final : public PkConvexMesh, public PkMeshBase
{
  public:
    // False when the points span no volume.
    bool Build(const Vector3f* points, uint32_t count);

    uint32_t getVertexCount() const override { return (uint32_t)m_Vertices.size(); }
    const Vector3f* getVertices() const override { return m_Vertices.data(); }

    const PkVector<PkHullPlane>& GetPlanes() const { return m_Planes; }
    float GetVolume() const { return m_Volume; }
    const PkBounds& GetLocalBounds() const { return m_Bounds; }

  private:
    PkVector<Vector3f> m_Vertices;
    PkVector<PkHullPlane> m_Planes;
    float m_Volume = 0.0f;
    PkBounds m_Bounds;
};

class PkClothMeshImpl final : public PkClothMesh, public PkMeshBase
{
  public:
    PkClothMeshImpl(PkVector<Vector3f> vertices, PkVector<uint32_t> triangles, uint32_t flags)
        : m_Vertices(std::move(vertices)), m_Triangles(std::move(triangles)), m_Flags(flags)
    {
    }

    uint32_t getVertexCount() const override { return (uint32_t)m_Vertices.size(); }
    uint32_t getTriangleCount() const override { return (uint32_t)(m_Triangles.size() / 3); }
    const Vector3f* getVertices() const override { return m_Vertices.data(); }
    const uint32_t* getTriangles() const override { return m_Triangles.data(); }
    bool isTearable() const override { return (m_Flags & kPkClothMeshTearable) != 0; }

  private:
    PkVector<Vector3f> m_Vertices;
    PkVector<uint32_t> m_Triangles;
    uint32_t m_Flags;
};

class PkCcdSkeletonImpl; // Internal/PkCcdSkeletonImpl.h

// ---- Shapes ------------------------------------------------------------------------------------

struct PkWheelState
{
    float suspensionTravel = 1.0f;
    PkSpringDesc suspension;
    float inverseWheelMass = 1.0f;
    uint32_t wheelFlags = 0;
    PkTireFunctionDesc longitudinal;
    PkTireFunctionDesc lateral;
    // Simulation state.
    float compression = 0.0f;
    float angularVelocity = 0.0f;
    bool contact = false;
};

class PkShapeImpl final : public PkShape
{
  public:
    PkShapeImpl(PkActorImpl& actor, const PkShapeDesc& desc, uint32_t id);
    ~PkShapeImpl();
    PkShapeImpl(const PkShapeImpl&) = delete;
    PkShapeImpl& operator=(const PkShapeImpl&) = delete;

    PkShapeType getType() const override { return m_Type; }
    PkActor& getActor() const override;
    void* getUserData() const override { return m_UserData; }
    void setUserData(void* data) override { m_UserData = data; }
    void setGroup(uint16_t group) override;
    uint16_t getGroup() const override { return m_Group; }
    void setFlag(uint32_t flags, bool value) override;
    bool getFlag(uint32_t flags) const override { return (m_Flags & flags) != 0; }
    void setMaterial(uint16_t index) override { m_Material = index; }
    uint16_t getMaterial() const override { return m_Material; }
    void setLocalPose(const PkPose& pose) override;
    PkPose getLocalPose() const override { return m_LocalPose; }
    void setGlobalPose(const PkPose& pose) override;
    PkPose getGlobalPose() const override;
    PkBounds getWorldBounds() const override;
    bool raycast(const PkRay& ray, float maxDistance, PkRaycastHit& hit) const override;
    void setCCDSkeleton(PkCcdSkeleton* skeleton) override { m_Ccd = skeleton; }
    PkCcdSkeleton* getCCDSkeleton() const override { return m_Ccd; }
    void setDimensions(const Vector3f& halfExtents) override;
    Vector3f getDimensions() const override { return m_Dimensions; }
    void setRadius(float radius) override;
    float getRadius() const override { return m_Radius; }
    void setHeight(float height) override;
    float getHeight() const override { return m_Height; }
    PkConvexMesh* getConvexMesh() const override { return m_ConvexMesh; }
    PkTriangleMesh* getTriangleMesh() const override { return m_TriangleMesh; }
    uint32_t getMeshFlags() const override { return m_MeshFlags; }
    PkHeightField* getHeightField() const override;
    void setSuspensionTravel(float travel) override { m_Wheel.suspensionTravel = travel; }
    float getSuspensionTravel() const override { return m_Wheel.suspensionTravel; }
    void setSuspension(const PkSpringDesc& spring) override { m_Wheel.suspension = spring; }
    PkSpringDesc getSuspension() const override { return m_Wheel.suspension; }
    void setLongitudinalTireForceFunction(const PkTireFunctionDesc& f) override { m_Wheel.longitudinal = f; }
    void setLateralTireForceFunction(const PkTireFunctionDesc& f) override { m_Wheel.lateral = f; }
    PkTireFunctionDesc getLongitudinalTireForceFunction() const override { return m_Wheel.longitudinal; }
    PkTireFunctionDesc getLateralTireForceFunction() const override { return m_Wheel.lateral; }
    void setInverseWheelMass(float inverseMass) override { m_Wheel.inverseWheelMass = inverseMass; }
    float getInverseWheelMass() const override { return m_Wheel.inverseWheelMass; }
    float getSuspensionCompression() const override { return m_Wheel.compression; }
    bool hasWheelContact() const override { return m_Wheel.contact; }

    PkActorImpl& GetActorImpl() const { return *m_Actor; }
    uint32_t GetID() const { return m_ID; }
    bool IsTrigger() const { return (m_Flags & kPkShapeTriggerEnable) != 0; }
    // Collides as part of the actor's body.
    bool IsSolid() const { return !IsTrigger() && m_Type != kPkShapeWheel; }
    bool CountsForMass() const
    {
        return IsSolid() && !(m_Type == kPkShapeCapsule && (m_CapsuleFlags & kPkCapsuleSwept) != 0);
    }
    btCollisionShape* GetBtShape() const { return m_BtShape; }
    btCollisionObject* GetTriggerObject() const { return m_TriggerObject; }
    void SetChildIndex(int index) { m_ChildIndex = index; }
    int GetChildIndex() const { return m_ChildIndex; }
    // Volume for spreading mass, and the box in the shape's frame.
    float GetVolume() const;
    PkBounds GetLocalBounds() const;
    PkWheelState& GetWheel() { return m_Wheel; }
    // Puts the trigger object at the shape's world pose (triggers only).
    void SyncTriggerObject();
    // The collision object it lives in (its trigger object, or its actor's body).
    btCollisionObject* GetCollisionObject() const;
    // The shape's world transform as Bullet sees it (for queries that test its Bullet shape).
    btTransform GetBtWorldTransform() const;
    // Set once the actor lists the shape: changes then rebuild the actor's collision.
    void MarkAttached() { m_Attached = true; }

  private:
    void RebuildBtShape();
    void UpdateTriggerObject();
    btCollisionShape* MakeHeightFieldShape();
    // In the shape's frame.
    bool RaycastHeightField(const Vector3f& origin, const Vector3f& direction, float maxDistance,
                            float& distance, Vector3f& normal) const;

    PkActorImpl* m_Actor;
    uint32_t m_ID;
    PkShapeType m_Type;
    PkPose m_LocalPose;
    uint32_t m_Flags;
    uint16_t m_Group;
    uint16_t m_Material;
    void* m_UserData;
    PkCcdSkeleton* m_Ccd;
    Vector3f m_Dimensions;
    float m_Radius;
    float m_Height;
    uint32_t m_CapsuleFlags;
    PkConvexMeshImpl* m_ConvexMesh;
    PkTriangleMeshImpl* m_TriangleMesh;
    uint32_t m_MeshFlags;
    PkHeightFieldImpl* m_HeightField = nullptr;
    float m_HeightScale = 1.0f;
    float m_RowScale = 1.0f;
    float m_ColumnScale = 1.0f;
    PkWheelState m_Wheel;
    btCollisionShape* m_BtShape = nullptr;
    // A height field's Bullet shape, inside m_BtShape (which moves its centred grid to the
    // shape's origin).
    btCollisionShape* m_InnerShape = nullptr;
    btCollisionObject* m_TriggerObject = nullptr;
    int m_ChildIndex = -1;
    bool m_Attached = false;
};

// ---- Actors ------------------------------------------------------------------------------------

class PkActorImpl final : public PkActor
{
  public:
    PkActorImpl(PkSceneImpl& scene, const PkActorDesc& desc, uint32_t id);
    ~PkActorImpl();
    PkActorImpl(const PkActorImpl&) = delete;
    PkActorImpl& operator=(const PkActorImpl&) = delete;

    PkScene& getScene() const override;
    void* getUserData() const override { return m_UserData; }
    void setUserData(void* data) override { m_UserData = data; }
    PkShape* createShape(const PkShapeDesc& desc) override;
    void releaseShape(PkShape& shape) override;
    uint32_t getNbShapes() const override { return (uint32_t)m_Shapes.size(); }
    PkShape* const* getShapes() const override { return m_ShapeList.data(); }
    bool isDynamic() const override { return m_Dynamic; }
    bool isSleeping() const override;
    void wakeUp(float wakeCounter) override;
    void putToSleep() override;
    void setGroup(uint16_t group) override { m_Group = group; }
    uint16_t getGroup() const override { return m_Group; }
    void setGlobalPose(const PkPose& pose) override;
    void setGlobalPosition(const Vector3f& position) override;
    void setGlobalOrientationQuat(const Quaternionf& rotation) override;
    PkPose getGlobalPose() const override;
    Vector3f getGlobalPosition() const override { return getGlobalPose().position; }
    Quaternionf getGlobalOrientationQuat() const override { return getGlobalPose().rotation; }
    void moveGlobalPose(const PkPose& pose) override;
    void moveGlobalPosition(const Vector3f& position) override;
    void moveGlobalOrientationQuat(const Quaternionf& rotation) override;
    void setLinearVelocity(const Vector3f& velocity) override;
    Vector3f getLinearVelocity() const override;
    void setAngularVelocity(const Vector3f& velocity) override;
    Vector3f getAngularVelocity() const override;
    void setLinearDamping(float damping) override { m_LinearDamping = damping; }
    float getLinearDamping() const override { return m_LinearDamping; }
    void setAngularDamping(float damping) override { m_AngularDamping = damping; }
    float getAngularDamping() const override { return m_AngularDamping; }
    void setMaxAngularVelocity(float velocity) override { m_MaxAngularVelocity = velocity; }
    void setMass(float mass) override;
    float getMass() const override { return m_Dynamic ? m_Mass : 0.0f; }
    void setCMassOffsetLocalPosition(const Vector3f& position) override;
    PkPose getCMassLocalPose() const override { return m_MassLocalPose; }
    void setMassSpaceInertiaTensor(const Vector3f& inertia) override;
    Vector3f getMassSpaceInertiaTensor() const override { return m_Inertia; }
    bool updateMassFromShapes(float density, float totalMass) override;
    void raiseBodyFlag(uint32_t flag) override;
    void clearBodyFlag(uint32_t flag) override;
    bool readBodyFlag(uint32_t flag) const override { return (m_BodyFlags & flag) != 0; }
    void setCCDMotionThreshold(float threshold) override;
    void addForce(const Vector3f& force, int mode, bool wakeUp) override;
    void addLocalForce(const Vector3f& force, int mode, bool wakeUp) override;
    void addTorque(const Vector3f& torque, int mode, bool wakeUp) override;
    void addLocalTorque(const Vector3f& torque, int mode, bool wakeUp) override;
    void addForceAtPosition(const Vector3f& force, const Vector3f& position, int mode, bool wakeUp) override;
    bool saveBodyToDesc(PkBodyDesc& desc) const override;

    PkSceneImpl& GetSceneImpl() const { return *m_Scene; }
    uint32_t GetID() const { return m_ID; }
    bool IsKinematic() const { return m_Dynamic && (m_BodyFlags & kPkBodyKinematic) != 0; }
    // Dynamic and not kinematic: moved by the solver.
    bool IsSimulated() const { return m_Dynamic && (m_BodyFlags & kPkBodyKinematic) == 0; }
    btRigidBody& GetBody() const { return *m_Body; }
    const PkVector<PkShapeImpl*>& GetShapeImpls() const { return m_Shapes; }
    // The shape of a contact on this actor's body: the child of that index, the only solid
    // shape, or null.
    PkShapeImpl* ShapeForContactIndex(int index) const;
    int GetSolidShapeCount() const { return m_SolidCount; }
    uint32_t GetLayerBits() const { return m_LayerBits; }
    uint32_t GetCollideMask() const { return m_CollideMask; }
    // Rebuilds the body's collision shape after shapes, poses or the centre of mass changed.
    void RebuildCollision();
    // Layers of the solid shapes and what they collide with, after a group or matrix change.
    void UpdateLayerMasks();
    void AddJoint(PkJointHandle joint) { m_Joints.push_back(joint); }
    void RemoveJoint(PkJointHandle joint);
    const PkVector<PkJointHandle>& GetJoints() const { return m_Joints; }
    void SetCollisionDisabled(bool disabled);
    bool IsCollisionDisabled() const { return m_CollisionDisabled; }
    // Before a step: damping, the angular velocity bound and kinematic targets.
    void PrepareStep(float dt);
    // After a step and pose changes: trigger objects follow.
    void SyncTriggerObjects();
    void UpdateSleepThresholds();
    uint32_t GetSolverIterations() const { return m_SolverIterations; }

  private:
    void ApplyMassProperties();
    void ApplyFactors();
    void SetBodyTransformFromPose(const PkPose& pose);
    float StepTime() const;

    PkSceneImpl* m_Scene;
    uint32_t m_ID;
    bool m_Dynamic;
    PkVector<PkShapeImpl*> m_Shapes;
    PkVector<PkShape*> m_ShapeList;
    btRigidBody* m_Body = nullptr;
    btCompoundShape* m_Compound = nullptr;
    btCollisionShape* m_EmptyShape = nullptr;
    btDefaultMotionState* m_Motion = nullptr;
    bool m_InWorld = false;
    bool m_DirectShape = false;
    PkPose m_DirectOffset; // the direct shape's pose in the actor's frame
    PkPose m_StaticPose;   // the pose of a static actor
    PkPose m_MassLocalPose;
    float m_Mass = 1.0f;
    Vector3f m_Inertia{1.0f, 1.0f, 1.0f};
    uint32_t m_BodyFlags = 0;
    float m_LinearDamping = 0.0f;
    float m_AngularDamping = 0.05f;
    float m_MaxAngularVelocity = -1.0f;
    float m_SleepLinear = -1.0f;
    float m_SleepAngular = -1.0f;
    uint16_t m_Group;
    void* m_UserData;
    int m_SolidCount = 0;
    uint32_t m_LayerBits = 0;
    uint32_t m_CollideMask = 0;
    bool m_CollisionDisabled = false;
    uint32_t m_SolverIterations = 4;
    PkVector<PkJointHandle> m_Joints;
};

// ---- Scene -------------------------------------------------------------------------------------

class PkMaterialImpl final : public PkMaterial
{
  public:
    PkMaterialImpl(uint16_t index, const PkMaterialDesc& desc) : m_Index(index), m_Desc(desc) {}
    uint16_t getMaterialIndex() const override { return m_Index; }
    bool loadFromDesc(const PkMaterialDesc& desc) override;
    void saveToDesc(PkMaterialDesc& desc) const override { desc = m_Desc; }
    void setDirOfAnisotropy(const Vector3f& direction) override { m_Desc.dirOfAnisotropy = direction; }
    void setFlags(uint32_t flags) override { m_Desc.flags = flags; }
    uint32_t getFlags() const override { return m_Desc.flags; }
    const PkMaterialDesc& GetDesc() const { return m_Desc; }

  private:
    uint16_t m_Index;
    PkMaterialDesc m_Desc;
};

struct PkJointRecord
{
    uint32_t generation = 1;
    btTypedConstraint* constraint = nullptr; // null while the slot is free
    btJointFeedback* feedback = nullptr;     // what the solver applied in the last step
    float breakBound = FLT_MAX;              // force (or torque) above which it breaks
    PkActorImpl* actors[2] = {nullptr, nullptr};
    void* userData = nullptr;
    PkJointState state = kPkJointReleased;
    float breakingImpulse = 0.0f;
    bool breakPending = false;
    bool collisionEnabled = false;
    bool revolute = false;
    PkRevoluteJointDesc revoluteDesc; // what a hinge was last given
    bool distance = false;
    PkDistanceJointDesc distanceDesc; // what a distance joint was last given
    bool d6 = false;
    PkD6JointDesc d6Desc; // what a six-way joint was last given
};

// A joint frame given in an actor's frame (the world's for no actor), in the frame of the actor's
// solver body.
btTransform PkJointBodyFrame(PkActorImpl* actor, const btTransform& local);

class PkSceneImpl final : public PkScene
{
  public:
    PkSceneImpl(PkSdkImpl& sdk, const PkSceneDesc& desc);
    ~PkSceneImpl();
    PkSceneImpl(const PkSceneImpl&) = delete;
    PkSceneImpl& operator=(const PkSceneImpl&) = delete;

    void setGravity(const Vector3f& gravity) override;
    Vector3f getGravity() const override { return m_Gravity; }
    void setTiming(float maxTimestep, uint32_t maxIter, uint32_t method) override;
    void simulate(float elapsedTime) override;
    void flushStream() override {}
    bool fetchResults(bool block) override;
    void flushCaches() override {}
    void setActorGroupPairFlags(uint16_t group0, uint16_t group1, uint32_t flags) override;
    uint32_t getActorGroupPairFlags(uint16_t group0, uint16_t group1) const override;
    void setGroupCollisionFlag(uint16_t group0, uint16_t group1, bool collide) override;
    bool getGroupCollisionFlag(uint16_t group0, uint16_t group1) const override;
    PkMaterial* createMaterial(const PkMaterialDesc& desc) override;
    PkMaterial* getMaterialFromIndex(uint16_t index) override;
    void releaseMaterial(PkMaterial& material) override;
    uint32_t getNbMaterials() const override;
    PkActor* createActor(const PkActorDesc& desc) override;
    void releaseActor(PkActor& actor) override;
    uint32_t getNbActors() const override { return (uint32_t)m_Actors.size(); }
    uint32_t getNbStaticShapes() const override;
    uint32_t getNbDynamicShapes() const override;
    PkJointHandle createFixedJoint(const PkFixedJointDesc& desc) override;
    PkJointHandle createRevoluteJoint(const PkRevoluteJointDesc& desc) override;
    bool saveRevoluteJointToDesc(PkJointHandle joint, PkRevoluteJointDesc& desc) const override;
    bool loadRevoluteJointFromDesc(PkJointHandle joint, const PkRevoluteJointDesc& desc) override;
    PkJointHandle createD6Joint(const PkD6JointDesc& desc) override;
    bool saveD6JointToDesc(PkJointHandle joint, PkD6JointDesc& desc) const override;
    bool loadD6JointFromDesc(PkJointHandle joint, const PkD6JointDesc& desc) override;
    void setD6DriveOrientation(PkJointHandle joint, const Quaternionf& orientation) override;
    PkJointHandle createDistanceJoint(const PkDistanceJointDesc& desc) override;
    bool saveDistanceJointToDesc(PkJointHandle joint, PkDistanceJointDesc& desc) const override;
    bool loadDistanceJointFromDesc(PkJointHandle joint, const PkDistanceJointDesc& desc) override;
    void setJointCollision(PkJointHandle joint, bool collide) override;
    void releaseJoint(PkJointHandle joint) override;
    PkJointState getJointState(PkJointHandle joint) const override;
    void* getJointUserData(PkJointHandle joint) const override;
    uint32_t getNbJoints() const override { return m_JointCount; }
    PkCloth* createCloth(const PkClothDesc& desc) override;
    void releaseCloth(PkCloth& cloth) override;
    uint32_t getNbCloths() const override { return (uint32_t)m_Cloths.size(); }
    PkShape* raycastClosestShape(const PkRay& ray, uint32_t shapesType, PkRaycastHit& hit, uint32_t groups,
                                 float maxDistance) const override;
    bool raycastAnyShape(const PkRay& ray, uint32_t shapesType, uint32_t groups,
                         float maxDistance) const override;
    uint32_t linearCapsuleSweep(const PkCapsule& capsule, const Vector3f& motion, uint32_t shapesType,
                                uint32_t maxHits, PkSweepHit* hits, uint32_t groups) const override;
    uint32_t overlapAABBShapes(const PkBounds& bounds, uint32_t shapesType, uint32_t maxShapes,
                               PkShape** shapes, uint32_t groups) const override;
    void setUserTriggerReport(PkUserTriggerReport* report) override { m_TriggerReport = report; }
    PkUserTriggerReport* getUserTriggerReport() const override { return m_TriggerReport; }
    void setUserContactReport(PkUserContactReport* report) override { m_ContactReport = report; }
    PkUserContactReport* getUserContactReport() const override { return m_ContactReport; }
    void setUserNotify(PkUserNotify* notify) override { m_Notify = notify; }
    PkUserNotify* getUserNotify() const override { return m_Notify; }

    PkSdkImpl& GetSdk() const { return *m_Sdk; }
    btDiscreteDynamicsWorld& GetWorld() const { return *m_World; }
    bool LayersCollide(uint32_t a, uint32_t b) const { return (m_GroupMatrix[a & 31] >> (b & 31)) & 1; }
    uint32_t GetGroupRow(uint32_t group) const { return m_GroupMatrix[group & 31]; }
    const PkMaterialDesc& GetMaterialDesc(uint16_t index) const;
    float GetStepTime() const { return m_StepTime; }
    uint32_t NextShapeID() { return ++m_LastShapeID; }
    // Forgets every recorded pair of the shape or actor, so no report names it after it goes.
    void ForgetShape(const PkShapeImpl& shape);
    void ForgetActor(const PkActorImpl& actor);
    // Cloth: attachments on a shape that goes let go; a Bullet shape about to be freed leaves the
    // cloth's distance cache (a new shape at its address must not find its distances).
    void ReleaseClothAttachments(const PkShapeImpl& shape);
    void ForgetBtShape(btCollisionShape* shape);
    const PkVector<PkClothImpl*>& GetCloths() const { return m_Cloths; }
    PkClothSystem* GetClothSystem() const { return m_ClothSystem; }
    // In each substep of the world: before collision detection, and after the rigid solver.
    void PredictCloths(float dt);
    void SolveCloths(float dt);
    // Re-filters the object's broadphase pairs after what it collides with changed.
    void RefilterObject(btCollisionObject& object);

    // Shapes a query may consider: by kind of actor, groups and (for rays) the raycasting flag.
    bool QueryAccepts(const PkShapeImpl& shape, uint32_t shapesType, uint32_t groups, bool ray) const;
    // The closest hit of a capsule swept by motion among shapes that pass the filter (triggers
    // and the skipped actor's shapes never). Used by sweeps and character controllers.
    struct SweepFilter
    {
        uint32_t shapesType = kPkAllShapes;
        uint32_t groups = 0xFFFFFFFF;
        const PkActorImpl* skipActor = nullptr;
    };
    uint32_t SweepCapsule(const PkCapsule& capsule, const Vector3f& motion, const SweepFilter& filter,
                          uint32_t maxHits, PkSweepHit* hits) const;
    // Contacts of a capsule standing still: for each penetrating solid shape, the push-out
    // (normal towards the capsule, depth > 0) of its deepest point.
    struct Penetration
    {
        PkShapeImpl* shape;
        Vector3f normal;
        float depth;
    };
    void FindCapsulePenetrations(const PkCapsule& capsule, const SweepFilter& filter,
                                 PkVector<Penetration>& out) const;
    // The closest ray hit among the groups' shapes that do not belong to the skipped actor
    // (triggers and raycast-disabled shapes never).
    bool RaycastSkipping(const PkRay& ray, float maxDistance, const PkActorImpl* skip, uint32_t groups,
                         PkRaycastHit& hit) const;

  private:
    struct TriggerPair
    {
        PkShapeImpl* trigger;
        PkShapeImpl* other;
    };
    struct ContactPairRecord
    {
        PkActorImpl* actors[2];
    };
    typedef std::pair<uint32_t, uint32_t> PairKey;

    template <class Visitor>
    void VisitRayCandidates(const PkRay& ray, float maxDistance, Visitor&& visitor) const;
    void PrepareStep(float dt);
    void AfterStep();
    void ReportTriggers();
    void ReportContacts();
    void ReportJointBreaks();
    void ReleaseJointRecord(uint32_t slot);
    // A free record slot (appended when needed); false when there are too many joints.
    bool FindFreeJointSlot(uint32_t& slot);
    PkJointHandle FinishJointRecord(uint32_t slot, btTypedConstraint* constraint, PkActorImpl* a0,
                                    PkActorImpl* a1, void* userData, bool collisionEnabled);
    void ApplyRevoluteSettings(PkJointRecord& record, const PkRevoluteJointDesc& desc);
    void ApplyDistanceSettings(PkJointRecord& record, const PkDistanceJointDesc& desc);
    void ApplyD6Settings(PkJointRecord& record, const PkD6JointDesc& desc);
    // The springs of distance joints push their bodies before a step.
    void ApplyDistanceSprings();
    void DestroyCloths();
    PkJointRecord* FindJoint(PkJointHandle joint);
    const PkJointRecord* FindJoint(PkJointHandle joint) const;
    float StepTimeOrDefault() const;

    PkSdkImpl* m_Sdk;
    std::unique_ptr<btDefaultCollisionConfiguration> m_Configuration;
    std::unique_ptr<btCollisionDispatcher> m_Dispatcher;
    std::unique_ptr<btDbvtBroadphase> m_Broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_Solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_World; // a PkDynamicsWorld
    PkVector<PkClothImpl*> m_Cloths;
    // What the scene's cloths share (world info, solver); made with the first cloth.
    PkClothSystem* m_ClothSystem = nullptr;
    std::unique_ptr<btOverlapFilterCallback> m_Filter;
    Vector3f m_Gravity;
    float m_MaxTimestep;
    uint32_t m_MaxIter;
    uint32_t m_TimeStepMethod;
    float m_StepTime = 0.0f;
    bool m_Simulated = false;
    uint32_t m_GroupMatrix[32];
    uint32_t m_PairFlags[32][32];
    PkVector<PkMaterialImpl*> m_Materials; // by index; released ones null
    PkVector<PkActorImpl*> m_Actors;
    uint32_t m_LastActorID = 0;
    uint32_t m_LastShapeID = 0;
    PkVector<PkJointRecord> m_Joints;
    uint32_t m_JointCount = 0;
    std::map<PairKey, TriggerPair> m_PreviousTriggers;
    std::map<PairKey, ContactPairRecord> m_PreviousContacts;
    PkUserTriggerReport* m_TriggerReport = nullptr;
    PkUserContactReport* m_ContactReport = nullptr;
    PkUserNotify* m_Notify = nullptr;
};

// ---- SDK ---------------------------------------------------------------------------------------

class PkSdkImpl final : public PkSdk
{
  public:
    explicit PkSdkImpl(PkUserOutputStream* outputStream);
    ~PkSdkImpl();
    PkSdkImpl(const PkSdkImpl&) = delete;
    PkSdkImpl& operator=(const PkSdkImpl&) = delete;

    bool setParameter(int parameter, float value) override;
    float getParameter(int parameter) const override;
    PkScene* createScene(const PkSceneDesc& desc) override;
    void releaseScene(PkScene& scene) override;
    uint32_t getNbScenes() const override { return (uint32_t)m_Scenes.size(); }
    PkTriangleMesh* createTriangleMesh(PkStream& stream) override;
    PkConvexMesh* createConvexMesh(PkStream& stream) override;
    void releaseTriangleMesh(PkTriangleMesh& mesh) override;
    void releaseConvexMesh(PkConvexMesh& mesh) override;
    PkClothMesh* createClothMesh(PkStream& stream) override;
    void releaseClothMesh(PkClothMesh& mesh) override;
    uint32_t getNbClothMeshes() const override;
    PkCcdSkeleton* createCCDSkeleton(const PkSimpleTriangleMesh& mesh) override;
    void releaseCCDSkeleton(PkCcdSkeleton& skeleton) override;
    PkUserOutputStream* getOutputStream() const override { return m_Output; }
    void release() override;

    bool OwnsClothMesh(const PkClothMesh* mesh) const;
    // Shapes (and cloths) tell the SDK when they stop using a mesh.
    void ReleaseMeshUser(PkTriangleMeshImpl* mesh);
    void ReleaseMeshUser(PkConvexMeshImpl* mesh);
    void ReleaseMeshUser(PkClothMeshImpl* mesh);

  private:
    PkUserOutputStream* m_Output;
    float m_Parameters[kPkParameterCount];
    PkVector<PkSceneImpl*> m_Scenes;
    PkVector<PkTriangleMeshImpl*> m_TriangleMeshes;
    PkVector<PkConvexMeshImpl*> m_ConvexMeshes;
    PkVector<PkCcdSkeletonImpl*> m_Skeletons;
    PkVector<PkClothMeshImpl*> m_ClothMeshes;
};

// The live SDK as its implementation (null without one).
PkSdkImpl* PkGetSdkImpl();
// Meshes from cooked streams; null (reported) for a stream that is not one.
PkTriangleMeshImpl* PkReadTriangleMesh(PkStream& stream);
PkConvexMeshImpl* PkReadConvexMesh(PkStream& stream);
PkClothMeshImpl* PkReadClothMesh(PkStream& stream);
// The dynamics world of a scene: a Bullet world that steps the scene's cloth in its substeps, and
// the collision configuration that lets cloth meet shapes.
btDiscreteDynamicsWorld* PkMakeDynamicsWorld(PkSceneImpl& scene, btDispatcher* dispatcher,
                                             btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                                             btCollisionConfiguration* configuration);
btDefaultCollisionConfiguration* PkMakeCollisionConfiguration();
// For a compound's children: whether a cloth (the soft body's shape) may meet the child shape.
bool PkClothMayMeetShape(const btCollisionShape* clothShape, const btCollisionShape* other);
// One step of the actor's wheels: suspension and tire forces on the body.
void PkStepWheels(PkActorImpl& actor, float dt);
// The process-wide Bullet callbacks the scenes rely on (child-shape filtering, materials).
void PkInstallCollisionCallbacks();
void PkRemoveCollisionCallbacks();

// The kit object behind a Bullet collision object.
inline PkActorImpl* PkActorOfObject(const btCollisionObject* object)
{
    return object != nullptr && object->getUserIndex() == kPkObjectActorBody
               ? static_cast<PkActorImpl*>(object->getUserPointer())
               : nullptr;
}
inline PkShapeImpl* PkTriggerOfObject(const btCollisionObject* object)
{
    return object != nullptr && object->getUserIndex() == kPkObjectTrigger
               ? static_cast<PkShapeImpl*>(object->getUserPointer())
               : nullptr;
}
inline PkClothImpl* PkClothOfObject(const btCollisionObject* object)
{
    return object != nullptr && object->getUserIndex() == kPkObjectCloth
               ? static_cast<PkClothImpl*>(object->getUserPointer())
               : nullptr;
}
// The owning actor of either kind of object.
PkActorImpl* PkOwnerOfObject(const btCollisionObject* object);
// The kit shape of a Bullet shape (user pointer of every shape the kit makes; null for compounds).
inline PkShapeImpl* PkShapeOfBtShape(const btCollisionShape* shape)
{
    return shape != nullptr ? static_cast<PkShapeImpl*>(shape->getUserPointer()) : nullptr;
}
// Exact ray tests of the primitive shapes in their own frame (unit direction). On a hit: the
// distance along the ray and the local normal; an origin inside gives distance 0 and the
// reversed direction as normal.
bool PkRaycastBox(const Vector3f& halfExtents, const Vector3f& origin, const Vector3f& direction,
                  float maxDistance, float& distance, Vector3f& normal);
bool PkRaycastSphere(float radius, const Vector3f& origin, const Vector3f& direction, float maxDistance,
                     float& distance, Vector3f& normal);
// A capsule along the local Y axis with its cap centres at +-halfHeight.
bool PkRaycastCapsule(float radius, float halfHeight, const Vector3f& origin, const Vector3f& direction,
                      float maxDistance, float& distance, Vector3f& normal);
bool PkRaycastHull(const PkVector<PkHullPlane>& planes, const Vector3f& origin, const Vector3f& direction,
                   float maxDistance, float& distance, Vector3f& normal);
// Möller-Trumbore in double precision: t along the ray and (u, v) with
// p = (1 - u - v) * v0 + u * v1 + v * v2; both faces count.
bool PkRaycastTriangle(const Vector3f& v0, const Vector3f& v1, const Vector3f& v2, const Vector3f& origin,
                       const Vector3f& direction, double& t, double& u, double& v);
