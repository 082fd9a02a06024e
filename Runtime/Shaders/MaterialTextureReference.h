#pragma once

// A material's reference to a texture (class 27 or a subclass) by instance ID, serialized as
// "PPtr<Texture>", and what the property sheets take of the texture it resolves to.

#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/PPtr.h"

#include <cstdint>

namespace Shadeline
{
class TexEnvTexture;
}

class MaterialTextureReference
{
  public:
    static constexpr bool kSerializeAsReference = true;

    MaterialTextureReference() = default;
    explicit MaterialTextureReference(int32_t instanceID) : m_InstanceID(instanceID) {}

    int32_t GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int32_t instanceID) { m_InstanceID = instanceID; }
    static const char* GetTypeString() { return "PPtr<Texture>"; }

    // The texture, or null (no reference, not loadable, or not a texture).
    Object* Dereference() const;

    bool operator==(const MaterialTextureReference& other) const
    {
        return m_InstanceID == other.m_InstanceID;
    }

  private:
    int32_t m_InstanceID = 0;
};

// The shader runtime's view of a texture object, or null when it has none.
Shadeline::TexEnvTexture* GetTexEnvTexture(Object* texture);
