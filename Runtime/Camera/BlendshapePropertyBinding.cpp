/*
 * Connects animation curves to blend-shape weights through a single registered binding object.
 * Parsing an attribute reduces the shape's name to a hash, binding turns that hash into a channel
 * index on the target's mesh, and reads and writes then use only the stored index. The two path
 * functions translate between that index, as it appears in serialized weight paths, and the name
 * used by curves. Create has to run before Get returns an object, and Destroy ends its life.
 */
#include "Runtime/Camera/BlendshapePropertyBinding.h"

#include "Runtime/Animator/CustomBindingRegistry.h"
#include "Runtime/Camera/SkinnedMeshRenderer.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Services/Web/CRC32.h"

#include <string>

namespace
{
constexpr int kBlendShapeFloatValueClassID = 100002;
constexpr std::string_view kBlendShapePrefix = "blendShape.";
constexpr std::string_view kBlendShapeWeightsPath = "m_BlendShapeWeights.Array.data[";
// Owned by Create and Destroy; null before the first and after the second.
BlendshapePropertyBinding* s_BlendshapePropertyBinding = nullptr;

SkinnedMeshRenderer* BlendShapeTarget(const BoundProperty& bound)
{
    return CastResolvedObject<SkinnedMeshRenderer>(bound.targetObject);
}
} // namespace

void BlendshapePropertyBinding::Create()
{
    // A repeated call keeps the registered object instead of allocating a second one over the only
    // pointer to the first.
    if (s_BlendshapePropertyBinding != nullptr)
        return;
    s_BlendshapePropertyBinding = NewWithLabel<BlendshapePropertyBinding>(MemoryLabel::Animation);
    GetCustomBindingRegistry().Register(SkinnedMeshRenderer::kClassID, kCustomBindingType,
                                        s_BlendshapePropertyBinding);
}

void BlendshapePropertyBinding::Destroy()
{
    if (s_BlendshapePropertyBinding == nullptr)
        return;
    // Unregistered before it is deleted, so that the registry is not left with a pointer to freed
    // memory.
    GetCustomBindingRegistry().Unregister(kCustomBindingType);
    DeleteWithLabel(s_BlendshapePropertyBinding, MemoryLabel::Animation);
    s_BlendshapePropertyBinding = nullptr;
}

BlendshapePropertyBinding* BlendshapePropertyBinding::Get()
{
    return s_BlendshapePropertyBinding;
}

// customWord is the channel index that Bind stored. A target that does not resolve to a skinned
// mesh renderer reads as 0, and WriteFloat ignores it.
float BlendshapePropertyBinding::ReadFloat(const BoundProperty& bound) const
{
    const SkinnedMeshRenderer* renderer = BlendShapeTarget(bound);
    return renderer != nullptr ? renderer->GetBlendShapeWeight(static_cast<int>(bound.customWord)) : 0.0f;
}

void BlendshapePropertyBinding::WriteFloat(const BoundProperty& bound, float value) const
{
    if (SkinnedMeshRenderer* renderer = BlendShapeTarget(bound))
        renderer->SetBlendShapeWeight(static_cast<int>(bound.customWord), value);
}

bool BlendshapePropertyBinding::ParseAttribute(std::string_view attribute, bool isReferenceCurve,
                                               GenericBinding& binding) const
{
    // substr clamps its length, so an attribute shorter than the prefix simply compares unequal.
    // Reference curves are refused because a weight is a float.
    if (isReferenceCurve || attribute.substr(0, kBlendShapePrefix.size()) != kBlendShapePrefix)
        return false;
    // For "blendShape.Smile" only "Smile" is hashed; Bind looks the channel up by this same hash,
    // so the prefix must stay out of it.
    const std::string_view name = attribute.substr(kBlendShapePrefix.size());
    binding.attribute = CRC32End(CRC32Update(CRC32Begin(), name.data(), name.size()));
    return true;
}

int BlendshapePropertyBinding::Bind(Object* target, const GenericBinding& binding, BoundProperty& bound) const
{
    const SkinnedMeshRenderer* renderer = CastResolvedObject<SkinnedMeshRenderer>(target);
    const Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
    if (mesh == nullptr)
        return -1;
    // The index is resolved against the mesh the renderer has now. A curve bound earlier keeps its
    // old index if the mesh is replaced, until it is bound again.
    const int index = mesh->GetBlendShapeData().GetChannelIndexByHash(binding.attribute);
    if (index < 0)
        return -1;
    bound.customWord = static_cast<uint32_t>(index);
    return kBlendShapeFloatValueClassID;
}

std::string BlendshapePropertyBinding::BoundCurveToPropertyPath(const BoundProperty& bound) const
{
    // Channel 3 becomes "m_BlendShapeWeights.Array.data[3]".
    return std::string(kBlendShapeWeightsPath) + std::to_string(bound.customWord) + "]";
}

std::string BlendshapePropertyBinding::SerializedPropertyPathToCurveAttribute(Object* target,
                                                                              std::string_view path) const
{
    if (path.substr(0, kBlendShapeWeightsPath.size()) != kBlendShapeWeightsPath)
        return std::string();
    // Wider than the limit tested below: the index is at most 0x7FFFFFFF before another digit is
    // added, so the multiplication cannot overflow, and an accepted value fits the int cast at the
    // end.
    uint64_t index = 0;
    for (size_t i = kBlendShapeWeightsPath.size(); i < path.size() && path[i] >= '0' && path[i] <= '9'; ++i)
    {
        index = index * 10 + static_cast<uint64_t>(path[i] - '0');
        if (index > 0x7FFFFFFF)
            return std::string();
    }
    const SkinnedMeshRenderer* renderer = CastResolvedObject<SkinnedMeshRenderer>(target);
    const Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
    // The index comes from text, so it is checked against the mesh's channel count before a name
    // is fetched.
    if (mesh == nullptr || index >= static_cast<uint64_t>(mesh->GetBlendShapeData().GetChannelCount()))
        return std::string();
    return std::string(kBlendShapePrefix) + mesh->GetBlendShapeData().GetChannelName(static_cast<int>(index));
}
