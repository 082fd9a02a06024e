// The serialized "Mesh" record, version 8:
//
//   m_Name | m_SubMeshes | m_Shapes | m_BindPose | m_BoneNameHashes | m_RootBoneNameHash |
//   m_MeshCompression | m_StreamCompression | m_IsReadable | m_KeepVertices | m_KeepIndices
//   (align) | m_IndexBuffer (align) | m_Skin | m_VertexData (align) | m_CompressedMesh |
//   m_LocalAABB | m_MeshUsageFlags
//
// A mesh with compression travels in m_CompressedMesh, with the three raw fields empty. Colours
// are always stored as R, G, B, A bytes. What a read brings is checked before the mesh keeps it.

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Meshes/CompressedMesh.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_SERIALIZE(Mesh)

void Mesh::DropGeometry()
{
    VertexData empty;
    m_VertexData.Swap(empty);
    m_IndexBuffer.clear();
    m_SubMeshes.clear();
    m_SubMeshes.push_back(SubMesh());
    m_Skin.clear();
    m_Shapes.Clear();
    ClearSkinCaches();
    BumpContentVersion();
}

const char* Mesh::FindLoadedGeometryInconsistency() const
{
    if (const char* error = m_VertexData.GetReadError())
        return error;
    const uint32_t vertexCount = m_VertexData.GetVertexCount();
    if (m_IndexBuffer.size() % 2 != 0)
        return "the index buffer holds an odd number of bytes";
    const uint16_t* indices = reinterpret_cast<const uint16_t*>(m_IndexBuffer.data());
    for (size_t i = 0; i < m_IndexBuffer.size() / 2; ++i)
        if (indices[i] >= vertexCount)
            return "an index refers to a vertex the mesh does not have";
    for (const SubMesh& s : m_SubMeshes)
    {
        if (s.firstByte % 2 != 0 || (uint64_t)s.firstByte + (uint64_t)s.indexCount * 2 > m_IndexBuffer.size())
            return "a sub-mesh reaches past the index buffer";
        if (s.topology < kMeshTopologyTriangles || s.topology > kMeshTopologyPoints)
            return "a sub-mesh has an unknown topology";
        if ((uint64_t)s.firstVertex + s.vertexCount > vertexCount)
            return "a sub-mesh's vertex range reaches past the vertices";
    }
    if (!m_Skin.empty() && m_Skin.size() != vertexCount)
        return "the skin does not have one entry per vertex";
    for (const BoneInfluence& influence : m_Skin)
        for (int b = 0; b < 4; ++b)
            if (influence.boneIndex[b] < 0)
                return "the skin has a negative bone index";
    return m_Shapes.FindInconsistency(vertexCount);
}

template <class TransferFunction> void Mesh::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    if constexpr (TransferFunction::kIsRemapping)
        return; // a mesh holds no references
    else
    {
        transfer.SetVersion(8);
        // Files hold R, G, B, A colours: device-order colours are converted for the pass.
        const bool deviceOrder = m_ColorsInDeviceOrder;
        if (deviceOrder)
        {
            SwapColorBytes();
            m_ColorsInDeviceOrder = false;
        }

        transfer.Transfer(m_SubMeshes, "m_SubMeshes");
        transfer.Transfer(m_Shapes, "m_Shapes");
        transfer.Transfer(m_BindPose, "m_BindPose");
        transfer.Transfer(m_BoneNameHashes, "m_BoneNameHashes");
        transfer.Transfer(m_RootBoneNameHash, "m_RootBoneNameHash");
        transfer.Transfer(m_MeshCompression, "m_MeshCompression");
        transfer.Transfer(m_StreamCompression, "m_StreamCompression");
        transfer.Transfer(m_IsReadable, "m_IsReadable");
        transfer.Transfer(m_KeepVertices, "m_KeepVertices");
        transfer.Transfer(m_KeepIndices, "m_KeepIndices");
        transfer.Align();

        // Copies between live objects keep the exact geometry too: instancing a compressed
        // mesh must not quantise it again.
        const bool raw = m_MeshCompression == 0 ||
                         (transfer.GetFlags() & (kTransferKeepRawMeshGeometry | kTransferCopyInMemory)) != 0;
        if (raw)
        {
            transfer.Transfer(m_IndexBuffer, "m_IndexBuffer");
            transfer.Align();
            transfer.Transfer(m_Skin, "m_Skin");
            transfer.Transfer(m_VertexData, "m_VertexData");
        }
        else
        {
            dynamic_array<uint8_t> indexBuffer(MemoryLabel::TempAlloc);
            dynamic_array<BoneInfluence> skin(MemoryLabel::TempAlloc);
            VertexData vertexData;
            transfer.Transfer(indexBuffer, "m_IndexBuffer");
            transfer.Align();
            transfer.Transfer(skin, "m_Skin");
            transfer.Transfer(vertexData, "m_VertexData");
        }
        transfer.Align();

        const char* decodeError = nullptr;
        {
            CompressedMesh compressed;
            if constexpr (TransferFunction::kIsWriting)
                if (!raw)
                    compressed.Compress(*this, m_MeshCompression);
            transfer.Transfer(compressed, "m_CompressedMesh");
            if constexpr (TransferFunction::kIsReading)
                if (!raw)
                {
                    m_Skin.clear();
                    decodeError = compressed.Decompress(*this);
                }
        }
        transfer.Transfer(m_LocalAABB, "m_LocalAABB");
        transfer.Transfer(m_MeshUsageFlags, "m_MeshUsageFlags");

        if constexpr (TransferFunction::kIsReading)
        {
            const char* error = decodeError != nullptr ? decodeError : FindLoadedGeometryInconsistency();
            if (error != nullptr)
            {
                ErrorStringObject(
                    FormatString("Mesh '%s' cannot be used: %s. Its geometry is dropped.", GetName(), error),
                    GetInstanceID());
                DropGeometry();
            }
            m_ColorsInDeviceOrder = false;
            m_VerticesDirty = true;
            m_IndicesDirty = true;
            BumpContentVersion();
        }
        if (deviceOrder)
        {
            SwapColorBytes();
            m_ColorsInDeviceOrder = true;
        }
    }
}

template void Mesh::SerializeFields<BinaryWriteSerializer>(BinaryWriteSerializer&);
template void Mesh::SerializeFields<BinaryReadSerializer>(BinaryReadSerializer&);
template void Mesh::SerializeFields<ReferenceRemapSerializer>(ReferenceRemapSerializer&);
template void Mesh::SerializeFields<TypeTreeGenerator>(TypeTreeGenerator&);
