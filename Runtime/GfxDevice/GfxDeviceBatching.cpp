// The generic drawing services every device inherits: static batching (index ranges of one shared
// buffer drawn with one call), dynamic batching (objects transformed on the CPU into the
// streaming buffer), and the CPU skinning job batch.

#include "Runtime/Core/Jobs/JobScheduler.h"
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
    // BeginDynamicBatching uses this mapping to ask for a chunk and EndDynamicBatching uses it
    // again to draw from memory, so a topology has to give the same mode both times.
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
    // A first strip of 5 takes 0 + 5 + 1 = 6 and a second strip of 4 takes 2 + 4 + 0 = 6. The
    // padding keeps the running total even, so every strip starts at an even position and its
    // triangles keep their winding. For n = 0 after other strips the result is 2 although nothing
    // gets written, which only makes the room check stricter.
    return (alreadyWritten > 0 ? 2 : 0) + n + (n & 1);
}

// One queued skinning job: writes only into its record's mapped destination.
int SkinRecordJob(void* userData)
{
    // The pointer leads into the records vector of the skinning batch, so that vector must not
    // reallocate while jobs are queued.
    const GfxDeviceInternal::SkinRecord& record =
        *static_cast<const GfxDeviceInternal::SkinRecord*>(userData);
    record.info->Skin(record.mapping.buffer, record.mapping.stride, record.mapping.vertexCount);
    return 0;
}
} // namespace

// The index array outlives the batches: the first BeginStaticBatching allocates it and later ones
// refill it, so it is freed with the state and not in EndStaticBatching.
GfxDeviceInternal::BatchingState::~BatchingState()
{
    FreeWithLabel(staticBatch.indices, MemoryLabel::GfxDevice);
}

// Tells the memo that a new frame starts, so that the dynamic batches that follow can be compared
// with the output kept from the frame before.
void GfxDevice::OpenFrame()
{
    m_InsideFrame = true;
    m_Batching->dynamicMemo.BeginFrame();
}

size_t GfxDevice::GetDynamicBatchKeptBytes() const
{
    return m_Batching->dynamicMemo.GetKeptBytes();
}

// Callers use this limit to decide when to stop adding meshes. For strips they must allow up to
// three indices beyond a mesh's own count: two for the join and one for the padding.
uint32_t GfxDevice::GetStaticBatchIndexCapacity() const
{
    return GfxDeviceInternal::kStaticBatchIndexCapacity;
}

// Opens a batch by resetting the shared state; nothing reaches the device until EndStaticBatching.
// The result is true in every case.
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
    // Start and end form an empty range, the largest start with an end of 0, so the first mesh
    // replaces both through the plain minimum and maximum tests in StaticBatchMesh.
    batch.firstVertex = ~0u;
    batch.vertexEnd = 0;
    batch.topology = topology;
    batch.active = true;
    return true;
}

// Appends the mesh's indices unchanged. No rebasing is needed because the meshes of a batch lie in
// one vertex buffer, which EndStaticBatching receives.
void GfxDevice::StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indices,
                                uint32_t firstIndexByte, uint32_t indexCount)
{
    GfxDeviceInternal::StaticBatchState& batch = m_Batching->staticBatch;
    AssertMsg(batch.active, "StaticBatchMesh outside BeginStaticBatching/EndStaticBatching");
    if (!batch.active || !batch.indices || (!indices && indexCount > 0))
        return;
    const bool strip = batch.topology == kPrimitiveTriangleStrip;
    // The room check subtracts the used count from the capacity instead of adding to it. The used
    // count never passes the capacity, so the subtraction cannot wrap, while a sum with a huge
    // count could.
    const uint32_t needed = strip ? StripIndicesNeeded(batch.indexCount, indexCount) : indexCount;
    // The caller stops adding before the buffer is full; a mesh that would not fit is left out
    // rather than written past the end.
    if (needed > GfxDeviceInternal::kStaticBatchIndexCapacity - batch.indexCount)
    {
        AssertString("Static batch index buffer full: mesh left out of the batch");
        return;
    }
    // The offset is in bytes while the pointer counts 16-bit indices: 12 bytes skip 6 indices.
    const uint16_t* source = indices + firstIndexByte / sizeof(uint16_t);
    uint16_t* out = batch.indices + batch.indexCount;
    if (strip && indexCount > 0)
    {
        // The join repeats the last index written and the first new one, which gives triangles
        // without area. Strips 0 1 2 and 5 6 7 become 0 1 2 2, then 2 5 5 6 7 7: ten indices in
        // all.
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
    // Taken from the write pointer, so join and padding indices are included without being counted
    // separately.
    batch.indexCount = (uint32_t)(out - batch.indices);
    batch.vertexCount += vertexCount;
    // The range covers the lowest to the highest vertex used, gaps included, while vertexCount
    // sums only the meshes' own vertices. Meshes at 100 with 40 vertices and at 300 with 20 give
    // the range 100 to 320 and a count of 60.
    if (firstVertex < batch.firstVertex)
        batch.firstVertex = firstVertex;
    if (firstVertex + vertexCount > batch.vertexEnd)
        batch.vertexEnd = firstVertex + vertexCount;
    ++batch.objectCount;
}

// Draws the collected indices with one call. The vertices were not transformed, so a single world
// matrix has to suit the whole batch.
void GfxDevice::EndStaticBatching(VBO& buffer, const Matrix4x4f& matrix, int transformType, int)
{
    GfxDeviceInternal::StaticBatchState& batch = m_Batching->staticBatch;
    AssertMsg(batch.active, "EndStaticBatching without BeginStaticBatching");
    if (!batch.active)
        return;
    // Cleared before the empty test, so a batch without meshes is closed too, with no draw and no
    // statistics.
    batch.active = false;
    if (batch.objectCount == 0)
        return;
    SetWorldMatrixAndType(matrix, transformType);
    buffer.DrawCustomIndexed(batch.channels, batch.indices, batch.indexCount,
                             (GfxPrimitiveType)batch.topology, batch.firstVertex, batch.vertexEnd,
                             batch.vertexCount);
    // The primitive count comes from the indices as written, so for strips the joins and padding
    // take part in it.
    m_Stats.AddBatch(GetPrimitiveCount((int)batch.indexCount, batch.topology), (int)batch.vertexCount,
                     (int)batch.objectCount, GetGfxTicks() - batch.startTicks);
}

// Opens a batch and reserves streaming space for the stated maximum. It returns false for a
// topology that cannot be streamed, for a batch already open, or when no chunk is available; the
// caller must then draw the objects another way.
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
    // Only the low six bits are kept. The stride, the chunk request and the vertex writers all use
    // this masked value, so they agree on the vertex layout.
    batch.channelMask = channelMask & 0x3Fu;
    batch.topology = topology;
    batch.maxVertices = maxVertices;
    // Four quad indices become six triangle indices, so room for 400 becomes room for 600. A
    // remainder below four is dropped, as in DynamicBatchMesh: 10 gives 12.
    batch.maxIndices = topology == kPrimitiveQuads ? maxIndices / 4 * 6 : maxIndices;
    batch.stride = (uint32_t)GetDynamicVertexStride(batch.channelMask);
    batch.vertexCount = 0;
    batch.indexCount = 0;
    batch.objectCount = 0;
    void* vertices = nullptr;
    void* indices = nullptr;
    // The active flag is set only after this succeeds, so after a failure the mesh, sprite and end
    // calls return without touching the null pointers.
    if (!GetDynamicVBO().GetChunk(batch.channelMask, batch.maxVertices, batch.maxIndices,
                                  (DynamicVBO::RenderMode)mode, &vertices, &indices))
        return false;
    // Whether the batch uses the memo is left open here, because it depends on the first object
    // added. The chunk is taken now and handed back later if the memo takes over.
    batch.firstObject = true;
    batch.kept = nullptr;
    batch.replaying = false;
    batch.vertexWrite = (uint8_t*)vertices;
    // indexStart stays at the beginning of the output while indexWrite moves on; their distance
    // gives an object's place in the index data.
    batch.indexWrite = batch.indexStart = (uint16_t*)indices;
    batch.active = true;
    return true;
}

// A replayed batch that changes: what it drew so far is copied from the kept output into the new
// one, and the rest is written as usual.
static void StopReplaying(GfxDeviceInternal::DynamicBatchMemo& memo,
                          GfxDeviceInternal::DynamicBatchState& batch)
{
    if (!batch.replaying)
        return;
    batch.replaying = false;
    GfxDeviceInternal::DynamicBatchMemo::Batch& kept = *batch.kept;
    // Only the part replayed so far is copied. With 24 vertices at a stride of 32 that is 768
    // bytes.
    const size_t vertexBytes = (size_t)batch.vertexCount * batch.stride;
    if (vertexBytes > 0)
        std::memcpy(kept.nextVertices.data(), kept.vertices.data(), vertexBytes);
    if (batch.indexCount > 0)
        std::memcpy(kept.nextIndices.data(), kept.indices.data(),
                    (size_t)batch.indexCount * sizeof(uint16_t));
    // The records are added again in their old order, since the next frame compares objects by
    // their place in the batch. Their firstIndex values stay right because the copied part keeps
    // its offsets.
    for (uint32_t i = 0; i < batch.objectCount; ++i)
        memo.AddObject(kept, kept.objects[i]);
    // Writing goes on directly behind the copied part. Until now the write pointers stood at the
    // start of the new output, since replaying moves only the counters.
    batch.vertexWrite = kept.nextVertices.data() + vertexBytes;
    batch.indexStart = kept.nextIndices.data();
    batch.indexWrite = batch.indexStart + batch.indexCount;
}

// Adds one object in the cheapest way that is still correct: counting it while the batch repeats
// last frame's, copying its old output once an earlier object has changed, or transforming it
// anew. All three advance the counters alike, so later objects get the same base vertex and index
// position whichever was taken.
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
    const bool quads = batch.topology == kPrimitiveQuads;
    const bool strip = batch.topology == kPrimitiveTriangleStrip;
    // Whole quads only: 8 indices give 12, and so do 9, 10 or 11.
    const uint32_t drawnIndices = quads ? indexCount / 4 * 6 : indexCount;
    // A mesh that does not fit leaves before any counter or pointer moves, so the batch stays
    // consistent for the objects after it.
    const uint32_t needed = strip ? StripIndicesNeeded(batch.indexCount, drawnIndices) : drawnIndices;
    // The chunk holds what BeginDynamicBatching asked for and no more.
    if (vertexCount > batch.maxVertices - batch.vertexCount || needed > batch.maxIndices - batch.indexCount)
    {
        AssertString("Dynamic batch chunk full: mesh left out of the batch");
        return;
    }
    // A join repeats the last index written, so it needs one: objects before may have drawn none.
    const bool join = strip && drawnIndices > 0 && batch.indexCount > 0;
    // The object's own indices: all but a strip's join to the one before.
    const uint32_t ownIndices = drawnIndices + (strip ? (drawnIndices & 1) : 0);
    const size_t vertexBytes = (size_t)vertexCount * batch.stride;

    if (batch.firstObject)
    {
        // Cleared by sprites as well, so the choice between memo and chunk is made once, by the
        // object that opens the batch. A content version of 0 leaves the batch in the chunk.
        batch.firstObject = false;
        if (vertices.contentVersion != 0)
            batch.kept = m_Batching->dynamicMemo.BeginBatch(batch.channelMask, batch.topology,
                                                            (size_t)batch.maxVertices * batch.stride,
                                                            batch.maxIndices);
        if (batch.kept)
        {
            // The chunk from BeginDynamicBatching goes back unused: from here the output lives in
            // the memo's memory, and EndDynamicBatching draws it from there.
            GetDynamicVBO().ReleaseChunk(0, 0);
            batch.vertexWrite = batch.kept->nextVertices.data();
            batch.indexWrite = batch.indexStart = batch.kept->nextIndices.data();
            batch.replaying = true;
        }
    }
    // The kept object at this place, when it was made from the same key.
    GfxDeviceInternal::DynamicBatchMemo::Object record;
    const GfxDeviceInternal::DynamicBatchMemo::Object* same = nullptr;
    if (batch.kept)
    {
        // The key holds what the object's output depends on. The base vertex is part of it because
        // it is baked into the indices: the same mesh starting at vertex 40 instead of 24 needs
        // new ones.
        GfxDeviceInternal::DynamicBatchKey& key = record.key;
        key.matrix = matrix;
        key.vertices = vertices;
        key.indices = indices;
        key.firstIndexByte = firstIndexByte;
        key.indexCount = indexCount;
        key.firstVertex = firstVertex;
        key.vertexCount = vertexCount;
        key.channelMask = batch.channelMask;
        key.batchVertex = batch.vertexCount;
        key.topology = batch.topology;
        // The keys are compared byte by byte, so this field needs a fixed value or equal objects
        // would look different.
        key.unused = 0;
        // A version of 0 gives no way to notice changed vertex data, so such an object is rebuilt
        // every time.
        record.reusable = vertices.contentVersion != 0;
        const std::vector<GfxDeviceInternal::DynamicBatchMemo::Object>& kept = batch.kept->objects;
        if (record.reusable && batch.objectCount < kept.size() && kept[batch.objectCount].reusable &&
            std::memcmp(&kept[batch.objectCount].key, &key, sizeof(key)) == 0)
            same = &kept[batch.objectCount];
        if (same && batch.replaying)
        {
            // Everything so far is as it was: the kept output already holds this object, joins
            // included.
            batch.vertexCount += vertexCount;
            // Must add the same amount the writing path would. A strip of 5 behind another one
            // adds 6 + 2 = 8.
            batch.indexCount += ownIndices + (join ? 2 : 0);
            ++batch.objectCount;
            return;
        }
        // The first object that differs ends the replay for the rest of the batch. Later objects
        // can still match their kept record and are then copied one by one.
        StopReplaying(m_Batching->dynamicMemo, batch);
    }

    // Works modulo 65536, so it may stand for a negative distance. With 10 vertices in the batch
    // and a mesh starting at 100 the shift is 65446, and index 105 wraps round to 15.
    const uint16_t shift = (uint16_t)(batch.vertexCount - firstVertex);
    uint16_t* out = batch.indexWrite;
    if (join)
    {
        *out = out[-1];
        ++out;
        *out++ = (uint16_t)(source[0] + shift);
    }
    if (same)
    {
        // Unchanged in a batch that changed: copied from last frame's output.
        std::memcpy(batch.vertexWrite,
                    batch.kept->vertices.data() + (size_t)record.key.batchVertex * batch.stride, vertexBytes);
        // The kept indices already contain the base vertex, which is the same now because it is
        // part of the key. The join is not copied, since the object before may have changed.
        std::memcpy(out, batch.kept->indices.data() + same->firstIndex,
                    (size_t)ownIndices * sizeof(uint16_t));
    }
    else
    {
        // Must live until the rebasing loop is done, because source is pointed into it for quads.
        dynamic_array<uint16_t> triangles(MemoryLabel::DynamicGeometry);
        if (quads)
        {
            const int quadCount = (int)(indexCount / 4);
            triangles.resize_uninitialized((size_t)drawnIndices);
            ConvertQuadsToTriangles(triangles.data(), quadCount * 12, source, quadCount);
            source = triangles.data();
        }
        for (uint32_t i = 0; i < drawnIndices; ++i)
            out[i] = (uint16_t)(source[i] + shift);
        if (ownIndices > drawnIndices)
            out[drawnIndices] = out[drawnIndices - 1];
        // Vertices are brought into a common space here, which is why the whole batch can be drawn
        // with an identity world matrix.
        GfxDeviceInternal::TransformBatchVertices(matrix, vertices, firstVertex, vertexCount,
                                                  batch.channelMask, batch.vertexWrite);
    }
    if (batch.kept)
    {
        // The write position is already past the join, so the record points at the object's own
        // first index, which is where a later copy starts.
        record.firstIndex = (uint32_t)(out - batch.indexStart);
        m_Batching->dynamicMemo.AddObject(*batch.kept, record);
    }
    out += ownIndices;
    batch.vertexWrite += vertexBytes;
    // indexWrite still stands before the join here, so the difference counts join, indices and
    // padding. It must be moved only after this line.
    batch.indexCount += (uint32_t)(out - batch.indexWrite);
    batch.indexWrite = out;
    batch.vertexCount += vertexCount;
    ++batch.objectCount;
}

// Adds a sprite with vertices of its own, numbered from 0. A null matrix means the vertices are
// already in place.
void GfxDevice::DynamicBatchSprite(const Matrix4x4f* matrix, const SpriteVertex* vertices,
                                   uint32_t vertexCount, const uint16_t* indices, uint32_t indexCount,
                                   uint32_t color)
{
    GfxDeviceInternal::DynamicBatchState& batch = m_Batching->dynamicBatch;
    AssertMsg(batch.active, "DynamicBatchSprite outside BeginDynamicBatching/EndDynamicBatching");
    if (!batch.active || (!indices && indexCount > 0) || (!vertices && vertexCount > 0))
        return;
    // No join and no quad conversion takes place for sprites, so the room needed is exactly the
    // counts passed in.
    if (vertexCount > batch.maxVertices - batch.vertexCount ||
        indexCount > batch.maxIndices - batch.indexCount)
    {
        AssertString("Dynamic batch chunk full: sprite left out of the batch");
        return;
    }
    // Sprites carry no content version: always written, never reused.
    batch.firstObject = false;
    if (batch.kept)
    {
        // The sprite has to be written, so a replay ends here and the write pointers become valid
        // for the new output.
        StopReplaying(m_Batching->dynamicMemo, batch);
        GfxDeviceInternal::DynamicBatchMemo::Object record{};
        // The record only holds the sprite's place, so the objects after it still line up with
        // their records next frame. As it is not reusable, its key is never compared.
        record.firstIndex = batch.indexCount;
        record.reusable = false;
        m_Batching->dynamicMemo.AddObject(*batch.kept, record);
    }
    Matrix4x4f identity;
    identity.SetIdentity();
    GfxDeviceInternal::TransformSpriteBatchVertices(matrix ? *matrix : identity, vertices, vertexCount, color,
                                                    batch.channelMask, batch.vertexWrite);
    // With 8 vertices already in the batch, sprite index 3 becomes 11.
    const uint16_t shift = (uint16_t)batch.vertexCount;
    for (uint32_t i = 0; i < indexCount; ++i)
        batch.indexWrite[i] = (uint16_t)(indices[i] + shift);
    batch.indexWrite += indexCount;
    batch.indexCount += indexCount;
    batch.vertexWrite += (size_t)vertexCount * batch.stride;
    batch.vertexCount += vertexCount;
    ++batch.objectCount;
}

// Closes the batch and draws it, from the memo's memory if the first object chose the memo and
// otherwise from the streaming chunk.
void GfxDevice::EndDynamicBatching(int transformType)
{
    GfxDeviceInternal::DynamicBatchState& batch = m_Batching->dynamicBatch;
    AssertMsg(batch.active, "EndDynamicBatching without BeginDynamicBatching");
    if (!batch.active)
        return;
    batch.active = false;
    DynamicVBO& buffer = GetDynamicVBO();
    Matrix4x4f identity;
    identity.SetIdentity();
    if (GfxDeviceInternal::DynamicBatchMemo::Batch* kept = batch.kept)
    {
        SetWorldMatrixAndType(identity, transformType);
        batch.kept = nullptr;
        GfxDeviceInternal::DynamicBatchMemo& memo = m_Batching->dynamicMemo;
        // Still replaying means that nothing differed, so the old output stands; the object count
        // is passed because this batch may have ended sooner than the kept one. Otherwise the new
        // output becomes the kept one. Either must happen before the draw, which reads the kept
        // arrays.
        if (batch.replaying)
            memo.KeepDrawn(*kept, batch.objectCount);
        else
            memo.KeepBuilt(*kept);
        buffer.DrawFromMemory(
            batch.channels, batch.channelMask, (DynamicVBO::RenderMode)DynamicBatchRenderMode(batch.topology),
            kept->vertices.data(), batch.vertexCount, kept->indices.data(), batch.indexCount);
    }
    else
    {
        // The chunk was reserved for the maximum, so it is released with the counts really written
        // before it is drawn.
        buffer.ReleaseChunk(batch.vertexCount, batch.indexCount);
        SetWorldMatrixAndType(identity, transformType);
        buffer.DrawChunk(batch.channels);
    }
    // Quads were written as triangles.
    const int countedTopology = batch.topology == kPrimitiveQuads ? kPrimitiveTriangles : batch.topology;
    // Two quads were written as 12 indices and count as 4 triangles.
    m_Stats.AddBatch(GetPrimitiveCount((int)batch.indexCount, countedTopology), (int)batch.vertexCount,
                     (int)batch.objectCount, GetGfxTicks() - batch.startTicks);
}

// Opens a batch of up to maxSkinCount meshes. A count of 0 or less leaves the capacity at 0, so
// SkinMesh refuses them all.
void GfxDevice::BeginSkinning(int maxSkinCount)
{
    GfxDeviceInternal::SkinningBatchState& skinning = m_Batching->skinning;
    AssertMsg(skinning.records.empty(), "BeginSkinning inside a skinning batch");
    skinning.records.clear();
    skinning.capacity = maxSkinCount > 0 ? (uint32_t)maxSkinCount : 0;
    // Reserving the full capacity keeps the records where they are, which matters because queued
    // jobs hold pointers to them.
    skinning.records.reserve(skinning.capacity);
    JobScheduler* scheduler = GetJobScheduler();
    // A group of -1 makes SkinMesh do the work at once on the calling thread.
    skinning.group = scheduler && skinning.capacity > 0 ? scheduler->OpenGroup((int)skinning.capacity) : -1;
}

// Queues one mesh for skinning into its mapped target. The skin info is taken over in both cases:
// released here on failure, or by EndSkinning after its job. The caller must not release it again.
bool GfxDevice::SkinMesh(SkinMeshInfo& skin, VBO* target)
{
    GfxDeviceInternal::SkinningBatchState& skinning = m_Batching->skinning;
    VertexStreamMapping mapping;
    // Mapping is tried last, so a call refused for its target or the capacity leaves no stream
    // mapped.
    if (!target || skinning.records.size() >= skinning.capacity || !target->MapVertexStream(mapping, 0))
    {
        AssertMsg(skinning.records.size() < skinning.capacity, "SkinMesh beyond the BeginSkinning count");
        skin.Release();
        return false;
    }
    skinning.records.push_back(GfxDeviceInternal::SkinRecord{&skin, target, mapping});
    // The job runs on a worker from now on (at once here without a group or workers).
    GfxDeviceInternal::SkinRecord& record = skinning.records.back();
    JobScheduler* scheduler = GetJobScheduler();
    if (skinning.group < 0 || !scheduler ||
        !scheduler->EnqueueJob(skinning.group, &SkinRecordJob, &record, nullptr))
        SkinRecordJob(&record);
    return true;
}

// Ends the batch in a fixed order: wait for the jobs, unmap the targets, release the infos.
// Workers write into the mapped memory and read the infos, so neither may go before the wait is
// over.
void GfxDevice::EndSkinning()
{
    GfxDeviceInternal::SkinningBatchState& skinning = m_Batching->skinning;
    if (skinning.group >= 0)
        if (JobScheduler* scheduler = GetJobScheduler())
            scheduler->CompleteGroup(skinning.group);
    skinning.group = -1;
    for (GfxDeviceInternal::SkinRecord& record : skinning.records)
    {
        record.target->UnmapVertexStream(0);
        record.info->Release();
    }
    // An empty list is also what BeginSkinning checks to tell that no batch is open.
    skinning.records.clear();
    skinning.capacity = 0;
}
