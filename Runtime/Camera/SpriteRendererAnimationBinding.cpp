/*
 * Connects the animation system to the sprite reference of a sprite renderer through one shared
 * binding object. Create registers that object and Destroy removes it, both driven by
 * SpriteRenderer's class setup and cleanup. Once a curve's attribute is accepted, sprites travel
 * as instance IDs in both directions.
 */
#include "Runtime/Camera/SpriteRendererAnimationBinding.h"

#include "Runtime/Animator/CustomBindingRegistry.h"
#include "Runtime/Camera/SpriteRenderer.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/Textures/Sprite.h"

namespace
{
constexpr int kSpriteValueClassID = 213;
SpriteRendererAnimationBinding* s_SpriteRendererAnimationBinding = nullptr;
} // namespace

void SpriteRendererAnimationBinding::Create()
{
    // A second call changes nothing, so the binding is registered once.
    if (s_SpriteRendererAnimationBinding != nullptr)
        return;
    s_SpriteRendererAnimationBinding = NewWithLabel<SpriteRendererAnimationBinding>(MemoryLabel::Animation);
    GetCustomBindingRegistry().Register(SpriteRenderer::kClassID, kCustomBindingType,
                                        s_SpriteRendererAnimationBinding);
}

void SpriteRendererAnimationBinding::Destroy()
{
    if (s_SpriteRendererAnimationBinding == nullptr)
        return;
    // Unregistered before it is deleted, so that the registry is not left with a pointer to freed
    // memory.
    GetCustomBindingRegistry().Unregister(kCustomBindingType);
    DeleteWithLabel(s_SpriteRendererAnimationBinding, MemoryLabel::Animation);
    s_SpriteRendererAnimationBinding = nullptr;
}

SpriteRendererAnimationBinding* SpriteRendererAnimationBinding::Get()
{
    return s_SpriteRendererAnimationBinding;
}

bool SpriteRendererAnimationBinding::ParseAttribute(std::string_view attribute, bool isReferenceCurve,
                                                    GenericBinding& binding) const
{
    if (!isReferenceCurve || attribute != "m_Sprite")
        return false;
    // One attribute is supported, so 0 is enough to identify it. When the method returns false,
    // the binding is left untouched.
    binding.attribute = 0;
    return true;
}

int SpriteRendererAnimationBinding::Bind(Object*, const GenericBinding&, BoundProperty&) const
{
    return kSpriteValueClassID;
}

void SpriteRendererAnimationBinding::WriteReference(const BoundProperty& bound,
                                                    int32_t referenceInstanceID) const
{
    // Going through SetSprite keeps the bounds and the property block in step with the new sprite.
    // A target that does not cast to a sprite renderer is ignored, and ReadReference answers 0 for
    // it.
    if (SpriteRenderer* renderer = CastResolvedObject<SpriteRenderer>(bound.targetObject))
        renderer->SetSprite(PPtr<Sprite>(referenceInstanceID));
}

int32_t SpriteRendererAnimationBinding::ReadReference(const BoundProperty& bound) const
{
    const SpriteRenderer* renderer = CastResolvedObject<SpriteRenderer>(bound.targetObject);
    return renderer != nullptr ? renderer->GetSprite().GetInstanceID() : 0;
}
