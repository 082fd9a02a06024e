#pragma once

// The physics module: what the rest of the engine asks of the 3D physics through IPhysics.
// Installed while the physics classes are initialised.

#include "Runtime/Modules/IPhysics.h"

class PhysicsModule : public IPhysics
{
  public:
    void ResetInterpolations() override;
    MonoObject* ConvertNativeCollisionToMono(const void* collisionRecord) override;
    void SetSkinnedClothInput(Object* cloth, Vector3f* positions, Vector3f* normals, Vector4f* tangents,
                              int stride) override;
};
