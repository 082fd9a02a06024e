/*
 * Lets object-reference animation curves replace the materials of a renderer. ParseAttribute turns
 * the property path into a slot number in the generic binding, Bind copies that number into the
 * bound property, and WriteReference and ReadReference use it to reach the slot. One shared
 * instance serves all bindings and keeps no state of its own; Create registers it and Destroy
 * takes it out.
 */
#include "Runtime/Camera/RendererAnimationBinding.h"

#include "Runtime/Animator/CustomBindingRegistry.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/Shaders/Material.h"

#include <cstdlib>
#include <string>

namespace
{
constexpr int kMaterialValueClassID = 21;
constexpr std::string_view kMaterialSlotPrefix = "m_Materials.Array.data[";
RendererAnimationBinding* s_RendererAnimationBinding = nullptr;

Renderer* SlotBoundRenderer(const BoundProperty& bound)
{
    return CastResolvedObject<Renderer>(bound.targetObject);
}
} // namespace

void RendererAnimationBinding::Create()
{
    // A repeated call keeps the registered instance.
    if (s_RendererAnimationBinding != nullptr)
        return;
    s_RendererAnimationBinding = NewWithLabel<RendererAnimationBinding>(MemoryLabel::Animation);
    GetCustomBindingRegistry().Register(Renderer::kClassID, kCustomBindingType, s_RendererAnimationBinding);
}

void RendererAnimationBinding::Destroy()
{
    if (s_RendererAnimationBinding == nullptr)
        return;
    // Unregistered before deletion, so the registry is not left with a pointer to a freed binding.
    GetCustomBindingRegistry().Unregister(kCustomBindingType);
    DeleteWithLabel(s_RendererAnimationBinding, MemoryLabel::Animation);
    s_RendererAnimationBinding = nullptr;
}

RendererAnimationBinding* RendererAnimationBinding::Get()
{
    return s_RendererAnimationBinding;
}

bool RendererAnimationBinding::ParseAttribute(std::string_view attribute, bool isReferenceCurve,
                                              GenericBinding& binding) const
{
    // A path shorter than the prefix is simply unequal to it, as substr clamps its length. The
    // closing bracket may stand anywhere in the path.
    if (!isReferenceCurve || attribute.substr(0, kMaterialSlotPrefix.size()) != kMaterialSlotPrefix ||
        attribute.find(']') == std::string_view::npos)
        return false;
    // Read as C reads a decimal: text that is no number is slot 0.
    const std::string digits(attribute.substr(kMaterialSlotPrefix.size()));
    const long slot = std::strtol(digits.c_str(), nullptr, 10);
    // Negative slots would index before the material list.
    if (slot < 0 || slot > 0x7FFFFFFF)
        return false;
    binding.attribute = static_cast<uint32_t>(slot);
    return true;
}

// The target is not examined here, because its material count can change after binding; reads and
// writes check the slot themselves.
int RendererAnimationBinding::Bind(Object*, const GenericBinding& binding, BoundProperty& bound) const
{
    bound.customWord = binding.attribute;
    return kMaterialValueClassID;
}

void RendererAnimationBinding::WriteReference(const BoundProperty& bound, int32_t referenceInstanceID) const
{
    Renderer* renderer = SlotBoundRenderer(bound);
    // The unsigned comparison is enough, since customWord cannot be negative. An animated slot
    // past the end does not grow the list.
    if (renderer == nullptr || bound.customWord >= static_cast<uint32_t>(renderer->GetMaterialCount()))
        return;
    renderer->SetMaterial(PPtr<Material>(referenceInstanceID), static_cast<int>(bound.customWord));
}

int32_t RendererAnimationBinding::ReadReference(const BoundProperty& bound) const
{
    const Renderer* renderer = SlotBoundRenderer(bound);
    // A missing renderer or slot reads as 0, the same ID an empty slot gives.
    if (renderer == nullptr || bound.customWord >= static_cast<uint32_t>(renderer->GetMaterialCount()))
        return 0;
    return renderer->GetMaterial(static_cast<int>(bound.customWord)).GetInstanceID();
}
