#pragma once
// What primitives and property names need of the engine (PrimitiveServices.h), answered by the
// layer that links all of it: built-in resources, mesh filters and renderers, capsule colliders,
// the shader runtime and materials. The scripting module provides it. Main thread.

#include "Runtime/Objects/PrimitiveServices.h"

class EnginePrimitiveServices final : public PrimitiveServices
{
  public:
    Object* GetBuiltinResource(int classID, const char* name) override;
    void SetSharedMesh(Component& meshFilter, Object* mesh) override;
    void SetMaterial(Component& renderer, Object* material, int index) override;
    void SetCapsuleHeight(Component& capsuleCollider, float height) override;
    Object* FindShader(const char* name) override;
    Object* GetErrorShader() override;
    Object* CreateMaterial(Object* shader, int hideFlags) override;
    int InitPropertyName(const char* name) override;
};
