/*
 * Holds the steps that a camera's render loops share. PrepareRenderLoopState copies the camera's
 * view into the state and empties the two queue lists; BuildRenderQueueEntries then turns culled
 * nodes into entries, one per drawn material slot, using that matrix and sort mode, so it has to
 * run second. Entries point back into the culling output, which must outlive them. RenderablesWalk
 * fits callbacks between batched draws in queue order, while the replacement functions sort and
 * draw nodes or entries with another shader, also for the depth textures. Image filters and pooled
 * temporary textures hang on the same state.
 */
#include "Runtime/Camera/RenderLoop.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/RenderLoopSettings.h"
#include "Runtime/Camera/RenderLoopTrace.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempBufferPool.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// The static local looks the name up on the first call only, so per-draw callers don't pay for a
// string search.
int GetLODFadeKeyword()
{
    static const int keyword = ShaderKeywordFromName("ENABLE_LOD_FADE");
    return keyword;
}

// Tests the exponent bits: all ones means infinity or NaN, whatever the sign. 1/0 gives 0x7F800000
// and is refused; 0, negative and denormal values pass. Working on bits also holds where relaxed
// float maths would drop a NaN comparison.
bool IsFiniteScale(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return (bits & 0x7F800000u) != 0x7F800000u;
}

// Feeds the culling output's replacement settings to the general overload. It dereferences
// replacementShader, so callers check that for null first; a result of -1 means the material isn't
// drawn.
int ChooseReplacementSubShader(const CullingOutput& output, Shader& materialShader)
{
    return ChooseReplacementSubShader(*output.replacementShader, output.replacementTagGiven,
                                      output.replacementTag, materialShader);
}

// One material slot to be drawn with the replacement shader. The node is borrowed from the
// caller's list and must stay in place until DrawReplacementDraws returns.
struct ReplacementDraw
{
    float distance;
    int subShader;
    Material* material;
    const VisibleNode* node;
    int materialIndex;
    uint32_t sortingKey;
};

// Orders by layer, then order in layer, then sub-shader, then greater distance first. Distances
// are negated, so nearer objects come first: -2 sorts ahead of -10. The comparison must stay
// strict, as std::sort requires; draws equal in all four may come out in either order.
bool ReplacementDrawLess(const ReplacementDraw& a, const ReplacementDraw& b)
{
    // The low half of the key is a signed layer: 0xFFFF reads as -1 and sorts before layer 0.
    // Without the cast it would be 65535 and sort last.
    const int16_t layerA = static_cast<int16_t>(a.sortingKey & 0xFFFFu);
    const int16_t layerB = static_cast<int16_t>(b.sortingKey & 0xFFFFu);
    if (layerA != layerB)
        return layerA < layerB;
    const int16_t orderA = static_cast<int16_t>(a.sortingKey >> 16);
    const int16_t orderB = static_cast<int16_t>(b.sortingKey >> 16);
    if (orderA != orderB)
        return orderA < orderB;
    if (a.subShader != b.subShader)
        return a.subShader < b.subShader;
    return a.distance > b.distance;
}

// A sub-shader's own queue wins when it is 0 or more; a negative one falls back to the shader's
// queue, and a shader without a parsed form gets 2000.
int ReplacementQueue(Shader& replacement, int subShader)
{
    const Shadeline::ParsedShader* parsed = replacement.GetParsedForm();
    if (parsed == nullptr)
        return 2000;
    const int own = parsed->GetSubShaderRenderQueue(subShader);
    return own >= 0 ? own : parsed->GetRenderQueue();
}
} // namespace

RenderLoopState::RenderLoopState(Camera* owner) : camera(owner)
{
    worldToCamera.SetIdentity();
    lists[0] = dynamic_array<RenderQueueEntry>(MemoryLabel::DynamicArray);
    lists[1] = dynamic_array<RenderQueueEntry>(MemoryLabel::DynamicArray);
    handBack = dynamic_array<RenderQueueEntry>(MemoryLabel::DynamicArray);
}

// The state owns its batch renderer; deleting null is fine when GetBatch was never called.
RenderLoopState::~RenderLoopState()
{
    delete m_Batch;
}

// Creates the batch renderer on first use and replaces it when the device differs. A reference
// from an earlier call dangles after such a change, so fetch it again rather than keep it.
BatchRenderer& RenderLoopState::GetBatch(GfxDevice& device)
{
    if (m_Batch == nullptr || m_BatchDevice != &device)
    {
        delete m_Batch;
        m_Batch = new BatchRenderer(device, MemoryLabel::Renderer);
        m_BatchDevice = &device;
    }
    return *m_Batch;
}

RenderLoopState* CreateRenderLoopState(Camera& camera)
{
    return new RenderLoopState(&camera);
}

// Counterpart of CreateRenderLoopState, which allocates with new; deleting null does nothing.
void DestroyRenderLoopState(RenderLoopState* state)
{
    delete state;
}

// Must run before BuildRenderQueueEntries, which appends to the lists and reads the matrix,
// position and sort mode stored here.
void PrepareRenderLoopState(RenderLoopState& state, bool skipRenderables, bool replacement)
{
    Camera& camera = *state.camera;
    state.worldToCamera = camera.GetWorldToCameraMatrix();
    const Rectf rect = camera.GetRenderRectangle();
    state.renderRect[0] = rect.x;
    state.renderRect[1] = rect.y;
    state.renderRect[2] = rect.width;
    state.renderRect[3] = rect.height;
    state.cameraPosition = camera.GetPosition();
    const int sortMode = camera.GetTransparencySortMode();
    // Mode 2 sorts by view depth for every camera and mode 0 only for orthographic ones; anything
    // else sorts by squared distance from the camera.
    state.sortByViewDepth = sortMode == 2 || (sortMode == 0 && camera.GetOrthographic());
    state.skipRenderables = skipRenderables;
    state.replacement = replacement;
    // The range is half open: renderables from queueStart up to but not including queueEnd are
    // called by RenderablesWalk.
    state.queueStart = 0;
    state.queueEnd = kRenderQueueTransparentFirst;
    state.lists[0].clear();
    state.lists[1].clear();
}

// Appends one entry per material slot that has a shader and, with a replacement shader, a matching
// sub-shader. Each queue value picks the list; no sorting happens here.
void BuildRenderQueueEntries(RenderLoopState& state, const CullingOutput& output)
{
    const Matrix4x4f& view = state.worldToCamera;
    // Neighbouring slots mostly share a material or at least its shader: the last look-ups are
    // kept for the next slot with the same instance IDs (nothing is loaded or destroyed while the
    // list is built).
    int lastMaterialID = 0;
    Material* lastMaterial = nullptr;
    int lastShaderID = 0;
    Shader* lastShader = nullptr;
    int lastShaderQueue = 2000;
    for (const VisibleNode& node : output.visibleObjects)
    {
        BaseRenderer* renderer = node.renderer;
        // An infinite or NaN inverse scale drops the whole object before any of its slots is
        // looked at.
        if (renderer == nullptr || !IsFiniteScale(node.transformInfo.invScale))
            continue;
        const Vector3f center = node.transformInfo.worldAABB.m_Center;
        // Only the third row of the view matrix is needed for the centre's view-space z. It is
        // negative in front of the camera, which is why viewDepth stores it negated.
        const float viewZ = view.Get(2, 0) * center.x + view.Get(2, 1) * center.y +
                            view.Get(2, 2) * center.z + view.Get(2, 3);
        const float fudge = renderer->GetSortingFudge();
        // Both modes give greater values to nearer objects. At 5 units the squared form gives -25;
        // a fudge of 3 makes it -28, so the object sorts as if it were farther away.
        const float distance =
            (state.sortByViewDepth ? viewZ : -SqrMagnitude(center - state.cameraPosition)) - fudge;
        const int materialCount = renderer->GetMaterialCount();
        const int staticBatch = renderer->GetStaticBatchIndex();
        for (int i = 0; i < materialCount; ++i)
        {
            const int materialID = renderer->GetMaterialInstanceID(i);
            // The null test matters for the first slot: an instance ID of 0 would otherwise match
            // the initial lastMaterialID and leave the material null.
            if (lastMaterial == nullptr || materialID != lastMaterialID)
            {
                Material* material = PPtr<Material>(materialID);
                // The default material is kept under the ID that failed to resolve, so a run of
                // such slots does the look-up once.
                if (material == nullptr)
                    material = Material::GetDefaultMaterial();
                lastMaterialID = materialID;
                lastMaterial = material;
                // The material's own shader (the error shader when it has none, never kept).
                const int shaderID = material->GetShaderReference().GetInstanceID();
                if (lastShader == nullptr || shaderID != lastShaderID)
                {
                    Shader* own = material->GetShaderReference().Dereference();
                    // Storing 0 instead of the unresolved ID means a later material with that same
                    // non-zero ID dereferences its shader again rather than taking the fallback as
                    // a match.
                    lastShaderID = own != nullptr ? shaderID : 0;
                    lastShader = own != nullptr ? own : material->GetShader();
                    const Shadeline::ParsedShader* form = lastShader ? lastShader->GetParsedForm() : nullptr;
                    lastShaderQueue = form ? form->GetRenderQueue() : 2000;
                }
            }
            Material* material = lastMaterial;
            Shader* shader = lastShader;
            if (shader == nullptr)
                continue;
            int subShader = -1;
            if (output.replacementShader != nullptr)
            {
                subShader = ChooseReplacementSubShader(output, *shader);
                // No sub-shader of the replacement fits this material, so the slot is left out
                // while the object's other slots are still tried.
                if (subShader == -1)
                    continue;
            }
            // A material's custom queue of 0 or more overrides every shader queue. With -1, the
            // replacement's queue decides if there is one, else the queue of the material's
            // shader.
            int queue = material->GetCustomRenderQueue();
            if (queue < 0)
                queue = output.replacementShader != nullptr
                            ? ReplacementQueue(*output.replacementShader, subShader)
                            : lastShaderQueue;
            // Written in place: a copy built on the stack first costs a stall on its own stores.
            RenderQueueEntry& entry =
                state.lists[queue > kRenderQueueOpaqueLast ? 1 : 0].push_back_uninitialized();
            // The new entry's memory is uninitialized, so every field has to be written below; a
            // field added to RenderQueueEntry needs its own line here.
            entry.material = material;
            entry.queue = static_cast<int16_t>(queue);
            entry.subsetIndex = static_cast<uint16_t>(renderer->GetSubsetIndex(i));
            entry.replacementSubShader = static_cast<int16_t>(subShader);
            entry.materialIndex = static_cast<uint16_t>(i);
            // Keeps the low 8 bits, so an index of -1 is stored as 255 rather than 65535.
            entry.lightmapIndex = static_cast<uint16_t>(renderer->GetLightmapIndexInt() & 0xFF);
            entry.staticBatchIndex = staticBatch;
            entry.distance = distance;
            entry.viewDepth = -viewZ;
            // Points into output.visibleObjects: resizing or freeing that list leaves the entries
            // dangling.
            entry.node = &node;
            // Under replacement the entry carries the replacement shader, and shaderInstanceID
            // below is taken from this field, so this assignment has to come first.
            entry.shader = output.replacementShader != nullptr ? output.replacementShader : shader;
            entry.sortingKey = renderer->GetSortKey();
            entry.materialInstanceID = material->GetInstanceID();
            entry.shaderInstanceID = entry.shader->GetInstanceID();
        }
    }
}

// Adds a queue's objects to textures that already exist. Each part draws only if the camera asks
// for that texture, then calls SetupRender to put the camera's target back. A null depth texture
// also skips the depth-normals part; opaque skips the depth part only.
void DrawQueueDepthTextures(Camera& camera, RenderTexture* depth, RenderTexture* depthNormals,
                            const dynamic_array<RenderQueueEntry>& list, bool depthFromPrePass, bool opaque,
                            bool target)
{
    if (depth == nullptr || list.empty())
        return;
    // The target the camera draws into afterwards: its own, or the opaque image filters' one.
    const int restoreFlags =
        target ? kRenderFlagSetRenderTarget : kRenderFlagSetRenderTarget | kRenderFlagOpaqueFilterTarget;
    RenderTexture* cameraTarget = camera.GetCurrentTargetTexture();
    const int mode = camera.GetDepthTextureMode();
    // Opaque objects the forward loop drew are in the depth already (drawn there by the pre-pass).
    if (GetDeviceCapabilities().hasDepthTextures && !opaque && (mode & kDepthTextureDepth) != 0)
        if (Shader* shader = Camera::GetDepthTextureShader())
        {
            // The depth texture is bound by itself when it came from the pre-pass or the camera
            // draws to the back buffer. Otherwise its colour surface is paired with the camera
            // target's depth surface, so the additions are tested against what the camera has
            // drawn.
            if (depthFromPrePass || cameraTarget == nullptr)
                RenderTexture::SetActive(depth);
            else
            {
                RenderSurfaceHandle color = depth->GetColorSurface();
                RenderTexture::SetActive(1, &color, cameraTarget->GetDepthSurface(), depth, 0, -1, 0);
            }
            if (IsRenderLoopTracing())
                TraceRenderLoopLine(std::string("depth texture additions shader=") + shader->GetName() +
                                    " entries=" + std::to_string(list.size()));
            DrawQueueWithReplacement(list, *shader, "RenderType");
            camera.SetupRender(restoreFlags);
        }
    if (depthNormals != nullptr && (mode & kDepthTextureDepthNormals) != 0)
        if (Shader* shader = Camera::GetDepthNormalsTextureShader())
        {
            RenderSurfaceHandle color = depthNormals->GetColorSurface();
            // Uses the camera target's depth surface when there is one; with the back buffer as
            // target, the texture's own depth surface stands in.
            RenderTexture::SetActive(1, &color,
                                     cameraTarget != nullptr ? cameraTarget->GetDepthSurface()
                                                             : depthNormals->GetDepthSurface(),
                                     depthNormals, 0, -1, 0);
            if (IsRenderLoopTracing())
                TraceRenderLoopLine(std::string("depth-normals additions shader=") + shader->GetName() +
                                    " entries=" + std::to_string(list.size()));
            DrawQueueWithReplacement(list, *shader, "RenderType");
            camera.SetupRender(restoreFlags);
        }
}

// Needs linear rendering; the back buffer (null target) then counts as sRGB, while a texture
// decides by its own flag.
bool IsRenderLoopSRGBWrite(const RenderLoopState& state, bool linear)
{
    const RenderTexture* target = state.camera->GetCurrentTargetTexture();
    return linear && (target == nullptr || target->GetSRGBReadWrite());
}

// Sets the per-draw values and the matching keyword together, so a draw can't inherit the fade
// keyword of the one before.
void SetPerDrawScaleAndFade(GfxDevice& device, float fade, float inverseScale)
{
    device.SetInverseScale(inverseScale);
    device.SetPerDrawFade(fade);
    ShaderKeywordSet& keywords = GetActiveShaderKeywords();
    // The comparison is exact: only the literal 0.999f turns the keyword off. Passing 1.0f turns
    // it on.
    if (fade != 0.999f)
        keywords.Enable(GetLODFadeKeyword());
    else
        keywords.Disable(GetLODFadeKeyword());
}

// Starts at the first renderable whose queue is not below queueStart. The walk keeps an iterator
// into the manager's multimap, so the element it stands on must not be erased during the walk.
RenderablesWalk::RenderablesWalk(const RenderLoopState& state, BatchRenderer& batch)
    : m_State(state), m_Batch(batch), m_Position(state.queueStart),
      m_Next(GetRenderManager().GetRenderables().lower_bound(state.queueStart))
{
}

// Calls renderables up to and including the given queue, but none at queueEnd or beyond. The
// iterator only moves forward, so each runs at most once; skipped ones are passed over, not left
// for later.
void RenderablesWalk::CallUpTo(int queue)
{
    const std::multimap<int, Renderable*>& renderables = GetRenderManager().GetRenderables();
    while (m_Next != renderables.end() && m_Next->first <= queue && m_Next->first < m_State.queueEnd)
    {
        if (!m_State.skipRenderables && m_State.output != nullptr)
            m_Next->second->RenderRenderable(*m_State.output);
        ++m_Next;
    }
}

// Does nothing unless the queue rises, so entries sharing a queue don't break the batch. With
// queueStart 0, Advance(0) returns at once and a renderable at queue 0 waits for the next higher
// queue or for Finish.
void RenderablesWalk::Advance(int queue)
{
    if (queue <= m_Position)
        return;
    // Draws already batched must reach the device before the renderables issue theirs, or the
    // queue order is lost.
    m_Batch.Flush();
    CallUpTo(queue);
    m_Position = queue;
}

// Needed after the last entry: it flushes the final batch and calls the renderables that no
// entry's queue reached. queueEnd - 1 is the last queue inside the half-open range.
void RenderablesWalk::Finish()
{
    m_Batch.Flush();
    CallUpTo(m_State.queueEnd - 1);
}

ImageFilters& GetRenderLoopImageFilters(RenderLoopState& state)
{
    return state.imageFilters;
}

// Runs the opaque or the final filter stage. When the camera draws straight to the back buffer and
// has filters of either kind, the picture is first copied into a texture for them to read.
void RunCameraImageFilters(RenderLoopState& state, RenderTexture* target, bool opaqueOnly)
{
    Camera& camera = *state.camera;
    ImageFilters& filters = state.imageFilters;
    const bool force = camera.NeedsIntermediateTexture();
    const bool hasFilters = !filters.GetOpaqueFilters().empty() || !filters.GetFinalFilters().empty();
    const bool direct = hasFilters && camera.RendersDirectlyToBackBuffer(force);
    if (direct)
    {
        // The picture so far is in the back buffer: the filters read it from their texture.
        RenderTexture* texture =
            opaqueOnly ? filters.GetFirstTarget() : filters.GetSourceTexture(force, true);
        if (texture != nullptr)
        {
            const Rectf rect = camera.GetPixelRect(false);
            // Adding 0.5 before floor rounds to the nearest pixel, also below zero: -0.75 becomes
            // -1, where a plain cast would give 0. The size is rounded too, then limited to the
            // texture so the copy can't run over its edge.
            const int x = static_cast<int>(std::floor(rect.x + 0.5f));
            const int y = static_cast<int>(std::floor(rect.y + 0.5f));
            const int width = std::min(static_cast<int>(rect.width + 0.5f), texture->GetWidth());
            const int height = std::min(static_cast<int>(rect.height + 0.5f), texture->GetHeight());
            texture->GrabPixels(x, y, width, height);
            Texture::CorrectVerticalTexelSize(texture, true);
        }
    }
    if (IsRenderLoopTracing() && (opaqueOnly ? !filters.GetOpaqueFilters().empty() : hasFilters || force))
        TraceRenderLoopLine(std::string("image filters stage=") + (opaqueOnly ? "opaque" : "final") +
                            " count=" +
                            std::to_string(opaqueOnly ? filters.GetOpaqueFilters().size()
                                                      : filters.GetFinalFilters().size()) +
                            " target=" + (target != nullptr ? "texture" : "back buffer"));
    filters.DoRender(target, force, opaqueOnly, direct, camera.GetUsingHDR());
    // After the opaque stage the camera's target becomes the filters' source texture, so what is
    // drawn next goes there. A camera on the back buffer keeps its target.
    if (opaqueOnly && !camera.RendersDirectlyToBackBuffer(force))
        camera.SetCurrentTargetTexture(filters.GetSourceTexture(force, false));
}

// Hands the texture to the state, which returns it to the pool in ReleaseRenderLoopTextures. Null
// is ignored.
void AddRenderLoopTexture(RenderLoopState& state, RenderTexture* texture)
{
    if (texture == nullptr)
        return;
    if (state.temporaryTextureCount < RenderLoopState::kMaxTemporaryTextures)
    {
        state.temporaryTextures[state.temporaryTextureCount++] = texture;
        return;
    }
    // A full list would write past its end: the texture goes back to the pool now.
    if (TempBufferPool* pool = GetTempBufferPool())
        pool->ReleaseTempBuffer(texture);
}

// Returns every held texture and resets the count, so a second call does nothing. Without a pool
// the pointers are just dropped.
void ReleaseRenderLoopTextures(RenderLoopState& state)
{
    TempBufferPool* pool = GetTempBufferPool();
    for (int i = 0; i < state.temporaryTextureCount; ++i)
    {
        if (pool != nullptr)
            pool->ReleaseTempBuffer(state.temporaryTextures[i]);
        state.temporaryTextures[i] = nullptr;
    }
    state.temporaryTextureCount = 0;
}

namespace
{
// Takes the manager's current camera, not a loop state's; without one the view is the identity and
// world z serves as view z.
Matrix4x4f GetReplacementViewMatrix()
{
    Matrix4x4f view;
    view.SetIdentity();
    if (Camera* camera = GetRenderManager().GetCurrentCamera())
        view = camera->GetWorldToCameraMatrix();
    return view;
}

// Resolves one slot and queues it. A null material becomes the default one; a slot without a
// shader or a fitting sub-shader adds nothing, so the list holds only sub-shader indices of 0 or
// more.
void AddReplacementDraw(std::vector<ReplacementDraw>& draws, Material* material, Shader& replacement,
                        bool tagGiven, int tagID, const VisibleNode& node, int materialIndex,
                        uint32_t sortingKey, float distance)
{
    if (material == nullptr)
        material = Material::GetDefaultMaterial();
    Shader* shader = material != nullptr ? material->GetShader() : nullptr;
    if (shader == nullptr)
        return;
    const int subShader = ChooseReplacementSubShader(replacement, tagGiven, tagID, *shader);
    if (subShader < 0)
        return;
    draws.push_back(ReplacementDraw{distance, subShader, material, &node, materialIndex, sortingKey});
}

// Reorders the caller's list, then draws every pass of each chosen sub-shader. The view matrix set
// here stays on the device afterwards.
void DrawReplacementDraws(std::vector<ReplacementDraw>& draws, Shader& replacement, const Matrix4x4f& view)
{
    std::sort(draws.begin(), draws.end(), ReplacementDrawLess);
    const Shadeline::ParsedShader* parsed = replacement.GetParsedForm();
    if (parsed == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    device.SetViewMatrix(view);
    for (const ReplacementDraw& draw : draws)
    {
        if (draw.subShader >= parsed->GetSubShaderCount())
            continue;
        const Shadeline::SubShader* sub = parsed->GetSubShader(draw.subShader);
        BaseRenderer& renderer = *draw.node->renderer;
        device.SetInverseScale(1.0f);
        // Applied once per draw, ahead of its passes; RestoreCustomProperties after the loop
        // undoes this for all of them.
        renderer.ApplyCustomProperties(*draw.material, &replacement, draw.subShader);
        const int subset = renderer.GetSubsetIndex(draw.materialIndex);
        for (int pass = 0; pass < sub->GetPassCount(); ++pass)
        {
            const VertexChannelBindings* channels =
                draw.material->SetPassWithShader(pass, &replacement, draw.subShader);
            // No channel bindings means there is nothing to render with for this pass; the later
            // passes are still tried.
            if (channels == nullptr)
                continue;
            if (IsRenderLoopTracing())
                TraceRenderLoopLine(std::string("replacement draw shader=") + replacement.GetName() +
                                    " sub=" + std::to_string(draw.subShader) +
                                    " pass=" + std::to_string(pass) + " object=" + renderer.GetDebugName() +
                                    " material=" + draw.material->GetName());
            device.SetWorldMatrixAndType(draw.node->transformInfo.worldMatrix,
                                         draw.node->transformInfo.transformType);
            renderer.Render(subset, *channels);
        }
    }
    BaseRenderer::RestoreCustomProperties();
}
} // namespace

// Draws all material slots of the visible nodes. It sorts by plain view z, without the sorting
// fudge or the squared-distance mode that queue entries use.
void DrawNodesWithReplacement(const CullingOutput& output, Shader& replacement, const std::string& tag)
{
    const bool tagGiven = !tag.empty();
    // Looked up once for the whole list; -1 goes with tagGiven being false.
    const int tagID = tagGiven ? ShaderTagFromName(tag.c_str()) : -1;
    const Matrix4x4f view = GetReplacementViewMatrix();
    std::vector<ReplacementDraw> draws;
    draws.reserve(output.visibleObjects.size());
    for (const VisibleNode& node : output.visibleObjects)
    {
        BaseRenderer* renderer = node.renderer;
        if (renderer == nullptr)
            continue;
        const Vector3f center = node.transformInfo.worldAABB.m_Center;
        const float viewZ = view.Get(2, 0) * center.x + view.Get(2, 1) * center.y +
                            view.Get(2, 2) * center.z + view.Get(2, 3);
        const int materialCount = renderer->GetMaterialCount();
        for (int i = 0; i < materialCount; ++i)
            AddReplacementDraw(draws, PPtr<Material>(renderer->GetMaterialInstanceID(i)), replacement,
                               tagGiven, tagID, node, i, renderer->GetSortKey(), viewZ);
    }
    DrawReplacementDraws(draws, replacement, view);
}

// Draws only the slots in the list and reuses each entry's distance, so the fudge and the camera's
// sort mode carry over. Materials are resolved again from the renderer by slot index.
void DrawQueueWithReplacement(const dynamic_array<RenderQueueEntry>& list, Shader& replacement,
                              const std::string& tag)
{
    const bool tagGiven = !tag.empty();
    const int tagID = tagGiven ? ShaderTagFromName(tag.c_str()) : -1;
    std::vector<ReplacementDraw> draws;
    draws.reserve(list.size());
    for (const RenderQueueEntry& entry : list)
    {
        BaseRenderer* renderer = entry.node != nullptr ? entry.node->renderer : nullptr;
        if (renderer == nullptr)
            continue;
        AddReplacementDraw(draws, PPtr<Material>(renderer->GetMaterialInstanceID(entry.materialIndex)),
                           replacement, tagGiven, tagID, *entry.node, entry.materialIndex, entry.sortingKey,
                           entry.distance);
    }
    DrawReplacementDraws(draws, replacement, GetReplacementViewMatrix());
}
