/*
 * Turns an animated attribute path into a 32-bit word and uses that word to read or write one
 * float of a renderer's material property. ParseAttribute packs the name's hash with a component
 * and a kind, Bind swaps the hash for a property id and keeps the upper bits, and ReadFloat and
 * WriteFloat unpack the word on each call. Writes go to the renderer's property block and not to
 * its materials, while reads try that block before the materials. The single instance exists
 * between Create and Destroy, and Get returns null outside that span.
 */
#include "Runtime/Camera/RendererMaterialAnimationBinding.h"

#include "Runtime/Animator/CustomBindingRegistry.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"

#include <string>

namespace
{
constexpr int kMaterialFloatValueClassID = 100002;
// The low 28 bits hold the name hash or, after Bind, the property id; bits 28-29 hold the
// component. An id with all 28 bits set means no property.
constexpr uint32_t kPropertyIDMask = 0x0FFFFFFFu;
constexpr std::string_view kMaterialPropertyPrefix = "material.";

RendererMaterialAnimationBinding* s_RendererMaterialAnimationBinding = nullptr;

Renderer* MaterialBoundRenderer(const BoundProperty& bound)
{
    return CastResolvedObject<Renderer>(bound.targetObject);
}

uint32_t MaterialBindingKind(uint32_t attribute)
{
    return attribute >> 30;
}

int MaterialBindingComponent(uint32_t attribute)
{
    return static_cast<int>((attribute >> 28) & 3u);
}

float MaterialColorComponent(const ColorRGBAf& color, int component)
{
    const float values[4] = {color.r, color.g, color.b, color.a};
    return values[component & 3];
}

// Undoes the marker stored by Bind: 0x0FFFFFFF in the low bits gives -1, which ReadFloat and
// WriteFloat test before they use the id.
int MaterialBindingPropertyID(uint32_t attribute)
{
    const uint32_t id = attribute & kPropertyIDMask;
    return id == kPropertyIDMask ? -1 : static_cast<int>(id);
}
} // namespace

void RendererMaterialAnimationBinding::Create()
{
    if (s_RendererMaterialAnimationBinding != nullptr)
        return;
    s_RendererMaterialAnimationBinding =
        NewWithLabel<RendererMaterialAnimationBinding>(MemoryLabel::Animation);
    GetCustomBindingRegistry().Register(Renderer::kClassID, kCustomBindingType,
                                        s_RendererMaterialAnimationBinding);
}

void RendererMaterialAnimationBinding::Destroy()
{
    if (s_RendererMaterialAnimationBinding == nullptr)
        return;
    // Unregistered before the delete, so the registry is not left with a pointer to freed memory.
    GetCustomBindingRegistry().Unregister(kCustomBindingType);
    DeleteWithLabel(s_RendererMaterialAnimationBinding, MemoryLabel::Animation);
    s_RendererMaterialAnimationBinding = nullptr;
}

RendererMaterialAnimationBinding* RendererMaterialAnimationBinding::Get()
{
    return s_RendererMaterialAnimationBinding;
}

// On false the binding is left untouched. NAME.g packs kind 1 and component 1 above the hash, so
// the top four bits read 0x5; a plain NAME gets kind 2, component 0 and so 0x8.
bool RendererMaterialAnimationBinding::ParseAttribute(std::string_view attribute, bool isReferenceCurve,
                                                      GenericBinding& binding) const
{
    // substr clamps its length, so an attribute shorter than the prefix simply compares unequal.
    if (isReferenceCurve || attribute.substr(0, kMaterialPropertyPrefix.size()) != kMaterialPropertyPrefix)
        return false;
    const std::string_view rest = attribute.substr(kMaterialPropertyPrefix.size());
    const size_t dot = rest.find('.');
    if (dot == std::string_view::npos)
    {
        binding.attribute =
            (ComputePropertyNameHash(std::string(rest).c_str()) & kPropertyIDMask) | (kFloatProperty << 30);
        return true;
    }
    // Exactly one character may follow the first dot: NAME.rg, NAME. and A.B.r are all refused.
    if (rest.size() != dot + 2)
        return false;
    uint32_t kind = 0;
    uint32_t component = 0;
    switch (rest[dot + 1])
    {
    case 'r':
        kind = kColorProperty;
        component = 0;
        break;
    case 'g':
        kind = kColorProperty;
        component = 1;
        break;
    case 'b':
        kind = kColorProperty;
        component = 2;
        break;
    case 'a':
        kind = kColorProperty;
        component = 3;
        break;
    case 'x':
        kind = kVectorProperty;
        component = 0;
        break;
    case 'y':
        kind = kVectorProperty;
        component = 1;
        break;
    case 'z':
        kind = kVectorProperty;
        component = 2;
        break;
    case 'w':
        kind = kVectorProperty;
        component = 3;
        break;
    default:
        return false;
    }
    // The hash function takes a terminated string, but the view runs on past the dot, hence the
    // copy.
    const std::string name(rest.substr(0, dot));
    binding.attribute =
        (ComputePropertyNameHash(name.c_str()) & kPropertyIDMask) | (component << 28) | (kind << 30);
    return true;
}

int RendererMaterialAnimationBinding::Bind(Object*, const GenericBinding& binding, BoundProperty& bound) const
{
    const int id = FastPropertyName::FindByNameHash(binding.attribute & kPropertyIDMask);
    const uint32_t low = id < 0 ? kPropertyIDMask : (static_cast<uint32_t>(id) & kPropertyIDMask);
    bound.customWord = (binding.attribute & ~kPropertyIDMask) | low;
    return kMaterialFloatValueClassID;
}

void RendererMaterialAnimationBinding::WriteFloat(const BoundProperty& bound, float value) const
{
    Renderer* renderer = MaterialBoundRenderer(bound);
    const int id = MaterialBindingPropertyID(bound.customWord);
    // Checked before GetOrCreatePropertyBlock, so an unresolved name does not make the renderer
    // create a block.
    if (renderer == nullptr || id < 0)
        return;
    MaterialPropertyBlock& block = renderer->GetOrCreatePropertyBlock();
    const int component = MaterialBindingComponent(bound.customWord);
    switch (MaterialBindingKind(bound.customWord))
    {
    case kVectorProperty:
        block.ReplaceVectorComponent(id, value, 4, component);
        break;
    case kColorProperty:
        block.ReplaceColorComponent(id, value, 4, component);
        break;
    default:
        block.ReplaceFloat(id, value);
        break;
    }
    // Comes after the switch, so the hash is computed with the new value already in the block.
    renderer->ComputeCustomPropertiesHash();
}

// A property the block lacks falls through to the materials, where the first one in order that has
// it answers, even if later ones hold another value. With neither, the result is 0.
float RendererMaterialAnimationBinding::ReadFloat(const BoundProperty& bound) const
{
    Renderer* renderer = MaterialBoundRenderer(bound);
    const int id = MaterialBindingPropertyID(bound.customWord);
    if (renderer == nullptr || id < 0)
        return 0.0f;
    const uint32_t kind = MaterialBindingKind(bound.customWord);
    const int component = MaterialBindingComponent(bound.customWord);
    if (const MaterialPropertyBlock* block = renderer->GetCustomProperties())
    {
        if (kind == kFloatProperty)
        {
            if (block->FindProperty(id, 1, 1) != nullptr)
                return *block->FindFloat(id);
        }
        else if (kind == kColorProperty)
        {
            ColorRGBAf color;
            if (block->FindProperty(id, 1, 4) != nullptr && block->GetColor(id, color))
                return MaterialColorComponent(color, component);
        }
        else if (block->FindProperty(id, 1, 4) != nullptr)
            return block->FindVector(id)[component];
    }
    for (int i = 0; i < renderer->GetMaterialCount(); ++i)
    {
        Material* material = renderer->GetMaterial(i);
        if (material == nullptr || !material->HasProperty(id))
            continue;
        if (kind == kFloatProperty)
            return material->GetFloat(id);
        // Colours and vectors share this path: z is component 2 and so is taken from b.
        return MaterialColorComponent(material->GetColor(id), component);
    }
    return 0.0f;
}
