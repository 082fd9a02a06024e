// The generic drawing services every device inherits: static batching (index ranges of one shared
// buffer drawn with one call), dynamic batching (objects transformed on the CPU into the
// streaming buffer), and the CPU skinning job batch.

#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Jobs/ParallelFor.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Internal/BatchVertexTransform.h"
#include "Runtime/GfxDevice/Internal/BatchingState.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/GfxDevice/VBO.h"

#include <cstring>

namespace
{

// Streaming render mode of a batch topology; -1 when the streaming buffer cannot draw it (line
// strips would be drawn as triangles).
int DynamicBatchRenderMode(int topology)
{
    switch (topology)
    {
    case kPrimitiveTriangles:
        return DynamicVBO::kDrawIndexedTriangles;
    case kPrimitiveTriangleStrip:
        return DynamicVBO::kDrawIndexedTriangleStrip;
    case kPrimitiveQuads:
        return 6; // drawn like indexed triangles: quads are converted first
    case kPrimitiveLines:
        return DynamicVBO::kDrawIndexedLines;
    case kPrimitivePoints:
        return DynamicVBO::kDrawIndexedPoints;
    default:
        return -1;
    }
}

// Indices a strip of n adds after c indices already written: a degenerate join when the batch is
// not empty, and one repeat for an odd count.
uint32_t StripIndicesNeeded(uint32_t alreadyWritten, uint32_t n)
{
    return (alreadyWritten > 0 ? 2 : 0) + n + (n & 1);
}

void SkinRecords(void* context, int, int begin, int end)
{
    const GfxDeviceInternal::SkinRecord* records = static_cast<const GfxDeviceInternal::SkinRecord*>(context);
    for (int i = begin; i < end; ++i)
        records[i].info->Skin(records[i].mapping.buffer, records[i].mapping.stride,
                              records[i].mapping.vertexCount);
}
} // namespace

GfxDeviceInternal::BatchingState::~BatchingState()
{
    FreeWithLabel(staticBatch.indices, MemoryLabel::GfxDevice);
}

uint32_t GfxDevice::GetStaticBatchIndexCapacity() const
{
    return GfxDeviceInternal::kStaticBatchIndexCapacity;
}

bool GfxDevice::BeginStaticBatching(const VertexChannelBindings& channels, int topology)
{
    GfxDeviceInternal::StaticBatchState& batch = m_Batching->staticBatch;
    if (!batch.indices)
        batch.indices = (uint16_t*)AllocateWithLabel(
            GfxDeviceInternal::kStaticBatchIndexCapacity * sizeof(uint16_t), 16, MemoryLabel::GfxDevice);
    batch.startTicks = GetGfxTicks();
    batch.channels = channels;
    batch.indexCount = 0;
    batch.vertexCount = 0;
    batch.objectCount = 0;
    batch.firstVertex = ~0u;
    batch.vertexEnd = 0;
    batch.topology = topology;
    batch.active = true;
    return true;
}

void GfxDevice::StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indices,
                                uint32_t firstIndexByte, uint32_t indexCount)
{
    GfxDeviceInternal::StaticBatchState& batch = m_Batching->staticBatch;
    AssertMsg(batch.active, "StaticBatchMesh outside BeginStaticBatching/EndStaticBatching");
    if (!batch.active || !batch.indices || (!indices && indexCount > 0))
        return;
    const bool strip = batch.topology == kPrimitiveTriangleStrip;
    const uint32_t needed = strip ? StripIndicesNeeded(batch.indexCount, indexCount) : indexCount;
    // The caller stops adding before the buffer is full; a mesh that would not fit is left out
    // rather than written past the end.
    if (needed > GfxDeviceInternal::kStaticBatchIndexCapacity - batch.indexCount)
    {
        AssertString("Static batch index buffer full: mesh left out of the batch");
        return;
    }
    const uint16_t* source = indices + firstIndexByte / sizeof(uint16_t);
    uint16_t* out = batch.indices + batch.indexCount;
    if (strip && indexCount > 0)
    {
        if (batch.indexCount > 0)
        {
            *out++ = batch.indices[batch.indexCount - 1];
            *out++ = source[0];
        }
        std::memcpy(out, source, indexCount * sizeof(uint16_t));
        out += indexCount;
        if (indexCount & 1)
            *out++ = source[indexCount - 1];
    }
    else
    {
        std::memcpy(out, source, indexCount * sizeof(uint16_t));
        out += indexCount;
    }
    batch.indexCount = (uint32_t)(out - batch.indices);
    batch.vertexCount += vertexCount;
    if (firstVertex < batch.firstVertex)
        batch.firstVertex = firstVertex;
    if (firstVertex + vertexCount > batch.vertexEnd)
        batch.vertexEnd = firstVertex + vertexCount;
    ++batch.objectCount;
}

void GfxDevice::EndStaticBatching(VBO& buffer, const Matrix4x4f& matrix, int transformType, int)
{
    GfxDeviceInternal::StaticBatchState& batch = m_Batching->staticBatch;
    AssertMsg(batch.active, "EndStaticBatching without BeginStaticBatching");
    if (!batch.active)
        return;
    batch.active = false;
    if (batch.objectCount == 0)
        return;
    SetWorldMatrixAndType(matrix, transformType);
    buffer.DrawCustomIndexed(batch.channels, batch.indices, batch.indexCount,
                             (GfxPrimitiveType)batch.topology, batch.firstVertex, batch.vertexEnd,
                             batch.vertexCount);
    m_Stats.AddBatch(GetPrimitiveCount((int)batch.indexCount, batch.topology), (int)batch.vertexCount,
                     (int)batch.objectCount, GetGfxTicks() - batch.startTicks);
}

bool GfxDevice::BeginDynamicBatching(const VertexChannelBindings& channels, uint32_t channelMask,
                                     uint32_t maxVertices, uint32_t maxIndices, int topology)
{
    GfxDeviceInternal::DynamicBatchState& batch = m_Batching->dynamicBatch;
    AssertMsg(!batch.active, "BeginDynamicBatching inside a dynamic batch");
    const int mode = DynamicBatchRenderMode(topology);
    if (mode < 0 || batch.active)
        return false;
    batch.startTicks = GetGfxTicks();
    batch.channels = channels;
    batch.channelMask = channelMask & 0x3Fu;
    batch.topology = topology;
    batch.maxVertices = maxVertices;
    batch.maxIndices = topology == kPrimitiveQuads ? maxIndices / 4 * 6 : maxIndices;
    batch.stride = (uint32_t)GetDynamicVertexStride(batch.channelMask);
    batch.vertexCount = 0;
    batch.indexCount = 0;
    batch.objectCount = 0;
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!GetDynamicVBO().GetChunk(batch.channelMask, batch.maxVertices, batch.maxIndices,
                                  (DynamicVBO::RenderMode)mode, &vertices, &indices))
        return false;
    batch.vertexWrite = (uint8_t*)vertices;
    batch.indexWrite = batch.indexStart = (uint16_t*)indices;
    batch.active = true;
    return true;
}

void GfxDevice::DynamicBatchMesh(const Matrix4x4f& matrix, const VertexBufferData& vertices,
                                 uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indices,
                                 uint32_t firstIndexByte, uint32_t indexCount)
{
    GfxDeviceInternal::DynamicBatchState& batch = m_Batching->dynamicBatch;
    AssertMsg(batch.active, "DynamicBatchMesh outside BeginDynamicBatching/EndDynamicBatching");
    if (!batch.active || (!indices && indexCount > 0))
        return;
    const uint16_t* source = indices + firstIndexByte / sizeof(uint16_t);

    // Quads go in as triangles (a, b, c, a, c, d).
    dynamic_array<uint16_t> triangles(MemoryLabel::DynamicGeometry);
    if (batch.topology == kPrimitiveQuads)
    {
        const int quads = (int)(indexCount / 4);
        triangles.resize_uninitialized((size_t)quads * 6);
        ConvertQuadsToTriangles(triangles.data(), quads * 12, source, quads);
        source = triangles.data();
        indexCount = (uint32_t)quads * 6;
    }

    const bool strip = batch.topology == kPrimitiveTriangleStrip;
    const uint32_t needed =
        strip ? StripIndicesNeeded(batch.vertexCount > 0 ? 1 : 0, indexCount) : indexCount;
    // The chunk holds what BeginDynamicBatching asked for and no more.
    if (vertexCount > batch.maxVertices - batch.vertexCount || needed > batch.maxIndices - batch.indexCount)
    {
        AssertString("Dynamic batch chunk full: mesh left out of the batch");
        return;
    }

    const uint16_t shift = (uint16_t)(batch.vertexCount - firstVertex);
    uint16_t* out = batch.indexWrite;
    if (strip && indexCount > 0 && batch.vertexCount > 0)
    {
        *out = out[-1];
        ++out;
        *out++ = (uint16_t)(source[0] + shift);
    }
    for (uint32_t i = 0; i < indexCount; ++i)
        *out++ = (uint16_t)(source[i] + shift);
    if (strip && (indexCount & 1))
    {
        *out = out[-1];
        ++out;
    }

    GfxDeviceInternal::TransformBatchVertices(matrix, vertices, firstVertex, vertexCount, batch.channelMask,
                                              batch.vertexWrite);
    batch.vertexWrite += (size_t)vertexCount * batch.stride;
    batch.indexCount += (uint32_t)(out - batch.indexWrite);
    batch.indexWrite = out;
    batch.vertexCount += vertexCount;
    ++batch.objectCount;
}

void GfxDevice::DynamicBatchSprite(const Matrix4x4f* matrix, const SpriteVertex* vertices,
                                   uint32_t vertexCount, const uint16_t* indices, uint32_t indexCount,
                                   uint32_t color)
{
    GfxDeviceInternal::DynamicBatchState& batch = m_Batching->dynamicBatch;
    AssertMsg(batch.active, "DynamicBatchSprite outside BeginDynamicBatching/EndDynamicBatching");
    if (!batch.active || (!indices && indexCount > 0) || (!vertices && vertexCount > 0))
        return;
    if (vertexCount > batch.maxVertices - batch.vertexCount ||
        indexCount > batch.maxIndices - batch.indexCount)
    {
        AssertString("Dynamic batch chunk full: sprite left out of the batch");
        return;
    }
    Matrix4x4f identity;
    identity.SetIdentity();
    GfxDeviceInternal::TransformSpriteBatchVertices(matrix ? *matrix : identity, vertices, vertexCount, color,
                                                    batch.channelMask, batch.vertexWrite);
    const uint16_t shift = (uint16_t)batch.vertexCount;
    for (uint32_t i = 0; i < indexCount; ++i)
        batch.indexWrite[i] = (uint16_t)(indices[i] + shift);
    batch.indexWrite += indexCount;
    batch.indexCount += indexCount;
    batch.vertexWrite += (size_t)vertexCount * batch.stride;
    batch.vertexCount += vertexCount;
    ++batch.objectCount;
}

void GfxDevice::EndDynamicBatching(int transformType)
{
    GfxDeviceInternal::DynamicBatchState& batch = m_Batching->dynamicBatch;
    AssertMsg(batch.active, "EndDynamicBatching without BeginDynamicBatching");
    if (!batch.active)
        return;
    batch.active = false;
    DynamicVBO& buffer = GetDynamicVBO();
    buffer.ReleaseChunk(batch.vertexCount, batch.indexCount);
    Matrix4x4f identity;
    identity.SetIdentity();
    SetWorldMatrixAndType(identity, transformType);
    buffer.DrawChunk(batch.channels);
    // Quads were written as triangles.
    const int countedTopology = batch.topology == kPrimitiveQuads ? kPrimitiveTriangles : batch.topology;
    m_Stats.AddBatch(GetPrimitiveCount((int)batch.indexCount, countedTopology), (int)batch.vertexCount,
                     (int)batch.objectCount, GetGfxTicks() - batch.startTicks);
}

void GfxDevice::BeginSkinning(int maxSkinCount)
{
    GfxDeviceInternal::SkinningBatchState& skinning = m_Batching->skinning;
    AssertMsg(skinning.records.empty(), "BeginSkinning inside a skinning batch");
    skinning.records.clear();
    skinning.capacity = maxSkinCount > 0 ? (uint32_t)maxSkinCount : 0;
    skinning.records.reserve(skinning.capacity);
}

bool GfxDevice::SkinMesh(SkinMeshInfo& skin, VBO* target)
{
    GfxDeviceInternal::SkinningBatchState& skinning = m_Batching->skinning;
    VertexStreamMapping mapping;
    if (!target || skinning.records.size() >= skinning.capacity || !target->MapVertexStream(mapping, 0))
    {
        AssertMsg(skinning.records.size() < skinning.capacity, "SkinMesh beyond the BeginSkinning count");
        skin.Release();
        return false;
    }
    skinning.records.push_back(GfxDeviceInternal::SkinRecord{&skin, target, mapping});
    return true;
}

void GfxDevice::EndSkinning()
{
    GfxDeviceInternal::SkinningBatchState& skinning = m_Batching->skinning;
    // One mesh is thousands of cycles and more: a range may hold a single one.
    const int count = (int)skinning.records.size();
    ParallelFor(GetJobScheduler(), count, 1, count, &SkinRecords, skinning.records.data());
    for (GfxDeviceInternal::SkinRecord& record : skinning.records)
    {
        record.target->UnmapVertexStream(0);
        record.info->Release();
    }
    skinning.records.clear();
    skinning.capacity = 0;
}
