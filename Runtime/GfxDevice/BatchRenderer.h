#pragma once

// Collects consecutive renderers of one pass and hands them to the batch paths: consecutive items
// with the same channel bindings and renderer type are drawn together; an item that cannot be
// batched is drawn at once, after everything queued before it, so draw order holds. One per
// render-loop pass; main thread only.

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

class GfxDevice;
class VertexChannelBindings;
struct BatchInstance;

enum BatchRendererType : uint8_t
{
    kBatchRendererNone = 0,
    kBatchRendererMesh = 1,
    kBatchRendererSprite = 4,
    kBatchRendererParticles = 8,
};

// The drawing interface a renderer offers to batching.
class IBatchRenderable
{
  public:
    virtual ~IBatchRenderable() = default;
    virtual uint8_t GetBatchRendererType() const = 0;
    // Particle renderers: their render mode (mode 4 is never batched).
    virtual int GetParticleRenderMode() const { return 0; }
    // Draws one subset with the current device state.
    virtual void Render(int subsetIndex, const VertexChannelBindings& channels) = 0;
    // Draws several items of this renderer's type together (the meshes', sprites' or particle
    // systems' batched path, on the device's static or dynamic batching).
    virtual void RenderBatch(const BatchInstance* items, size_t count,
                             const VertexChannelBindings& channels) = 0;
};

struct BatchInstance
{
    Matrix4x4f xform;
    IBatchRenderable* renderer;
    int subsetIndex;
    int transformType;
};
static_assert(sizeof(BatchInstance) == 80);

class BatchRenderer
{
  public:
    // A batch made and dropped within one pass keeps its items in temporary memory; one kept
    // across frames names a heap label.
    explicit BatchRenderer(GfxDevice& device, MemoryLabel label = MemoryLabel::TempAlloc);
    ~BatchRenderer();
    BatchRenderer(const BatchRenderer&) = delete;
    BatchRenderer& operator=(const BatchRenderer&) = delete;

    // channels is the pass's bindings and must stay valid until the next Flush.
    void Add(IBatchRenderable& renderer, int subsetIndex, const VertexChannelBindings* channels,
             const Matrix4x4f& xform, int transformType);
    void Flush();

    size_t GetQueuedCount() const { return m_Items.size(); }

  private:
    bool IsBatchable(const IBatchRenderable& renderer) const;
    void DrawSingle(const BatchInstance& item, const VertexChannelBindings& channels);

    GfxDevice& m_Device;
    dynamic_array<BatchInstance> m_Items;
    const VertexChannelBindings* m_Channels = nullptr;
    uint8_t m_RendererType = kBatchRendererNone;
};
