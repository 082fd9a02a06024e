/*
 * Keeps the output of one frame's dynamic batches so the next frame can draw or copy from it.
 * BeginFrame drops the slots the last frame did not reach and starts at slot 0 again; BeginBatch
 * then hands out slots in call order, so a batch meets the kept one at the same position. A batch
 * is filled through AddObject and ends in KeepBuilt, or in KeepDrawn when the kept output was
 * drawn. Recount keeps m_KeptBytes, which the bound is tested against, in step with the buffers.
 */
#include "Runtime/GfxDevice/Internal/DynamicBatchMemo.h"

#include <utility>

namespace GfxDeviceInternal
{
size_t DynamicBatchMemo::BytesOf(const Batch& batch)
{
    return (batch.objects.capacity() + batch.nextObjects.capacity()) * sizeof(Object) +
           batch.vertices.capacity() + batch.nextVertices.capacity() +
           (batch.indices.capacity() + batch.nextIndices.capacity()) * sizeof(uint16_t);
}

void DynamicBatchMemo::Recount(Batch& batch)
{
    // The old share is taken out as the new one goes in, so recounting a batch again does not
    // count it twice.
    const size_t bytes = BytesOf(batch);
    m_KeptBytes = m_KeptBytes - batch.countedBytes + bytes;
    batch.countedBytes = bytes;
}

namespace
{
// Room far beyond what is asked goes back, so a scene that shrank does not hold its peak.
template <class Array> void FitRoom(Array& array, size_t size)
{
    // With room for 4096, asking for 1000 frees the buffer first (1000 < 1024), while asking for
    // 1024 keeps it.
    if (size < array.capacity() / 4)
        array.clear_dealloc();
    array.resize_uninitialized(size);
}
} // namespace

void DynamicBatchMemo::BeginFrame()
{
    if (m_NextBatch < m_Batches.size())
    {
        for (size_t i = m_NextBatch; i < m_Batches.size(); ++i)
            m_KeptBytes -= m_Batches[i].countedBytes;
        m_Batches.erase(m_Batches.begin() + (std::ptrdiff_t)m_NextBatch, m_Batches.end());
        // A scene that shrank for good gives the room back.
        if (m_Batches.size() < m_Batches.capacity() / 4)
            m_Batches.shrink_to_fit();
    }
    m_NextBatch = 0;
}

// The returned pointer lasts until the next call, because emplace_back may move m_Batches.
DynamicBatchMemo::Batch* DynamicBatchMemo::BeginBatch(uint32_t channelMask, int topology, size_t vertexBytes,
                                                      uint32_t indexCount)
{
    const size_t index = m_NextBatch;
    if (index == m_Batches.size())
    {
        // Only a full vector is tested, as only then does adding a slot allocate; the estimate is
        // a doubling plus 16 slots.
        if (m_Batches.size() == m_Batches.capacity() &&
            GetKeptBytes() + m_Batches.size() * sizeof(Batch) + 16 * sizeof(Batch) > kMaxKeptBytes)
            return nullptr;
        m_Batches.emplace_back();
    }
    ++m_NextBatch;
    Batch& batch = m_Batches[index];
    if (batch.channelMask != channelMask || batch.topology != topology)
    {
        batch.objects.clear();
        batch.channelMask = channelMask;
        batch.topology = topology;
    }
    // Room for this frame's output beside last frame's.
    const size_t needed = vertexBytes + (size_t)indexCount * sizeof(uint16_t);
    const size_t held = batch.nextVertices.capacity() + batch.nextIndices.capacity() * sizeof(uint16_t);
    if (needed > held && GetKeptBytes() - held + needed > kMaxKeptBytes)
    {
        // Not kept: its room goes back, and nothing of it is matched next frame.
        Batch empty;
        empty.channelMask = channelMask;
        empty.topology = topology;
        // The old share goes along so that Recount subtracts it; with 0 here the freed bytes would
        // stay in the total.
        empty.countedBytes = batch.countedBytes;
        std::swap(batch, empty);
        Recount(batch);
        return nullptr;
    }
    FitRoom(batch.nextVertices, vertexBytes);
    FitRoom(batch.nextIndices, indexCount);
    batch.nextObjects.clear();
    if (batch.objects.size() < batch.nextObjects.capacity() / 4)
        batch.nextObjects.shrink_to_fit();
    batch.overflowed = false;
    Recount(batch);
    return &batch;
}

void DynamicBatchMemo::AddObject(Batch& batch, const Object& object)
{
    if (batch.overflowed)
        return;
    if (batch.nextObjects.size() == batch.nextObjects.capacity())
    {
        const size_t grown = batch.nextObjects.empty() ? 8 : batch.nextObjects.capacity() * 2;
        if (GetKeptBytes() + (grown - batch.nextObjects.capacity()) * sizeof(Object) > kMaxKeptBytes)
        {
            batch.overflowed = true;
            std::vector<Object>().swap(batch.nextObjects);
            Recount(batch);
            return;
        }
        batch.nextObjects.reserve(grown);
        Recount(batch);
    }
    batch.nextObjects.push_back(object);
}

void DynamicBatchMemo::KeepBuilt(Batch& batch)
{
    std::swap(batch.objects, batch.nextObjects);
    std::swap(batch.vertices, batch.nextVertices);
    std::swap(batch.indices, batch.nextIndices);
    if (batch.overflowed)
        batch.objects.clear();
    batch.nextObjects.clear();
    Recount(batch);
}

void DynamicBatchMemo::KeepDrawn(Batch& batch, size_t objectCount)
{
    // Objects past the ones drawn this frame are cut, so the next frame cannot match them.
    if (objectCount < batch.objects.size())
        batch.objects.resize(objectCount);
}
} // namespace GfxDeviceInternal
