#include "Runtime/GUI/Canvas/BatchedMesh.h"

#include "Runtime/GUI/Canvas/CanvasVertex.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Textures/Texture.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32_t kChannelsStream0 = 13;    // position, colour, first texture coordinate
constexpr uint32_t kChannelsNormals = 34;    // normal, tangent
constexpr uint32_t kChannelsPositionUV = 16; // second texture coordinate

// The record's vertices that make whole quads.
uint32_t WholeQuadVertices(const CanvasRenderRecord& record)
{
    return record.vertexCount > 0 ? (uint32_t)record.vertexCount & ~3u : 0u;
}

int s_Builds = 0;
int s_MeshesMade = 0;

struct SortKey
{
    int depth;
    int32_t material;
    int32_t texture;
    int index;
};
} // namespace

// ---- order and grouping --------------------------------------------------------------------------

bool BatchedMesh::RecordsOverlap(const Rectf& a, const Rectf& b)
{
    // Each test is written so that a NaN makes it false, which keeps the records overlapping.
    const bool aLeftOfB = a.x + a.width < b.x;
    const bool bLeftOfA = b.x + b.width < a.x;
    const bool aBelowB = a.y + a.height < b.y;
    const bool bBelowA = b.y + b.height < a.y;
    return !aLeftOfB && !bLeftOfA && !aBelowB && !bBelowA;
}

void BatchedMesh::SortRecords(const CanvasRenderRecord* records, int count,
                              dynamic_array<CanvasRenderRecord>& sorted)
{
    dynamic_array<SortKey> keys((size_t)std::max(count, 0), MemoryLabel::TempAlloc);
    for (int i = 0; i < count; ++i)
    {
        int depth = 0;
        for (int j = 0; j < i; ++j)
            if (RecordsOverlap(records[i].canvasRect, records[j].canvasRect))
                depth = std::max(depth, keys[(size_t)j].depth + 1);
        keys[(size_t)i] = SortKey{depth, records[i].material, records[i].texture, i};
    }
    std::sort(keys.begin(), keys.end(),
              [](const SortKey& a, const SortKey& b)
              {
                  if (a.depth != b.depth)
                      return a.depth < b.depth;
                  if (a.material != b.material)
                      return a.material < b.material;
                  if (a.texture != b.texture)
                      return a.texture < b.texture;
                  return a.index < b.index;
              });
    sorted.clear();
    sorted.reserve(keys.size());
    for (const SortKey& key : keys)
        sorted.push_back(records[key.index]);
}

void BatchedMesh::CollectBatches(const dynamic_array<CanvasRenderRecord>& sorted,
                                 dynamic_array<Piece>& pieces)
{
    uint32_t meshVertices = 0;
    uint16_t mesh = 0;
    uint32_t subMeshes = 0;
    auto startBatch = [&](int record, bool nested)
    {
        CanvasBatch batch;
        batch.material = nested ? 0 : sorted[(size_t)record].material;
        batch.nested = nested ? 1 : 0;
        batch.mesh = mesh;
        batch.subMesh = subMeshes++;
        batch.firstRecord = record;
        m_Batches.push_back(batch);
    };
    for (int i = 0; i < (int)sorted.size(); ++i)
    {
        const CanvasRenderRecord& record = sorted[(size_t)i];
        if (record.nestedCanvas != 0)
        {
            startBatch(i, true);
            m_Batches.back().recordCount = 1;
            continue;
        }
        bool newMesh = false;
        if (WholeQuadVertices(record) > 0 && meshVertices == kMaxMeshVertices)
        {
            ++mesh;
            meshVertices = 0;
            subMeshes = 0;
            newMesh = true;
        }
        const bool continues = !newMesh && !m_Batches.empty() && m_Batches.back().nested == 0 &&
                               sorted[(size_t)m_Batches.back().firstRecord].material == record.material &&
                               sorted[(size_t)m_Batches.back().firstRecord].texture == record.texture;
        if (!continues)
            startBatch(i, false);
        ++m_Batches.back().recordCount;
        uint32_t first = 0, left = WholeQuadVertices(record);
        while (left > 0)
        {
            if (meshVertices == kMaxMeshVertices)
            {
                // This mesh is full: the batch goes on in the next one.
                ++mesh;
                meshVertices = 0;
                subMeshes = 0;
                startBatch(i, false);
                m_Batches.back().recordCount = 1;
            }
            const uint32_t taken = std::min(left, kMaxMeshVertices - meshVertices);
            pieces.push_back(Piece{i, first, taken});
            m_Batches.back().vertexCount += taken;
            meshVertices += taken;
            first += taken;
            left -= taken;
        }
    }
}

// ---- building --------------------------------------------------------------------------------------

ColorRGBA32 BatchedMesh::TintVertexColor(ColorRGBA32 vertex, ColorRGBA32 record, float alpha)
{
    const uint32_t a8 = (uint32_t)(int64_t)std::floor(alpha * 255.0f + 0.5f) % 256u;
    const uint32_t recordAlpha = (record.a * (a8 + 1)) / 256;
    return ColorRGBA32(
        (uint8_t)((vertex.r * (record.r + 1u)) / 256), (uint8_t)((vertex.g * (record.g + 1u)) / 256),
        (uint8_t)((vertex.b * (record.b + 1u)) / 256), (uint8_t)((vertex.a * (recordAlpha + 1)) / 256));
}

int BatchedMesh::GetBuildCount()
{
    return s_Builds;
}

int BatchedMesh::GetMeshesMade()
{
    return s_MeshesMade;
}

Mesh* BatchedMesh::CreateBatchedMeshObject(uint32_t vertexCount, bool normals, bool positionUVs)
{
    ++s_MeshesMade;
    Mesh* mesh = CreateObjectFromCode<Mesh>(MemoryLabel::Renderer);
    mesh->Reset();
    mesh->FinishLoading(kFinishLoadingFromCode);
    mesh->SetHideFlags(kHideAndDontSave);
    mesh->SetName("BatchedMesh");
    mesh->MarkDynamic();
    VertexStreamsLayout streams = {};
    uint32_t channels = kChannelsStream0;
    int stream = 0;
    streams.channelMasks[stream++] = kChannelsStream0;
    if (normals)
    {
        streams.channelMasks[stream++] = kChannelsNormals;
        channels |= kChannelsNormals;
    }
    if (positionUVs)
    {
        streams.channelMasks[stream++] = kChannelsPositionUV;
        channels |= kChannelsPositionUV;
    }
    mesh->ResizeVertices(vertexCount, channels, streams, kVertexChannelsDefault);
    // The colours are the elements' bytes; the device takes them as they are.
    mesh->SetColorsInDeviceOrder(true);
    return mesh;
}

void BatchedMesh::Build(const CanvasRenderRecord* records, int count, float alpha, bool normals,
                        bool positionUVs)
{
    Clear();
    ++s_Builds;
    dynamic_array<CanvasRenderRecord> sorted(MemoryLabel::TempAlloc);
    SortRecords(records, count, sorted);
    dynamic_array<Piece> pieces(MemoryLabel::TempAlloc);
    CollectBatches(sorted, pieces);

    const int meshCount = m_Batches.empty() ? 1 : (int)m_Batches.back().mesh + 1;
    dynamic_array<uint32_t> meshVertices((size_t)meshCount, MemoryLabel::TempAlloc);
    std::fill(meshVertices.begin(), meshVertices.end(), 0u);
    for (const CanvasBatch& batch : m_Batches)
        meshVertices[batch.mesh] += batch.vertexCount;
    for (int index = 0; index < meshCount; ++index)
        m_Meshes.push_back(CreateBatchedMeshObject(meshVertices[(size_t)index], normals, positionUVs));

    // Vertices, piece after piece, each mesh from its start.
    size_t piece = 0;
    for (int index = 0; index < meshCount; ++index)
    {
        Mesh& mesh = *m_Meshes[(size_t)index];
        VertexData& data = mesh.GetVertexDataForWriting();
        StrideIterator<Vector3f> positions = data.MakeStrideIterator<Vector3f>(kShaderChannelVertex);
        StrideIterator<ColorRGBA32> colors = data.MakeStrideIterator<ColorRGBA32>(kShaderChannelColor);
        StrideIterator<Vector2f> uvs = data.MakeStrideIterator<Vector2f>(kShaderChannelTexCoord0);
        StrideIterator<Vector2f> positionUV = data.MakeStrideIterator<Vector2f>(kShaderChannelTexCoord1);
        StrideIterator<Vector3f> normal = data.MakeStrideIterator<Vector3f>(kShaderChannelNormal);
        StrideIterator<Vector4f> tangent = data.MakeStrideIterator<Vector4f>(kShaderChannelTangent);
        uint32_t written = 0;
        for (; written < meshVertices[(size_t)index] && piece < pieces.size(); ++piece)
        {
            const Piece& part = pieces[piece];
            const CanvasRenderRecord& record = sorted[(size_t)part.record];
            const Vector3f recordNormal = record.matrix.MultiplyVector3(Vector3f(0.0f, 0.0f, -1.0f));
            const Vector3f axis = record.matrix.MultiplyVector3(Vector3f(1.0f, 0.0f, 0.0f));
            for (uint32_t v = 0; v < part.vertexCount; ++v, ++written)
            {
                const CanvasVertex& source = record.vertices[part.firstVertex + v];
                positions[written] = record.matrix.MultiplyPoint3(source.position);
                colors[written] = TintVertexColor(source.color, record.color, alpha);
                uvs[written] = source.uv;
                if (positionUVs)
                    positionUV[written] = Vector2f(source.position.x, source.position.y);
                if (normals)
                {
                    normal[written] = recordNormal;
                    tangent[written] = Vector4f(axis.x, axis.y, axis.z, -1.0f);
                }
            }
        }
        // One sub-mesh per batch of this mesh, their quads in the same order as the vertices.
        uint32_t subMeshCount = 0;
        for (const CanvasBatch& batch : m_Batches)
            if (batch.mesh == index)
                ++subMeshCount;
        mesh.SetSubMeshCount(subMeshCount);
        dynamic_array<uint16_t> indices(MemoryLabel::TempAlloc);
        uint32_t quad = 0;
        for (const CanvasBatch& batch : m_Batches)
        {
            if (batch.mesh != index)
                continue;
            indices.clear();
            for (uint32_t q = 0; q < batch.vertexCount / 4; ++q, ++quad)
            {
                const uint16_t a = (uint16_t)(4 * quad);
                for (uint16_t offset : {0, 1, 2, 2, 3, 0})
                    indices.push_back((uint16_t)(a + offset));
            }
            mesh.SetIndicesComplex(batch.subMesh, indices.data(), (uint32_t)indices.size(),
                                   kMeshTopologyTriangles, kMeshIndices16Bit);
            mesh.UpdateSubMeshVertexRange(batch.subMesh);
        }
        mesh.RecalculateBounds();
        mesh.SetChannelsDirty(mesh.GetAvailableChannels(), true);
    }

    // The batches' materials and textures.
    static const int s_MainTex = FastPropertyName::GetID("_MainTex");
    for (CanvasBatch& batch : m_Batches)
    {
        if (batch.nested != 0)
            continue;
        const int32_t textureID = sorted[(size_t)batch.firstRecord].texture;
        Object* object = textureID != 0 ? Object::IDToPointer(textureID) : nullptr;
        if (object == nullptr || !object->IsDerivedFrom(Texture::kClassID))
            continue;
        const Texture& texture = *static_cast<Texture*>(object);
        batch.properties = new MaterialPropertyBlock();
        batch.properties->AddTexture(s_MainTex, texture.GetDimension(), texture.GetTextureID());
    }
    m_LastAlpha = alpha;
}

void BatchedMesh::Clear()
{
    for (Mesh* mesh : m_Meshes)
        DeleteObjectAndUnpersist(mesh);
    m_Meshes.clear();
    for (CanvasBatch& batch : m_Batches)
        delete batch.properties;
    m_Batches.clear();
}

Mesh* BatchedMesh::GetBatchMesh(int batch) const
{
    return GetMesh((int)m_Batches[(size_t)batch].mesh);
}
