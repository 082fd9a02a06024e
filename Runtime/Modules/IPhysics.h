#pragma once
// What the engine asks of the 3D physics module (the physics manager of manager slot 9 and the
// components over the physics kit). The interface is its null form: no physics.

#include "Runtime/Core/Math/Vector3f.h"

#include <cstdint>

// The scripting runtime's managed object, declared so this header needs none of its headers.
typedef struct _MonoObject MonoObject;
class Object;
class PkHeightField;
struct Vector4f;

// The samples of a height field: rows x columns 32-bit words, row-major (sample (row, column) at
// row * columns + column): the height in bits 0-15 (signed), the material indices in bits 16-22
// and 24-30, the tessellation flag in bit 23.
struct PhysicsHeightFieldSamples
{
    int rows = 0;
    int columns = 0;
    const uint32_t* samples = nullptr;
    float convexEdgeThreshold = 4.0f;
};

class IPhysics
{
  public:
    virtual ~IPhysics() = default;

    // After a level load: bodies start their interpolation afresh.
    virtual void ResetInterpolations() {}
    // Whether a collider on the layers of the mask blocks the segment from origin along a unit
    // direction within distance (the cameras' flares hide behind them). No physics: nothing does.
    virtual bool RaycastTest(const Vector3f& /*origin*/, const Vector3f& /*direction*/, float /*distance*/,
                             uint32_t /*layerMask*/)
    {
        return false;
    }
    // The world's gravity (units per second squared); read by particle update jobs, so it must be
    // safe from worker threads while the world does not step.
    virtual Vector3f GetGravity() const { return Vector3f::zero; }
    // The managed Collision that the side being told of a collision record sees; the scripting
    // host asks for one per script receiving a collision message. Null: the message is dropped.
    virtual MonoObject* ConvertNativeCollisionToMono(const void* /*collisionRecord*/) { return nullptr; }
    // A skinned renderer's skinned vertices of this frame for the cloth it feeds (normals and
    // tangents may be null; stride in bytes); the cloth writes its simulated vertices back into
    // the same buffers when its scene has stepped.
    virtual void SetSkinnedClothInput(Object* /*cloth*/, Vector3f* /*positions*/, Vector3f* /*normals*/,
                                      Vector4f* /*tangents*/, int /*stride*/)
    {
    }
    // Height fields for terrain colliders: made from samples, reloaded in place, released. No
    // physics: none is made.
    virtual PkHeightField* CreateHeightField(const PhysicsHeightFieldSamples& /*samples*/) { return nullptr; }
    virtual bool ReloadHeightField(PkHeightField& /*field*/, const PhysicsHeightFieldSamples& /*samples*/)
    {
        return false;
    }
    virtual void ReleaseHeightField(PkHeightField& /*field*/) {}
    // The kit's material index of a physic material by instance ID; 0 when it does not resolve.
    virtual int GetPhysicMaterialIndex(int32_t /*instanceID*/) { return 0; }
    // The velocity of the rigid body on a game object (audio sources move with it); false when the
    // object has none.
    virtual bool GetRigidbodyVelocity(const Object& /*gameObject*/, Vector3f& /*velocity*/) { return false; }
};

// The installed physics module, or the null form while there is none.
IPhysics& GetPhysics();
// The installed physics module; null while there is none (for readers that must know).
IPhysics* GetIPhysics();
// Installs the physics module (null: none, the null form again); returns the previous one. It must
// outlive its installation.
IPhysics* SetIPhysics(IPhysics* physics);
