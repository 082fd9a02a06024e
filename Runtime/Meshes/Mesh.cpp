#include "Runtime/Meshes/Mesh.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Meshes/MeshIDPool.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/ObjectSerialization.h"

#include <atomic>
#include <string>

VORNA_IMPLEMENT_OBJECT_CLASS(Mesh, kConcreteClass)

namespace
{
// Shared by every mesh, so a version never names two meshes' contents (meshes load on the
// loading thread too).
std::atomic<uint64_t> s_NextContentVersion{1};
} // namespace

void Mesh::BumpContentVersion()
{
    m_ContentVersion = s_NextContentVersion.fetch_add(1, std::memory_order_relaxed);
}

Mesh::Mesh(MemoryLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_BindPose(label), m_BoneNameHashes(label), m_CachedBonesAABB(label),
      m_Skin(label), m_CachedSkin2(label), m_CachedSkin1(label)
{
    m_SubMeshes.push_back(SubMesh());
    BumpContentVersion();
}

Mesh::~Mesh()
{
    ReleaseGPUAndPhysicsResources();
    m_ObjectUsers.Clear();
    m_IntermediateUsers.Clear();
}

bool Mesh::ReleaseGPUAndPhysicsResources()
{
    WaitOnRenderThreadUse();
    NotifyObjectUsers(kOnDidModifyMeshDelete);
    NotifyAssetUsers(m_IntermediateUsers, kAssetUserEventDeleted);
    m_CollisionMesh.Cleanup();
    if (m_HoldsBatchHandle)
    {
        if (GfxDevice* device = PeekGfxDevice())
            device->ReleaseBatchHandle(m_BatchHandle);
        m_HoldsBatchHandle = false;
    }
    if (m_VBO != nullptr)
    {
        // A device is always there while a buffer exists: buffers are made through it.
        GetGfxDevice().DeleteVBO(m_VBO);
        m_VBO = nullptr;
    }
    if (m_MeshID != 0)
    {
        GetMeshIDPool().Release(m_MeshID);
        m_MeshID = 0;
    }
    return true;
}

void Mesh::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    m_CollisionMesh.FinishLoading(mode);
    UploadMeshData(!m_IsReadable);
    if (m_MeshID == 0)
        m_MeshID = GetMeshIDPool().Allocate();
}

void Mesh::ThreadAwake()
{
    m_CollisionMesh.PrecookThreaded(*this, m_MeshUsageFlags);
}

void Mesh::WaitOnRenderThreadUse()
{
    if (!m_FencePending)
        return;
    if (GfxDevice* device = PeekGfxDevice())
        device->WaitOnCPUFence(m_SkinningFence);
    m_FencePending = false;
}

void Mesh::NotifyObjectUsers(const EngineMessage& message)
{
    m_ObjectUsers.ForEach(
        [&](ListNode<Object>& node)
        {
            MessageData data = MessageData::FromObject(this, kClassID);
            SendEngineMessageToObject(*node.GetOwner(), message, data);
        });
}

void Mesh::NotifyBoundsChanged()
{
    NotifyObjectUsers(kOnDidModifyMeshBounds);
    NotifyAssetUsers(m_IntermediateUsers, kAssetUserEventBoundsChanged);
}

void Mesh::SetChannelsDirty(uint32_t channelMask, bool indicesChanged)
{
    BumpContentVersion();
    m_VerticesDirty |= channelMask != 0;
    m_IndicesDirty |= indicesChanged;
    if ((channelMask & (1u << kShaderChannelVertex)) != 0 || indicesChanged)
    {
        m_CollisionMesh.MarkDirty();
        m_CachedBonesAABB.clear();
    }
    NotifyObjectUsers(kOnDidModifyMesh);
}

const VertexStreamsLayout& Mesh::GetStreamsLayout() const
{
    if (!m_Skin.empty() || !m_Shapes.channels.empty())
        return kVertexStreamsSkinned;
    return kVertexStreamsDefault;
}

const VertexChannelsLayout& Mesh::GetChannelsLayout() const
{
    const GfxDevice* device = PeekGfxDevice();
    const bool halfFloats = device != nullptr && device->GetGraphicsCaps().hasHalfFloatVertices;
    if (halfFloats && m_StreamCompression == 2)
        return kVertexChannelsCompressedAggressive;
    if (halfFloats && m_StreamCompression == 1)
        return kVertexChannelsCompressed;
    return kVertexChannelsDefault;
}

void Mesh::SwapColorBytes()
{
    StrideIterator<ColorRGBA32> color = m_VertexData.MakeStrideIterator<ColorRGBA32>(kShaderChannelColor);
    if (color.IsNull())
        return;
    const ColorRGBA32* end = m_VertexData.MakeEndIterator<ColorRGBA32>(kShaderChannelColor);
    for (; color != end; ++color)
        std::swap(color->r, color->b);
    BumpContentVersion();
}

void Mesh::SwizzleColors()
{
    const GfxDevice* device = PeekGfxDevice();
    const bool deviceOrderBGRA = device != nullptr && device->GetGraphicsCaps().vertexColorsBGRA;
    if (m_ColorsInDeviceOrder == deviceOrderBGRA)
        return;
    SwapColorBytes();
    m_ColorsInDeviceOrder = !m_ColorsInDeviceOrder;
}

VBO* Mesh::GetVertexBufferForChannels(uint32_t channels)
{
    if (!m_IsReadable && !m_KeepVertices && m_VBO != nullptr)
        return m_VBO; // its CPU data may be gone
    if (m_Dynamic && m_VBO != nullptr && m_VBO->IsVertexBufferLost())
        m_VerticesDirty = true;
    if ((channels & ~m_UploadedChannels) != 0 || m_VerticesDirty || m_IndicesDirty)
        UpdateVertexBuffer(channels);
    return m_VBO;
}

void Mesh::UpdateVertexBuffer(uint32_t channels)
{
    GfxDevice* device = PeekGfxDevice();
    if (m_IndexBuffer.empty())
    {
        if (m_VBO != nullptr)
        {
            GetGfxDevice().DeleteVBO(m_VBO);
            m_VBO = nullptr;
        }
        return;
    }
    if (device == nullptr)
        return; // tools read and write meshes without a device
    if (m_VBO == nullptr)
        m_VBO = device->CreateVBO();
    const uint32_t uploaded = m_UploadedChannels;
    if (m_VerticesDirty || (channels & ~uploaded) != 0)
    {
        if (m_Dynamic)
            m_VBO->SetVertexStreamMode(0, kStreamModeDynamic);
        VertexBufferData vertices;
        GetVertexBufferData(vertices, channels | uploaded);
        m_VBO->UpdateVertexData(vertices);
    }
    if (m_IndicesDirty)
    {
        if (m_Dynamic)
            m_VBO->SetIndicesDynamic(true);
        IndexBufferData indices;
        GetIndexBufferData(indices);
        m_VBO->UpdateIndexData(indices);
    }
    m_VerticesDirty = false;
    m_IndicesDirty = false;
    m_UploadedChannels = channels | uploaded;
}

void Mesh::GetVertexBufferData(VertexBufferData& out, uint32_t channels)
{
    AddColorChannelIfMissing(channels);
    for (int c = 0; c < kShaderChannelCount; ++c)
        out.channels[c] = m_VertexData.GetChannel(c);
    for (int s = 0; s < kMaxVertexStreams; ++s)
        out.streams[s] = m_VertexData.GetStream(s);
    // Shaders reading UV1 of a mesh without one get UV0's coordinates.
    const ChannelInfo& uv0 = out.channels[kShaderChannelTexCoord0];
    if (!out.channels[kShaderChannelTexCoord1].IsValid() && uv0.IsValid())
    {
        out.channels[kShaderChannelTexCoord1] = uv0;
        out.streams[uv0.stream].channelMask |= 1u << kShaderChannelTexCoord1;
    }
    out.buffer = m_VertexData.GetDataPtr();
    out.bufferSize = m_VertexData.GetDataSize();
    out.vertexCount = m_VertexData.GetVertexCount();
    out.contentVersion = m_ContentVersion;
}

void Mesh::GetIndexBufferData(IndexBufferData& out) const
{
    out.indices = m_IndexBuffer.empty() ? nullptr : reinterpret_cast<const uint16_t*>(m_IndexBuffer.data());
    out.count = (uint32_t)(m_IndexBuffer.size() / 2);
    out.topologyMask = 0;
    for (const SubMesh& subMesh : m_SubMeshes)
        if (subMesh.topology >= 0 && subMesh.topology < 32)
            out.topologyMask |= 1u << subMesh.topology;
}

bool Mesh::CopyToVBO(uint32_t channels, VBO& buffer)
{
    if (m_IndexBuffer.empty())
        return false;
    VertexBufferData vertices;
    GetVertexBufferData(vertices, channels);
    buffer.UpdateVertexData(vertices);
    IndexBufferData indices;
    GetIndexBufferData(indices);
    buffer.UpdateIndexData(indices);
    return true;
}

void Mesh::UploadMeshData(bool markNoLongerReadable)
{
    if (markNoLongerReadable)
        m_IsReadable = false;
    ClearSkinCaches();
    FormatVertices(m_VertexData.GetVertexCount(), m_VertexData.GetChannelMask());
    SwizzleColors();
    if (m_IsReadable)
    {
        if (m_Skin.empty())
            UpdateVertexBuffer(m_VertexData.GetChannelMask());
        return;
    }
    if (!m_Skin.empty())
        return; // skinned meshes upload through their renderer's buffer
    uint32_t channels = m_VertexData.GetChannelMask();
    if (!m_KeepVertices)
        channels |= 1u << kShaderChannelColor; // a white channel goes up before the CPU data goes
    UpdateVertexBuffer(channels);
    if (!m_KeepVertices && m_VBO != nullptr && !m_VBO->IsUsingSourceVertices())
    {
        m_VertexData.Deallocate();
        m_VBO->UnloadSourceVertices();
        BumpContentVersion();
    }
    if (!m_KeepIndices && m_VBO != nullptr && !m_VBO->IsUsingSourceIndices())
    {
        m_IndexBuffer.clear_dealloc();
        BumpContentVersion();
    }
}

Mesh* InstantiateMesh(Mesh* mesh, Object& owner)
{
    if (mesh != nullptr && mesh->GetOwnerInstanceID() == owner.GetInstanceID())
        return mesh;
    if (mesh != nullptr && mesh->GetVertexData().GetDataPtr() != nullptr)
    {
        Mesh* copy = CreateObjectFromCode<Mesh>(mesh->GetMemoryLabel());
        CopyObjectSerializedData(*mesh, *copy);
        copy->SetName((std::string(mesh->GetName()) + " Instance").c_str());
        copy->SetOwnerInstanceID(owner.GetInstanceID());
        return copy;
    }
    Mesh* target = mesh;
    if (target == nullptr)
        target = CreateObjectFromCode<Mesh>(MemoryLabel::BaseObject);
    target->Reset();
    target->SetName(owner.GetName());
    target->SetOwnerInstanceID(owner.GetInstanceID());
    target->FinishLoading(kFinishLoadingFromCode);
    return target;
}
