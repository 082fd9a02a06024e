#pragma once

// The geometry asset (class 43): vertex data, one 16-bit index buffer shared by the sub-meshes,
// the sub-mesh table, skinning data (bind poses, bone influences, bone name hashes), blend
// shapes, local bounds, and compression and readability settings. It tells the components that
// use it when it changes, waits for skinning jobs reading it before it changes, and becomes a
// device buffer (VBO) lazily on the first draw.
//
// Sections of the implementation: Mesh.cpp (life cycle, users, device buffer, instancing),
// MeshGeometry.cpp (vertex formats, sub-meshes and indices, triangles, bounds, Clear,
// CopyTransformed), MeshSkin.cpp (skin forms and bone bounds), MeshChannels.cpp (the per-channel
// setters and getters scripts use), MeshSerialization.cpp (the serialized record).
//
// Main thread only, except ThreadAwake (loading thread) and skinning jobs reading the data
// between a skinning batch's start and its end (see WaitOnRenderThreadUse).

#include "Runtime/Core/Containers/ListNode.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Geometry/MinMaxAABB.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Meshes/AssetUsers.h"
#include "Runtime/Meshes/BlendShapeData.h"
#include "Runtime/Meshes/CollisionMeshData.h"
#include "Runtime/Meshes/VertexData.h"
#include "Runtime/Objects/NamedObject.h"

#include <cstdint>
#include <vector>

class VBO;
struct EngineMessage;

enum MeshTopology : int
{
    kMeshTopologyTriangles = 0,
    kMeshTopologyTriangleStrip = 1,
    kMeshTopologyQuads = 2,
    kMeshTopologyLines = 3,
    kMeshTopologyLineStrip = 4,
    kMeshTopologyPoints = 5,
};

struct SubMesh
{
    uint32_t firstByte = 0; // of the first index in the index buffer
    uint32_t indexCount = 0;
    int32_t topology = kMeshTopologyTriangles;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    AABB localAABB;

    static const char* GetTypeString() { return "SubMesh"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(firstByte, "firstByte");
        transfer.Transfer(indexCount, "indexCount");
        transfer.Transfer(topology, "topology");
        transfer.Transfer(firstVertex, "firstVertex");
        transfer.Transfer(vertexCount, "vertexCount");
        transfer.Transfer(localAABB, "localAABB");
    }
};

// The two-bone form of a vertex's skin: the first two weights renormalised to sum 1.
struct BoneInfluence2
{
    float weight[2];
    int boneIndex[2];
};
static_assert(sizeof(BoneInfluence2) == 16);

// SetIndicesComplex flags.
enum MeshIndexFlags : uint32_t
{
    kMeshIndices16Bit = 1,
    kMeshIndicesMarkCollisionDirty = 4,
    kMeshIndicesReserveOnly = 8,
    kMeshIndicesWholeMeshBounds = 16,
};

// Serializer option: a mesh with compression still travels raw (its compressed record empty).
constexpr uint32_t kTransferKeepRawMeshGeometry = 0x40;

class Mesh : public NamedObject
{
    VORNA_DECLARE_OBJECT_CLASS(Mesh, NamedObject, 43)
  public:
    static constexpr uint32_t kMaxVertexCount = 65535;

    Mesh(MemoryLabel label, ObjectCreationMode mode);

    // ---- Object slots ----------------------------------------------------------------------
    bool ReleaseGPUAndPhysicsResources() override;
    void FinishLoading(int mode) override;
    void ThreadAwake() override;
    void CheckConsistency() override {}
    bool SkipReferenceTracking() const override { return true; }
    VORNA_DECLARE_SERIALIZE(Mesh)
    // Instantiated for the four serializers in MeshSerialization.cpp.
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // ---- Users and the skinning fence ---------------------------------------------------------
    // Components that use the mesh: told "OnDidModifyMesh", "OnDidModifyMeshBounds" and
    // "OnDidModifyMeshDelete" (datum: this mesh, class 43), front to back.
    void AddObjectUser(ListNode<Object>& node) { m_ObjectUsers.PushBack(node); }
    List<Object>& GetObjectUsers() { return m_ObjectUsers; }
    void NotifyObjectUsers(const EngineMessage& message);
    // One-frame renderers drawing the mesh.
    void AddIntermediateUser(ListNode<AssetUser>& node) { m_IntermediateUsers.PushBack(node); }
    // Skinning hands the mesh to a batch with the batch's fence; every change waits for it.
    void SetSkinningFence(uint32_t fence)
    {
        m_SkinningFence = fence;
        m_FencePending = true;
    }
    void WaitOnRenderThreadUse();

    // ---- Device buffer ------------------------------------------------------------------------
    // Marks channels (and indices) changed, the collision shapes and bone bounds stale when
    // positions or indices changed, and tells the users "OnDidModifyMesh".
    void SetChannelsDirty(uint32_t channelMask, bool indicesChanged);
    void MarkDynamic() { m_Dynamic = true; }
    bool IsDynamic() const { return m_Dynamic; }
    uint32_t GetAvailableChannels() const { return m_VertexData.GetChannelMask(); }
    bool CanAccessFromScript() const { return m_IsReadable; }
    // Skinned streams when the mesh has skin or blend-shape channels.
    const VertexStreamsLayout& GetStreamsLayout() const;
    // The compressed channel formats when the device reads half floats and the stream
    // compression asks for them.
    const VertexChannelsLayout& GetChannelsLayout() const;
    // Brings the colour channel to the device's byte order (a no-op on R, G, B, A devices).
    void SwizzleColors();
    // The buffer for drawing with these channels (0: position only), uploaded as needed; null
    // when the mesh has no indices.
    VBO* GetVertexBufferForChannels(uint32_t channels);
    void UpdateVertexBuffer(uint32_t channels);
    void GetVertexBufferData(VertexBufferData& out, uint32_t channels);
    void GetIndexBufferData(IndexBufferData& out) const;
    // Fills another buffer (a skinned renderer's own); the mesh's buffer and flags stay.
    bool CopyToVBO(uint32_t channels, VBO& buffer);
    // Formats the vertices for the current layouts and uploads; a mesh that is not readable
    // then drops the CPU copies the device does not need.
    void UploadMeshData(bool markNoLongerReadable);
    VBO* GetVBO() const { return m_VBO; }
    uint32_t GetUploadedChannels() const { return m_UploadedChannels; }
    bool AreVerticesDirty() const { return m_VerticesDirty; }
    bool AreIndicesDirty() const { return m_IndicesDirty; }

    // ---- Vertex formats (MeshGeometry.cpp) ------------------------------------------------------
    // Changes the vertex count, channels or layouts; returns the channels added. The skin follows
    // the count (new entries zero).
    uint32_t ResizeVertices(uint32_t vertexCount, uint32_t channelMask, const VertexStreamsLayout& streams,
                            const VertexChannelsLayout& channels);
    uint32_t FormatVertices(uint32_t vertexCount, uint32_t channelMask);
    void UpdateVertexFormat();
    // Zero positions, normals, UVs and tangents, white colours; UV1 copies UV0 when there is one.
    void InitChannelsToDefault(uint32_t firstVertex, uint32_t count, uint32_t channelMask);
    // Adds a white colour channel when channels asks for colour the mesh lacks.
    void AddColorChannelIfMissing(uint32_t channels);

    // ---- Sub-meshes and indices (MeshGeometry.cpp) -----------------------------------------------
    void SetSubMeshCount(uint32_t count);
    uint32_t GetSubMeshCount() const { return (uint32_t)m_SubMeshes.size(); }
    bool SetIndicesComplex(uint32_t subMesh, const void* indices, uint32_t count, int topology,
                           uint32_t flags);
    bool SetIndices(uint32_t subMesh, const uint32_t* indices, uint32_t count, int topology)
    {
        return SetIndicesComplex(subMesh, indices, count, topology, kMeshIndicesMarkCollisionDirty);
    }
    void SetIndexData(uint32_t subMesh, uint32_t count, const void* indices, int topology, uint32_t flags);
    uint32_t GetIndexCount() const { return (uint32_t)(m_IndexBuffer.size() / 2); }
    // The sub-mesh's first index; null when the buffer is empty or it starts past the end.
    uint16_t* GetSubMeshBuffer16(uint32_t subMesh);
    const uint16_t* GetSubMeshBuffer16(uint32_t subMesh) const;
    // Triangle lists: every sub-mesh, or one; strips and quads are converted.
    void GetTriangles(std::vector<int>& out) const;
    void GetTriangles(std::vector<int>& out, uint32_t subMesh) const;
    void GetTrianglesAppend(std::vector<int>& out, uint32_t subMesh) const;
    void GetIndices(std::vector<int>& out, uint32_t subMesh) const;
    bool GetTriangle(uint32_t triangle, uint32_t out[3]) const;
    int GetPrimitiveCount() const;
    // The topology; for an index not below the count, an error and 0.
    int GetSubMeshTopology(uint32_t subMesh) const;

    // ---- Bounds (MeshGeometry.cpp) ----------------------------------------------------------------
    void RecalculateBoundsInternal();
    void RecalculateSubMeshBounds(uint32_t subMesh);
    void RecalculateBounds();
    void SetBounds(const AABB& bounds);
    uint32_t UpdateSubMeshVertexRange(uint32_t subMesh);
    const AABB& GetLocalAABB() const { return m_LocalAABB; }

    // ---- Whole-mesh edits (MeshGeometry.cpp) -----------------------------------------------------
    void Clear(bool keepVertexLayout);
    void CopyTransformed(const Mesh& source, const Matrix4x4f& transform);

    // ---- Skin (MeshSkin.cpp) ----------------------------------------------------------------------
    void SetBindposes(const Matrix4x4f* matrices, uint32_t count);
    // The skin in the form for 1 (int per vertex), 2 (BoneInfluence2) or 4 (BoneInfluence) bones;
    // null without skin or for another count.
    const void* GetSkinInfluence(int bonesPerVertex);
    int GetMaxBoneIndex();
    const dynamic_array<MinMaxAABB>& GetCachedBoneBounds();
    void ClearSkinCaches();

    // ---- Channels from scripts (MeshChannels.cpp) --------------------------------------------------
    // Each setter returns silently on a stream-compressed mesh; a wrong count logs the matching
    // "Mesh.<name> is out of bounds..." error and changes nothing; null or 0 removes the channel.
    void SetVertices(const Vector3f* points, uint32_t count);
    void SetNormals(const Vector3f* normals, uint32_t count);
    void SetTangents(const Vector4f* tangents, uint32_t count);
    void SetUv(int uvIndex, const Vector2f* uvs, uint32_t count);
    void SetColors32(const ColorRGBA32* colors, uint32_t count);
    void SetColors(const ColorRGBAf* colors, uint32_t count);
    bool SetBoneWeights(const BoneInfluence* influences, uint32_t count);
    void RecalculateNormals();
    void GetVertices(Vector3f* out) const;
    void GetNormals(Vector3f* out) const;
    void GetTangents(Vector4f* out) const;
    void GetUv(int uvIndex, Vector2f* out) const;
    void GetColors32(ColorRGBA32* out) const;
    void GetColors(ColorRGBAf* out) const;

    // ---- Data ----------------------------------------------------------------------------------
    const VertexData& GetVertexData() const { return m_VertexData; }
    // Whoever takes the data for writing may change it: the content version moves on.
    VertexData& GetVertexDataForWriting()
    {
        BumpContentVersion();
        return m_VertexData;
    }
    uint32_t GetVertexCount() const { return m_VertexData.GetVertexCount(); }
    const dynamic_array<SubMesh>& GetSubMeshes() const { return m_SubMeshes; }
    const SubMesh& GetSubMesh(uint32_t index) const { return m_SubMeshes[index]; }
    const dynamic_array<uint8_t>& GetIndexBuffer() const { return m_IndexBuffer; }
    // For decoders that rebuild the whole table; they keep the sub-meshes consistent.
    dynamic_array<uint8_t>& GetIndexBufferForWriting()
    {
        BumpContentVersion();
        return m_IndexBuffer;
    }
    // Names the present bytes of the vertex data and the index buffer: a new value, unique in the
    // process, after every change to either (also a reallocation or a layout change), so a copy
    // made from them is still good while the version stays.
    uint64_t GetContentVersion() const { return m_ContentVersion; }
    void BumpContentVersion();
    const dynamic_array<Matrix4x4f>& GetBindposes() const { return m_BindPose; }
    dynamic_array<Matrix4x4f>& GetBindposesForWriting() { return m_BindPose; }
    const dynamic_array<BoneInfluence>& GetSkin() const { return m_Skin; }
    dynamic_array<BoneInfluence>& GetSkinForWriting() { return m_Skin; }
    const BlendShapeData& GetBlendShapeData() const { return m_Shapes; }
    BlendShapeData& GetBlendShapeDataForWriting() { return m_Shapes; }
    const dynamic_array<uint32_t>& GetBoneNameHashes() const { return m_BoneNameHashes; }
    dynamic_array<uint32_t>& GetBoneNameHashesForWriting() { return m_BoneNameHashes; }
    uint32_t GetRootBoneNameHash() const { return m_RootBoneNameHash; }
    void SetRootBoneNameHash(uint32_t hash) { m_RootBoneNameHash = hash; }
    CollisionMeshData& GetCollisionMeshData() { return m_CollisionMesh; }
    void* GetTriangleCollisionMesh() { return m_CollisionMesh.GetTriangleMesh(*this); }
    void* GetConvexCollisionMesh() { return m_CollisionMesh.GetConvexMesh(*this); }

    uint8_t GetMeshCompression() const { return m_MeshCompression; }
    void SetMeshCompression(uint8_t level) { m_MeshCompression = level; }
    uint8_t GetStreamCompression() const { return m_StreamCompression; }
    void SetStreamCompression(uint8_t mode) { m_StreamCompression = mode; }
    bool IsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    bool GetKeepVertices() const { return m_KeepVertices; }
    void SetKeepVertices(bool keep) { m_KeepVertices = keep; }
    bool GetKeepIndices() const { return m_KeepIndices; }
    void SetKeepIndices(bool keep) { m_KeepIndices = keep; }
    int GetMeshUsageFlags() const { return m_MeshUsageFlags; }
    void SetMeshUsageFlags(int flags) { m_MeshUsageFlags = flags; }
    uint32_t GetMeshID() const { return m_MeshID; }
    int32_t GetOwnerInstanceID() const { return m_OwnerInstanceID; }
    void SetOwnerInstanceID(int32_t id) { m_OwnerInstanceID = id; }
    // The static batch path records the device batch handle it drew the mesh with; the mesh gives
    // it back to the device when it lets go of its buffers.
    void RecordBatchHandle(int32_t handle)
    {
        m_BatchHandle = handle;
        m_HoldsBatchHandle = true;
    }
    bool HoldsBatchHandle() const { return m_HoldsBatchHandle; }
    int32_t GetBatchHandle() const { return m_BatchHandle; }
    bool AreColorsInDeviceOrder() const { return m_ColorsInDeviceOrder; }
    // For code that writes colours already in the device's order.
    void SetColorsInDeviceOrder(bool deviceOrder) { m_ColorsInDeviceOrder = deviceOrder; }

  protected:
    ~Mesh() override;

  private:
    // The serialized geometry checked after a read: indices, sub-mesh ranges, skin and blend
    // shapes against the vertices. Null when consistent, else why not.
    const char* FindLoadedGeometryInconsistency() const;
    void DropGeometry();
    // Colour bytes R<->B in place (the device-order conversion).
    void SwapColorBytes();
    void NotifyBoundsChanged();

    VertexData m_VertexData;
    uint8_t m_MeshCompression = 0;
    uint8_t m_StreamCompression = 0;
    bool m_IsReadable = true;
    bool m_KeepVertices = false;
    bool m_KeepIndices = false;
    uint32_t m_MeshID = 0;
    int m_MeshUsageFlags = 0;
    dynamic_array<uint8_t> m_IndexBuffer{MemoryLabel::VertexData};
    dynamic_array<SubMesh> m_SubMeshes{MemoryLabel::Geometry};
    dynamic_array<Matrix4x4f> m_BindPose;
    BlendShapeData m_Shapes;
    dynamic_array<uint32_t> m_BoneNameHashes;
    uint32_t m_RootBoneNameHash = 0;
    dynamic_array<MinMaxAABB> m_CachedBonesAABB;
    dynamic_array<BoneInfluence> m_Skin;
    dynamic_array<BoneInfluence2> m_CachedSkin2;
    dynamic_array<int> m_CachedSkin1;
    int m_MaxBoneIndex = -1;
    AABB m_LocalAABB;
    CollisionMeshData m_CollisionMesh;
    List<Object> m_ObjectUsers;
    List<AssetUser> m_IntermediateUsers;
    uint32_t m_SkinningFence = 0;
    bool m_FencePending = false;
    int32_t m_OwnerInstanceID = 0;
    int32_t m_BatchHandle = 0;
    bool m_HoldsBatchHandle = false;
    VBO* m_VBO = nullptr;
    uint32_t m_UploadedChannels = 0;
    bool m_VerticesDirty = true;
    bool m_IndicesDirty = true;
    bool m_Dynamic = false;
    bool m_ColorsInDeviceOrder = false;
    uint64_t m_ContentVersion = 0;
};

VORNA_DECLARE_CLASS_REGISTRAR(Mesh)

// Per bone, the box of bindpose[bone] x every position its influences of weight above 0 reach
// (with blend shapes: each vertex's low and high points over the frames at full weight).
// Influences naming no bind pose are skipped.
void CalculateBoneBindPoseBounds(const Matrix4x4f* bindposes, int boneCount, const VertexData& vertices,
                                 const BoneInfluence* skin, const BlendShapeData& shapes,
                                 MinMaxAABB* outBoxes);

// The owner's private copy of a mesh: the mesh itself when it already belongs to the owner, a
// copy named "<name> Instance" when it has vertices, else a new empty mesh named after the
// owner (also for a null mesh).
Mesh* InstantiateMesh(Mesh* mesh, Object& owner);
