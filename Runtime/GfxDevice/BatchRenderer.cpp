#include "Runtime/GfxDevice/BatchRenderer.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

BatchRenderer::BatchRenderer(GfxDevice& device, MemoryLabel label) : m_Device(device), m_Items(label)
{
    m_Items.reserve(128);
}

BatchRenderer::~BatchRenderer()
{
    Flush();
}

bool BatchRenderer::IsBatchable(const IBatchRenderable& renderer) const
{
    if (m_Device.IsPositionNeededForAnyTexGen() || m_Device.IsNormalNeededForAnyTexGen())
        return false;
    if (!m_Channels || !(m_Channels->GetTargetMask() & (1u << kVertexCompVertex)))
        return false;
    switch (renderer.GetBatchRendererType())
    {
    case kBatchRendererMesh:
    case kBatchRendererSprite:
        return true;
    case kBatchRendererParticles:
        return renderer.GetParticleRenderMode() != 4;
    default:
        return false;
    }
}

void BatchRenderer::DrawSingle(const BatchInstance& item, const VertexChannelBindings& channels)
{
    m_Device.SetWorldMatrixAndType(item.xform, item.transformType);
    item.renderer->Render(item.subsetIndex, channels);
}

void BatchRenderer::Add(IBatchRenderable& renderer, int subsetIndex, const VertexChannelBindings* channels,
                        const Matrix4x4f& xform, int transformType)
{
    const uint8_t type = renderer.GetBatchRendererType();
    if (channels != m_Channels || type != m_RendererType)
    {
        Flush();
        m_Channels = channels;
        m_RendererType = type;
    }
    const BatchInstance item{xform, &renderer, subsetIndex, transformType};
    if (IsBatchable(renderer))
    {
        m_Items.push_back(item);
        return;
    }
    // Whatever is queued was added earlier and draws first.
    const VertexChannelBindings* itemChannels = m_Channels;
    const uint8_t itemType = m_RendererType;
    Flush();
    if (itemChannels)
        DrawSingle(item, *itemChannels);
    else
        DrawSingle(item, VertexChannelBindings());
    m_Channels = itemChannels;
    m_RendererType = itemType;
}

void BatchRenderer::Flush()
{
    if (m_Items.empty())
    {
        m_Channels = nullptr;
        m_RendererType = kBatchRendererNone;
        return;
    }
    const VertexChannelBindings& channels = *m_Channels;
    if (m_Items.size() == 1)
        DrawSingle(m_Items[0], channels);
    else
        m_Items[0].renderer->RenderBatch(m_Items.data(), m_Items.size(), channels);
    m_Items.clear();
    m_Channels = nullptr;
    m_RendererType = kBatchRendererNone;
}
