/*
 * Swaps a renderer's property-block values into a shared material for one pass and puts the
 * material's own values back afterwards, and keeps the cached bounds, lightmap index and block
 * hash that culling and batching read. The swap works through one list of saved values shared by
 * all renderers: applying first undoes whatever an earlier call left there, and the final restore
 * empties it. Bounds are refreshed lazily from the dirty flags, while the block hash changes only
 * when it is computed again. Batches are drawn one instance at a time with that instance's matrix.
 */
#include "Runtime/Camera/BaseRenderer.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/MurmurHash.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/SubShader.h"

#include <algorithm>
#include <cstring>

namespace
{
enum CustomPropertyShape : int
{
    kCustomPropertyFloat,
    kCustomPropertyVector,
    kCustomPropertyMatrix,
};

// A material value a block replaced for the pass being set up. The block's values go into the
// run-time sheet as they are (colours already linear), never into the saved values.
struct CustomPropertyOverride
{
    PPtr<Material> material;
    int id;
    CustomPropertyShape shape;
    float values[16];
};

// One list serves all renderers, which is why a const method can fill it and a static one can undo
// it without knowing which renderer applied last.
dynamic_array<CustomPropertyOverride>& CustomPropertyOverrides()
{
    static dynamic_array<CustomPropertyOverride> s_Overrides(MemoryLabel::Renderer);
    return s_Overrides;
}

size_t ShapeFloatCount(CustomPropertyShape shape)
{
    return shape == kCustomPropertyMatrix ? 16 : shape == kCustomPropertyVector ? 4 : 1;
}

// The binary search relies on each pass listing its property IDs in ascending order; in an
// unsorted list an ID that is present could be missed.
bool SubShaderReadsProperty(const Shadeline::SubShader& subShader, int id)
{
    for (int i = 0; i < subShader.GetTotalPassCount(); ++i)
    {
        const std::vector<int>& ids = subShader.GetPass(i)->GetStateProperties();
        if (std::binary_search(ids.begin(), ids.end(), id))
            return true;
    }
    return false;
}

// Returns a pointer into the sheet, or null when the sheet lacks the property in this shape. A
// matrix entry with fewer than 16 floats counts as absent, so a caller can copy 16 floats from a
// non-null result.
const float* SheetValue(const Shadeline::PropertySheet& sheet, int id, CustomPropertyShape shape)
{
    int count = 0;
    switch (shape)
    {
    case kCustomPropertyFloat:
        return sheet.FindFloat(id);
    case kCustomPropertyVector:
        return sheet.FindVector(id) != nullptr ? &sheet.FindVector(id)->x : nullptr;
    default:
    {
        const float* matrix = sheet.FindMatrix(id, count);
        return count >= 16 ? matrix : nullptr;
    }
    }
}

void WriteSheetValue(Material& material, int id, CustomPropertyShape shape, const float* values)
{
    Shadeline::PropertySheet& sheet = material.GetOrBuildPropertySheet();
    if (shape == kCustomPropertyFloat)
        sheet.SetFloat(id, values[0]);
    else if (shape == kCustomPropertyVector)
        sheet.SetVector(id, Vector4f(values[0], values[1], values[2], values[3]));
    else
        sheet.SetMatrix(id, 16, values);
    // Both the override and the restore pass through here, so state derived from the property is
    // refreshed in both directions.
    material.OnPropertiesChanged();
    material.UpdateStateKeysForProperty(id);
}
} // namespace

BaseRenderer::BaseRenderer(RendererType type) : m_RendererType(type) {}

void BaseRenderer::ApplyCustomProperties(Material& material, const Shader* shader, int subShaderIndex) const
{
    // Runs before the early return, so a renderer without a block also ends the previous
    // renderer's overrides.
    RestoreCustomProperties();
    const Shadeline::ParsedShader* parsed = shader != nullptr ? shader->GetParsedForm() : nullptr;
    if (m_CustomProperties == nullptr || parsed == nullptr || subShaderIndex < 0 ||
        subShaderIndex >= parsed->GetSubShaderCount())
        return;
    const Shadeline::SubShader& subShader = *parsed->GetSubShader(subShaderIndex);
    Shadeline::PropertySheet& sheet = material.GetOrBuildPropertySheet();
    for (const MaterialPropertyBlock::Property& property : m_CustomProperties->GetProperties())
    {
        CustomPropertyShape shape;
        // Texture properties are not overridden here; only the three value shapes below are.
        if (property.texDim != 0)
            continue;
        if (property.rows == 1 && property.columns == 4)
            shape = kCustomPropertyVector;
        else if (property.rows == 1 && property.columns == 1)
            shape = kCustomPropertyFloat;
        else if (property.rows == 4 && property.columns == 4)
            shape = kCustomPropertyMatrix;
        else
            continue;
        // A value the material does not hold could not be put back.
        const float* own = SheetValue(sheet, property.nameID, shape);
        // Properties that no pass of this sub-shader reads are skipped, which saves a write and a
        // later restore.
        if (own == nullptr || !SubShaderReadsProperty(subShader, property.nameID))
            continue;
        CustomPropertyOverride saved{PPtr<Material>(material.GetInstanceID()), property.nameID, shape, {}};
        // Must come before the write, because own points into the sheet that is about to change.
        std::memcpy(saved.values, own, ShapeFloatCount(shape) * sizeof(float));
        CustomPropertyOverrides().push_back(saved);
        WriteSheetValue(material, property.nameID, shape,
                        static_cast<const float*>(m_CustomProperties->GetValues(property)));
    }
}

// If a block takes a value from 1 to 2 and then to 3, the list holds 1 and 2; going backwards
// writes 2 and then 1. A material that no longer resolves is passed over, and clearing the list
// makes a second call do nothing.
void BaseRenderer::RestoreCustomProperties()
{
    dynamic_array<CustomPropertyOverride>& overrides = CustomPropertyOverrides();
    // Newest first, so a property the block named twice gets its first value back.
    for (size_t i = overrides.size(); i-- > 0;)
        if (Material* material = overrides[i].material.Dereference())
            WriteSheetValue(*material, overrides[i].id, overrides[i].shape, overrides[i].values);
    overrides.clear();
}

AABB BaseRenderer::GetWorldAABB()
{
    if (m_TransformDirty || m_BoundsDirty)
    {
        UpdateTransformInfo();
        // UpdateTransformInfo leaves the flags set, so without this line each call would refresh
        // again.
        ClearDirtyFlags();
    }
    return m_TransformInfo.worldAABB;
}

// The index is stored in one byte with 255 for none. An unchecked cast would turn 256 into 0 and
// -2 into 254.
void BaseRenderer::SetLightmapIndex(int index)
{
    if (index == -1)
        m_LightmapIndex = 255;
    else if (index < 0 || index > 255)
    {
        // A wrapped negative would name a real lightmap.
        ErrorString("Lightmap index must be less than 256");
        m_LightmapIndex = 255;
    }
    else
        m_LightmapIndex = static_cast<uint8_t>(index);
}

// Hashes the value words as raw bytes and stores the result, so it has to be called again after
// the block changes for GetCustomPropertiesHash to follow.
uint32_t BaseRenderer::ComputeCustomPropertiesHash()
{
    constexpr uint32_t kCustomPropertiesHashSeed = 0x9747b28cu;
    if (m_CustomProperties == nullptr)
        m_CustomPropertiesHash = 0;
    else
    {
        const dynamic_array<uint32_t>& words = m_CustomProperties->GetValueWords();
        m_CustomPropertiesHash =
            ComputeMurmurHash2(words.data(), words.size() * sizeof(uint32_t), kCustomPropertiesHashSeed);
    }
    return m_CustomPropertiesHash;
}

uint8_t BaseRenderer::GetBatchRendererType() const
{
    switch (m_RendererType)
    {
    case kRendererMesh:
        return kBatchRendererMesh;
    case kRendererSprite:
        return kBatchRendererSprite;
    case kRendererParticleSystem:
        return kBatchRendererParticles;
    default:
        return kBatchRendererNone;
    }
}

void BaseRenderer::RenderBatch(const BatchInstance* items, size_t count,
                               const VertexChannelBindings& channels)
{
    GfxDevice& device = GetGfxDevice();
    for (size_t i = 0; i < count; ++i)
    {
        // Has to precede Render, which draws with whatever matrix the device currently holds.
        device.SetWorldMatrixAndType(items[i].xform, items[i].transformType);
        items[i].renderer->Render(items[i].subsetIndex, channels);
    }
}
