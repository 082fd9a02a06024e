#pragma once

// The physics module: what the rest of the engine asks of the 3D physics through IPhysics. Its
// record (kPhysicsModule) brings the physics classes to the module table's third place, installs
// one PhysicsModule and the mesh cooker, and steps the physics manager from the player loop's
// physics hooks while the kit runs.

#include "Runtime/Modules/EngineModuleRecord.h"
#include "Runtime/Modules/IPhysics.h"

class PhysicsModule : public IPhysics
{
  public:
    void ResetInterpolations() override;
    bool RaycastTest(const Vector3f& origin, const Vector3f& direction, float distance,
                     uint32_t layerMask) override;
    // The physics manager's gravity; zero while there is none.
    Vector3f GetGravity() const override;
    MonoObject* ConvertNativeCollisionToMono(const void* collisionRecord) override;
    void SetSkinnedClothInput(Object* cloth, Vector3f* positions, Vector3f* normals, Vector4f* tangents,
                              int stride) override;
    PkHeightField* CreateHeightField(const PhysicsHeightFieldSamples& samples) override;
    bool ReloadHeightField(PkHeightField& field, const PhysicsHeightFieldSamples& samples) override;
    void ReleaseHeightField(PkHeightField& field) override;
    int GetPhysicMaterialIndex(int32_t instanceID) override;
    bool GetRigidbodyVelocity(const Object& gameObject, Vector3f& velocity) override;
};

extern const EngineModuleRecord kPhysicsModule;
