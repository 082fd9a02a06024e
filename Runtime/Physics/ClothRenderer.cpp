/*
 * Takes the interactive cloth's output in two stages: UpdateClothData turns it into render data
 * and bounds, and Upload interleaves that into the vertex buffer. The first stage runs from
 * UpdateTransformInfo after ClothMoved, or from Render when output is still unconsumed; the second
 * runs only from Render, where the needed channels are known. m_OutputPending links them, since
 * the cloth's written count may already be back at 0 when Render looks. Visibility changes add or
 * take back one pause request on the cloth.
 */
#include "Runtime/Physics/ClothRenderer.h"

#include "Runtime/Core/Geometry/AABBTransform.h"
#include "Runtime/Core/Geometry/MinMaxAABB.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Physics/InteractiveCloth.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Shaders/Material.h"

#include <cstring>

VORNA_IMPLEMENT_OBJECT_CLASS(ClothRenderer, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(ClothRenderer)

namespace
{
// Positions, normals and colours always; the other channels when the cloth's mesh has them.
uint32_t AvailableClothChannels(InteractiveCloth& cloth)
{
    const uint32_t count = cloth.GetRenderVertexCount();
    uint32_t available =
        (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) | (1u << kShaderChannelColor);
    // A channel counts only with exactly one entry per render vertex, because Upload reads that
    // many from its array.
    if (cloth.GetUV0().size() == count)
        available |= 1u << kShaderChannelTexCoord0;
    if (cloth.GetUV1().size() == count)
        available |= 1u << kShaderChannelTexCoord1;
    if (cloth.GetTangents().size() == count)
        available |= 1u << kShaderChannelTangent;
    return available;
}
} // namespace

ClothRenderer::ClothRenderer(MemoryLabel label, ObjectCreationMode mode) : Super(kRendererCloth, label, mode)
{
}

ClothRenderer::~ClothRenderer()
{
    if (m_VertexBuffer != nullptr && HasGfxDevice())
        GetGfxDevice().DeleteVBO(m_VertexBuffer);
    m_VertexBuffer = nullptr;
}

void ClothRenderer::Reset()
{
    Super::Reset();
    m_PauseWhenNotVisible = true;
}

// Does nothing once a buffer exists, so Render can call it every time and make up for a load that
// happened without a device.
bool ClothRenderer::CreateVertexBuffer()
{
    if (m_VertexBuffer != nullptr)
        return true;
    if (!HasGfxDevice())
        return false;
    m_VertexBuffer = GetGfxDevice().CreateVBO();
    if (m_VertexBuffer == nullptr)
        return false;
    // Rewritten whenever the cloth moves.
    m_VertexBuffer->SetVertexStreamMode(0, kStreamModeDynamic);
    m_VertexBuffer->SetIndicesDynamic(true);
    // Nothing is uploaded yet; 0 makes the next Render see its channels as missing and fill the
    // new buffer.
    m_UploadedChannels = 0;
    return true;
}

void ClothRenderer::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    CreateVertexBuffer();
}

// Looked up on each call and not cached, so callers must handle null when the game object or its
// cloth is absent.
InteractiveCloth* ClothRenderer::GetCloth() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? static_cast<InteractiveCloth*>(
                                       gameObject->FindComponentDerivedFrom(InteractiveCloth::kClassID))
                                 : nullptr;
}

void ClothRenderer::RendererBecameVisible()
{
    Super::RendererBecameVisible();
    // Tests the recorded pause and not m_PauseWhenNotVisible, so a request made before the setting
    // was switched off is still taken back.
    if (!m_PausedByVisibility)
        return;
    m_PausedByVisibility = false;
    if (InteractiveCloth* cloth = GetCloth())
        cloth->SetSuspended(false);
}

void ClothRenderer::RendererBecameInvisible()
{
    Super::RendererBecameInvisible();
    // One pause request per transition, taken back by the next visible one.
    if (!m_PauseWhenNotVisible || m_PausedByVisibility)
        return;
    InteractiveCloth* cloth = GetCloth();
    if (cloth == nullptr)
        return;
    // Recorded only once a cloth was found; otherwise the next visible transition would take back
    // a request never made.
    m_PausedByVisibility = true;
    cloth->SetSuspended(true);
}

// Only marks the bounds; the work waits for UpdateTransformInfo, so several moves before it cost
// one pass over the vertices.
void ClothRenderer::ClothMoved()
{
    m_ClothBoundsDirty = true;
    BoundsChanged();
}

void ClothRenderer::UpdateClothData(InteractiveCloth& cloth)
{
    cloth.ProcessMeshData();
    // After processing, so that Render does not take the same output again.
    cloth.ConsumeWrittenVertices();
    m_OutputPending = true;
    const uint32_t count = cloth.GetRenderVertexCount();
    if (count == 0)
        m_ClothBounds = AABB();
    else
    {
        const Vector3f* positions = cloth.GetRenderPositions();
        MinMaxAABB box(positions[0], positions[0]);
        for (uint32_t i = 1; i < count; ++i)
            box.Encapsulate(positions[i]);
        // Centre and half size: corners (0, 0, 0) and (2, 4, 6) give (1, 2, 3) for both.
        m_ClothBounds = AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
    }
    BoundsChanged();
    m_ClothBoundsDirty = false;
}

void ClothRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    // The cloth's vertices are in world space already.
    info.worldMatrix.SetIdentity();
    info.transformType = 0;
    info.invScale = 1.0f;
    if (m_ClothBoundsDirty)
        if (InteractiveCloth* cloth = GetCloth())
            UpdateClothData(*cloth);
    info.worldAABB = m_ClothBounds;
    // The local box is derived back from the world one by position and rotation only; scale is not
    // passed.
    const Transform* transform = GetGameObject() != nullptr ? GetGameObject()->QueryTransform() : nullptr;
    if (transform != nullptr)
        InverseTransformAABB(info.worldAABB, transform->GetPosition(), transform->GetRotation(),
                             info.localAABB);
    else
        info.localAABB = info.worldAABB;
}

bool ClothRenderer::Upload(InteractiveCloth& cloth, uint32_t neededChannels)
{
    const uint32_t count = cloth.GetRenderVertexCount();
    const uint32_t available = AvailableClothChannels(cloth);
    dynamic_array<ColorRGBA32>& colors = cloth.GetColors();
    // Cleared first so that an array of the wrong size becomes white throughout, not just in its
    // new entries.
    if (colors.size() != count)
    {
        colors.clear();
        colors.resize(count, ColorRGBA32(255, 255, 255, 255));
    }
    // Only what the caller needs is stored, so a later draw that needs another available channel
    // causes a new upload.
    const uint32_t used = available & neededChannels;

    VertexBufferData layout;
    const int stride = GetDynamicVertexStride(used);
    for (int c = 0; c < kShaderChannelCount; ++c)
        if ((used & (1u << c)) != 0)
        {
            ChannelInfo& channel = layout.channels[c];
            channel.stream = 0;
            channel.offset = (uint8_t)GetDynamicChannelOffset(used, c);
            channel.format = (uint8_t)GetDynamicChannelFormat(c);
            channel.dimension = (uint8_t)GetDynamicChannelDimension(c);
        }
    layout.streams[0].channelMask = used;
    layout.streams[0].stride = (uint8_t)stride;
    layout.vertexCount = count;
    m_VertexBuffer->UpdateVertexData(layout);
    VertexStreamMapping mapping;
    if (used != 0 && count != 0)
    {
        // On failure m_OutputPending and m_UploadedChannels keep their values, so the next Render
        // tries again.
        if (!m_VertexBuffer->MapVertexStream(mapping, 0))
            return false;
        // Indexed by channel number, so the order must match the shader channel constants. An
        // absent channel's empty array is not read, its bit being clear in used.
        const void* sources[kShaderChannelCount] = {
            cloth.GetRenderPositions(), cloth.GetRenderNormals(), colors.data(),
            cloth.GetUV0().data(),      cloth.GetUV1().data(),    cloth.GetTangents().data()};
        uint8_t* out = static_cast<uint8_t*>(mapping.buffer);
        for (uint32_t v = 0; v < count; ++v, out += stride)
            for (int c = 0; c < kShaderChannelCount; ++c)
                if ((used & (1u << c)) != 0)
                {
                    const size_t size = (size_t)GetDynamicChannelSize(c);
                    std::memcpy(out + GetDynamicChannelOffset(used, c),
                                static_cast<const uint8_t*>(sources[c]) + v * size, size);
                }
        m_VertexBuffer->UnmapVertexStream(0);
    }
    IndexBufferData indices;
    indices.indices = cloth.GetRenderIndices();
    indices.count = cloth.GetRenderIndexCount();
    indices.topologyMask = 1u << kPrimitiveTriangles;
    m_VertexBuffer->UpdateIndexData(indices);
    m_UploadedChannels = used;
    m_OutputPending = false;
    return true;
}

// The subset index is ignored: each call draws the cloth's whole index range.
void ClothRenderer::Render(int, const VertexChannelBindings& channels)
{
    InteractiveCloth* cloth = GetCloth();
    if (cloth == nullptr || !CreateVertexBuffer())
        return;
    if (cloth->GetSimulationVertexCount() == 0 && cloth->GetWrittenVertexCount() == 0)
        return;
    if (cloth->GetWrittenVertexCount() > 0)
        UpdateClothData(*cloth);
    const uint32_t needed = channels.GetSourceMask();
    // Channels the cloth cannot give do not make every frame upload again.
    const bool missing = (needed & AvailableClothChannels(*cloth) & ~m_UploadedChannels) != 0;
    // If colour and UV1 are needed but the mesh has no UV1, missing is 0 once colour is uploaded.
    // A lost buffer is refilled even when the cloth is at rest.
    if ((missing || m_OutputPending || m_VertexBuffer->IsVertexBufferLost()) && !Upload(*cloth, needed))
        return;
    if (m_CustomProperties != nullptr)
        GetGfxDevice().SetMaterialProperties(*m_CustomProperties);
    m_VertexBuffer->DrawVBO(channels, 0, cloth->GetRenderIndexCount(), kPrimitiveTriangles, 0,
                            cloth->GetRenderVertexCount());
}
