#pragma once

// What the render loops share: one camera's RenderLoopState (owned by the camera, reused every
// frame, its lists keeping their storage), the queue entries built from its culling output (an
// opaque list up to queue 2500 and a transparent one), the per-draw scale and LOD fade, the walk
// over the render manager's renderables, image filters and replacement-shader draws. The dispatch
// to a path's loop is RenderLoopDispatch.h, above the loops.

#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderLoopSettings.h"
#include "Runtime/Camera/RenderLoopSortMemo.h"
#include "Runtime/Camera/RenderQueueEntry.h"
#include "Runtime/Camera/RenderQueueSort.h"
#include "Runtime/Camera/ReplacementSubShader.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>
#include <map>
#include <string>

class BatchRenderer;
class Camera;
class GfxDevice;
class Material;
class Renderable;
class RenderTexture;
class Shader;
struct CullingOutput;
struct VisibleNode;

// Per entry of the list being drawn (entry k, record k).
struct ForwardObjectRecord
{
    float invScale = 1.0f;
    float fade = 0.999f;
    // Byte offset of the object's lights in the loop's light buffer (a forward lights block, or
    // a vertex-lit light list).
    size_t lightsOffset = 0;
    // -1: the entry is not drawn.
    int subShader = -1;
    bool usesVertexLitSubShader = false;
    bool lightmapped = false;
};

struct RenderLoopState
{
    explicit RenderLoopState(Camera* owner);
    RenderLoopState(const RenderLoopState&) = delete;
    RenderLoopState& operator=(const RenderLoopState&) = delete;

    Camera* camera;
    const CullingOutput* output = nullptr;
    Matrix4x4f worldToCamera;
    float renderRect[4] = {};
    Vector3f cameraPosition;
    bool sortByViewDepth = false;
    bool skipRenderables = false;
    bool replacement = false;
    int queueStart = 0;
    int queueEnd = kRenderQueueTransparentFirst;
    dynamic_array<RenderQueueEntry> lists[2];
    // Opaque entries the light pre-pass loop hands back to the forward loop.
    dynamic_array<RenderQueueEntry> handBack;
    // The loops' working arrays, kept between runs so a steady frame allocates nothing.
    dynamic_array<ForwardObjectRecord> records;
    dynamic_array<uint8_t> lightBuffer;
    dynamic_array<RenderLoopItem> items;
    // The last sorted opaque (0) and transparent (1) items.
    RenderLoopSortMemo sortMemos[2];
    // Counts pass set-ups and unbatched draws across the frame's runs (traces name batches by it).
    int batchCounter = 0;
    ImageFilters imageFilters;
    // Pool textures a run keeps until the camera is done with them.
    static constexpr int kMaxTemporaryTextures = 8;
    RenderTexture* temporaryTextures[kMaxTemporaryTextures] = {};
    int temporaryTextureCount = 0;

    // The loops' batch, made for the current device on first use and kept.
    BatchRenderer& GetBatch(GfxDevice& device);
    ~RenderLoopState();

  private:
    BatchRenderer* m_Batch = nullptr;
    GfxDevice* m_BatchDevice = nullptr;
};

RenderLoopState* CreateRenderLoopState(Camera& camera);
void DestroyRenderLoopState(RenderLoopState* state);

void PrepareRenderLoopState(RenderLoopState& state, bool skipRenderables, bool replacement);
// Fills the two lists from the output (step 3 of the dispatch).
void BuildRenderQueueEntries(RenderLoopState& state, const CullingOutput& output);

ImageFilters& GetRenderLoopImageFilters(RenderLoopState& state);
// One image-filter stage into target (null: the back buffer): the opaque stage between opaque and
// transparent geometry, or the final one after the camera's frame. A frame drawn straight into
// the back buffer is grabbed into the filters' texture first.
void RunCameraImageFilters(RenderLoopState& state, RenderTexture* target, bool opaqueOnly);
// Kept until ReleaseRenderLoopTextures; more than the list holds are released at once.
void AddRenderLoopTexture(RenderLoopState& state, RenderTexture* texture);
void ReleaseRenderLoopTextures(RenderLoopState& state);
// Every material of every visible node with the replacement shader's sub-shader for its tag
// (empty: sub-shader 0), sorted by layer, order, sub-shader and distance; never batched.
void DrawNodesWithReplacement(const CullingOutput& output, Shader& replacement, const std::string& tag);
// The same for the entries of a render-queue list, each with its own material slot.
void DrawQueueWithReplacement(const dynamic_array<RenderQueueEntry>& list, Shader& replacement,
                              const std::string& tag);
// The light pre-pass path's additions to the camera's depth textures: the entries of a list drawn
// into the depth texture (transparent lists only, when the camera asks for depth) and into the
// depth-normals texture (when it asks for depth and normals), each with its hidden replacement
// shader and "RenderType"; the camera's target is made current again after each. Nothing without
// a depth texture or entries.
void DrawQueueDepthTextures(Camera& camera, RenderTexture* depth, RenderTexture* depthNormals,
                            const dynamic_array<RenderQueueEntry>& list, bool depthFromPrePass, bool opaque,
                            bool target);
// Inverse scale, and the "ENABLE_LOD_FADE" keyword on unless the fade is exactly 0.999.
// Linear colour space, and the camera draws into the back buffer or an sRGB texture.
bool IsRenderLoopSRGBWrite(const RenderLoopState& state, bool linear);
void SetPerDrawScaleAndFade(GfxDevice& device, float fade, float inverseScale);

// A loop's position among the render manager's renderables of its queue range: before an item
// of a higher queue, the batch is flushed and the renderables up to that queue are drawn once.
class RenderablesWalk
{
  public:
    RenderablesWalk(const RenderLoopState& state, BatchRenderer& batch);
    void Advance(int queue);
    void Finish();

  private:
    void CallUpTo(int queue);

    const RenderLoopState& m_State;
    BatchRenderer& m_Batch;
    int m_Position;
    std::multimap<int, Renderable*>::const_iterator m_Next;
};
