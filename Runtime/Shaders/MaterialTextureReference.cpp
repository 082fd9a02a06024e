#include "Runtime/Shaders/MaterialTextureReference.h"

#include "Runtime/Shaders/TexEnvTexture.h"

Object* MaterialTextureReference::Dereference() const
{
    Object* object = DereferenceInstanceID(m_InstanceID);
    if (!object || !IsDerivedFromClassID(object->GetClassID(), kTextureClassID))
        return nullptr;
    return object;
}

Shadeline::TexEnvTexture* GetTexEnvTexture(Object* texture)
{
    // Texture classes derive from both; the cast finds the second base.
    return dynamic_cast<Shadeline::TexEnvTexture*>(texture);
}
