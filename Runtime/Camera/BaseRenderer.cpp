#include "Runtime/Camera/BaseRenderer.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/MurmurHash.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"

BaseRenderer::BaseRenderer(RendererType type) : m_RendererType(type) {}

AABB BaseRenderer::GetWorldAABB()
{
    if (m_TransformDirty || m_BoundsDirty)
    {
        UpdateTransformInfo();
        ClearDirtyFlags();
    }
    return m_TransformInfo.worldAABB;
}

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
        device.SetWorldMatrixAndType(items[i].xform, items[i].transformType);
        items[i].renderer->Render(items[i].subsetIndex, channels);
    }
}
