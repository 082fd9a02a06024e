#pragma once

// What the dynamic batches of last frame wrote, batch by batch in the order the frame drew them:
// each batch's vertices and indices as the streaming buffer takes them, with the key of every
// object in it. A batch whose objects all come back unchanged is drawn from the kept bytes as
// they are; in one that changed, each unchanged object is copied and only the others are
// transformed. Objects whose vertex data carries no content version are never reused, and the
// bytes kept are bounded (a batch that would pass the bound is not kept).

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GfxDevice/VertexBufferTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace GfxDeviceInternal
{
// Everything one object's batch output depends on, compared by its bytes (so -0 and 0 in a matrix
// differ, and a NaN equals itself). No padding: every byte is a field.
struct DynamicBatchKey
{
    Matrix4x4f matrix;
    VertexBufferData vertices;
    const uint16_t* indices;
    uint32_t firstIndexByte;
    uint32_t indexCount;
    uint32_t firstVertex;
    uint32_t vertexCount;
    uint32_t channelMask;
    uint32_t batchVertex; // where the object starts in the batch: its index shift
    int32_t topology;
    uint32_t unused;
};
static_assert(sizeof(DynamicBatchKey) == 200);

class DynamicBatchMemo
{
  public:
    // Beyond this many bytes a batch is not kept. A small batched mesh keeps about 2 KB (its key,
    // vertices and indices, last frame's and this one's), so this holds some 8,000 of them.
    static constexpr size_t kMaxKeptBytes = 16u << 20;

    struct Object
    {
        DynamicBatchKey key;
        uint32_t firstIndex; // of its own indices, after a strip's join
        bool reusable;       // false without a content version (and for sprites)
    };
    // Last frame's batch (drawn from while nothing changed) and the one being built this frame.
    struct Batch
    {
        uint32_t channelMask = 0;
        int32_t topology = -1;
        std::vector<Object> objects;
        dynamic_array<uint8_t> vertices{MemoryLabel::DynamicGeometry};
        dynamic_array<uint16_t> indices{MemoryLabel::DynamicGeometry};
        std::vector<Object> nextObjects;
        dynamic_array<uint8_t> nextVertices{MemoryLabel::DynamicGeometry};
        dynamic_array<uint16_t> nextIndices{MemoryLabel::DynamicGeometry};
        bool overflowed = false; // the objects passed the bound: none is reused next frame
        size_t countedBytes = 0;
    };

    // A new frame matches its batches from the first again; those last frame did not reach go.
    void BeginFrame();
    // The frame's next batch, its building room sized for the batch; null when it is not kept
    // (then it goes through the streaming buffer as before).
    Batch* BeginBatch(uint32_t channelMask, int topology, size_t vertexBytes, uint32_t indexCount);
    // Records an object of a batch being built, unless that would pass the bound (then the batch
    // keeps none of its objects).
    void AddObject(Batch& batch, const Object& object);
    // After a batch that was built anew: the new output becomes the kept one.
    void KeepBuilt(Batch& batch);
    // After a batch drawn from the kept output: keeps its first objectCount objects.
    void KeepDrawn(Batch& batch, size_t objectCount);
    size_t GetKeptBytes() const { return m_KeptBytes + m_Batches.capacity() * sizeof(Batch); }

  private:
    static size_t BytesOf(const Batch& batch);
    void Recount(Batch& batch);

    std::vector<Batch> m_Batches;
    size_t m_NextBatch = 0;
    size_t m_KeptBytes = 0; // the batches' buffers
};
} // namespace GfxDeviceInternal
