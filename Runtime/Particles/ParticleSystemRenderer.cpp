/*
 * Draws the particles of a system, together with those of descendants that lack a renderer, as
 * quads or mesh copies. Both drawing entries wait for the particle jobs, count the particles and
 * pass the count to Draw, which reads the system's arrays in place or gathers several systems into
 * a temporary world-space set, then evaluates colours and sizes, sorts and emits. Counting,
 * gathering and merging bounds share one tree walk, so their results agree as long as no particles
 * change in between. The mesh cache is filled at load and emptied position by position when a mesh
 * is deleted.
 */
#include "Runtime/Particles/ParticleSystemRenderer.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Geometry/AABBTransform.h"
#include "Runtime/Core/Geometry/MinMaxAABB.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/TriangleStrips.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Particles/Modules/UVModule.h"
#include "Runtime/Particles/ParticleRenderValues.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Shaders/Material.h"

#include <algorithm>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(ParticleSystemRenderer, kConcreteClass,
                                            &ParticleSystemRenderer::InitializeClass, nullptr, nullptr)
VORNA_IMPLEMENT_SERIALIZE(ParticleSystemRenderer)

namespace
{
// Index-space limit of one mesh particle: its indices must stay within 16 bits.
constexpr uint32_t kMaxMeshParticleVertices = 65536;

// Accepts null and then returns null, so callers only have to test the result.
ParticleSystem* ParticleSystemOf(const GameObject* gameObject)
{
    return gameObject != nullptr
               ? static_cast<ParticleSystem*>(gameObject->FindComponentDerivedFrom(ParticleSystem::kClassID))
               : nullptr;
}

// The system, then depth first (children in transform order) every descendant system without a
// renderer of its own; a child with its own renderer is skipped with its whole subtree.
template <class Visit> void VisitDescendantSystems(Transform& transform, Visit& visit)
{
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
    {
        Transform* child = transform.GetChild(i);
        GameObject* gameObject = child != nullptr ? child->GetGameObject() : nullptr;
        if (gameObject == nullptr ||
            gameObject->FindComponentDerivedFrom(ParticleSystemRenderer::kClassID) != nullptr)
            continue;
        // A child without a system is still descended into, so a system below a plain grouping
        // object is found too.
        if (ParticleSystem* system = ParticleSystemOf(gameObject))
            visit(*system);
        VisitDescendantSystems(*child, visit);
    }
}

// The root is visited whether or not it has a renderer or even a game object; only the descent
// needs a transform.
template <class Visit> void VisitDrawnSystems(ParticleSystem& root, Visit&& visit)
{
    visit(root);
    if (GameObject* gameObject = root.GetGameObject())
        if (Transform* transform = gameObject->QueryTransform())
            VisitDescendantSystems(*transform, visit);
}

// Without a game object or transform the identity is used, which leaves the particles where their
// own coordinates put them.
Matrix4x4f RigidMatrixOf(const ParticleSystem& system)
{
    GameObject* gameObject = system.GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
    return transform != nullptr ? transform->GetRigidMatrix() : Matrix4x4f::identity;
}

// The dot product of this row with a position is its view depth without the translation. That part
// is the same for each particle, so the order is unaffected: with a translation of -10, depths 3
// and 5 become -7 and -5 and still compare the same way.
Vector3f DepthRow(const Matrix4x4f& m)
{
    return Vector3f(m.Get(2, 0), m.Get(2, 1), m.Get(2, 2));
}

// The temporary arrays of one draw.
struct DrawScratch
{
    void* gatheredBlock = nullptr;
    ParticleRenderValues values;

    // Draw returns from three places; freeing here covers each of them.
    ~DrawScratch()
    {
        FreeWithLabel(gatheredBlock, MemoryLabel::TempAlloc);
        FreeWithLabel(values.colors, MemoryLabel::TempAlloc);
        FreeWithLabel(values.sizes, MemoryLabel::TempAlloc);
        FreeWithLabel(values.sheetFrames, MemoryLabel::TempAlloc);
    }
    // A count of 0 still asks for room for one element. No constructors run, so T has to be plain
    // data that the caller fills before reading.
    template <class T> static T* Allocate(size_t count)
    {
        return static_cast<T*>(
            AllocateWithLabel(std::max<size_t>(count, 1) * sizeof(T), 16, MemoryLabel::TempAlloc));
    }
};
} // namespace

ParticleSystemRenderer::ParticleSystemRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Super(kRendererParticleSystem, label, mode), m_LocalBounds(AABB::zero)
{
    for (int j = 0; j < kParticleMaxMeshes; ++j)
    {
        m_MeshUserNodes[j].SetOwner(this);
        m_CachedIndices[j] = dynamic_array<uint16_t>(MemoryLabel::DynamicArray);
    }
    SetVisible(false);
}

// The nodes may still sit in the user lists of meshes, and those meshes may outlive this renderer.
ParticleSystemRenderer::~ParticleSystemRenderer()
{
    for (ListNode<Object>& node : m_MeshUserNodes)
        node.RemoveFromList();
}

void ParticleSystemRenderer::InitializeClass()
{
    RegisterEngineMessageHandler(kClassID, kOnDidModifyMeshDelete,
                                 &ParticleSystemRenderer::OnMeshDeletedMessage, kNoParameter);
}

void ParticleSystemRenderer::OnMeshDeletedMessage(Object* receiver, int, MessageData& data)
{
    ParticleSystemRenderer& renderer = *static_cast<ParticleSystemRenderer*>(receiver);
    const Object* deleted = data.GetObject();
    // The loop doesn't stop at the first match, because one mesh may hold several positions while
    // only one of its nodes is linked.
    for (int j = 0; j < kParticleMaxMeshes; ++j)
        if (renderer.m_CachedMeshes[j] != nullptr && renderer.m_CachedMeshes[j] == deleted)
        {
            // The position stays empty until the next load: the mesh sources stop there.
            renderer.m_CachedMeshes[j] = nullptr;
            renderer.m_CachedIndices[j].clear();
            renderer.m_MeshUserNodes[j].RemoveFromList();
        }
}

void ParticleSystemRenderer::Reset()
{
    Super::Reset();
    m_RenderMode = kParticleRenderBillboard;
    m_MaxParticleSize = 0.5f;
    m_CameraVelocityScale = 0.0f;
    m_VelocityScale = 0.0f;
    m_LengthScale = 2.0f;
    m_SortingFudge = 0.0f;
    m_NormalDirection = 1.0f;
    m_SortMode = kParticleSortNone;
    // Only the references are cleared here; the cached meshes and indices stay until
    // RebuildMeshCache runs.
    for (PPtr<Mesh>& mesh : m_Meshes)
        mesh = PPtr<Mesh>();
    m_LocalBounds = AABB::zero;
}

void ParticleSystemRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    // Written as "greater than 0, else 0" so that NaN, which fails each comparison, also becomes
    // 0. In the same way a normal direction of 1.7 becomes 1 and one of -0.2 becomes 0.
    m_MaxParticleSize = m_MaxParticleSize > 0.0f ? m_MaxParticleSize : 0.0f;
    m_NormalDirection = m_NormalDirection > 0.0f ? std::min(m_NormalDirection, 1.0f) : 0.0f;
}

void ParticleSystemRenderer::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    RebuildMeshCache();
}

// Works in two passes: the first empties the whole cache, the second packs the usable meshes to
// the front. Slots holding A, nothing, B, A give positions A, B, A and an empty fourth one, with A
// linked only through position 0.
void ParticleSystemRenderer::RebuildMeshCache()
{
    for (int j = 0; j < kParticleMaxMeshes; ++j)
    {
        m_CachedMeshes[j] = nullptr;
        m_CachedIndices[j].clear();
        // Nodes are unlinked before the second pass because a mesh may land on another position
        // than before, and a node has to be free before it is linked again.
        m_MeshUserNodes[j].RemoveFromList();
    }
    int next = 0;
    for (int j = 0; j < kParticleMaxMeshes; ++j)
    {
        Mesh* mesh = m_Meshes[j];
        if (mesh == nullptr || mesh->GetSubMeshCount() != 1)
            continue;
        if (mesh->GetVertexCount() > kMaxMeshParticleVertices)
        {
            // Its indices would wrap within a chunk.
            ErrorStringObject(
                FormatString("Mesh '%s' has %u vertices; mesh particles take meshes of at most %u.",
                             mesh->GetName(), mesh->GetVertexCount(), kMaxMeshParticleVertices),
                GetInstanceID());
            continue;
        }
        // The position is taken only after the checks have passed, so a rejected mesh leaves no
        // gap.
        const int position = next++;
        m_CachedMeshes[position] = mesh;
        const SubMesh& subMesh = mesh->GetSubMesh(0);
        const uint16_t* indices = mesh->GetSubMeshBuffer16(0);
        dynamic_array<uint16_t>& cached = m_CachedIndices[position];
        // A mesh with another topology, or without indices to read, keeps its position with an
        // empty index list.
        if (indices != nullptr && subMesh.topology == kMeshTopologyTriangles)
            cached.assign(indices, indices + subMesh.indexCount);
        else if (indices != nullptr && subMesh.topology == kMeshTopologyTriangleStrip)
        {
            // Destripify writes through a bare pointer, so the array gets its full size first. A
            // strip of 5 indices without repeats holds 3 triangles and needs 9 entries.
            cached.resize_uninitialized(size_t(CountTrianglesInStrip(indices, subMesh.indexCount)) * 3);
            Destripify(indices, subMesh.indexCount, cached.data());
        }
        // One link per mesh is enough, as the deletion handler finds the other positions by
        // comparing pointers.
        bool linked = false;
        for (int k = 0; k < position; ++k)
            linked = linked || m_CachedMeshes[k] == mesh;
        if (!linked)
            mesh->AddObjectUser(m_MeshUserNodes[position]);
    }
}

ParticleRenderSettings ParticleSystemRenderer::GetRenderSettings() const
{
    ParticleRenderSettings settings;
    settings.renderMode = m_RenderMode;
    settings.maxParticleSize = m_MaxParticleSize;
    settings.cameraVelocityScale = m_CameraVelocityScale;
    settings.velocityScale = m_VelocityScale;
    settings.lengthScale = m_LengthScale;
    settings.normalDirection = m_NormalDirection;
    return settings;
}

void ParticleSystemRenderer::SetLocalBounds(const AABB& bounds)
{
    m_LocalBounds = bounds;
    // The box is only stored here; UpdateRenderer later announces the change through
    // BoundsChanged, and for that the renderer has to be in the update list.
    SetInUpdateList(true);
}

void ParticleSystemRenderer::UpdateLocalBounds()
{
    m_TransformInfo.localAABB = m_LocalBounds;
}

void ParticleSystemRenderer::UpdateTransformInfo()
{
    // Particles carry no scale: the world box is the local one moved by position and rotation.
    TransformInfo& info = m_TransformInfo;
    // Without a transform the defaults remain, and the world box equals the local one.
    Vector3f position = Vector3f::zero;
    Quaternionf rotation = Quaternionf::identity;
    if (Transform* transform = GetTransformForRendering())
        transform->GetPositionAndRotation(position, rotation);
    info.worldMatrix.SetTR(position, rotation);
    info.transformType = 0;
    info.invScale = 1.0f;
    info.localAABB = m_LocalBounds;
    TransformAABB(m_LocalBounds, position, rotation, info.worldAABB);
}

void ParticleSystemRenderer::UpdateRenderer()
{
    // With no system there are no particles to follow, so the renderer leaves the update list; a
    // later SetLocalBounds puts it back.
    if (ParticleSystemOf(GetGameObject()) != nullptr)
    {
        m_VisibleForScene = true;
        BoundsChanged();
    }
    else
        SetInUpdateList(false);
    Super::UpdateRenderer();
}

void ParticleSystemRenderer::RendererBecameVisible()
{
    Super::RendererBecameVisible();
    // Only the system on the same game object is addressed here, not the descendants this renderer
    // also draws.
    if (ParticleSystem* system = ParticleSystemOf(GetGameObject()))
        system->Uncull();
}

void ParticleSystemRenderer::RendererBecameInvisible()
{
    Super::RendererBecameInvisible();
    // A renderer leaving the scene is not out of sight: it is not drawn at all.
    if (!IsInScene())
        return;
    if (ParticleSystem* system = ParticleSystemOf(GetGameObject()))
        system->TryCull();
}

void ParticleSystemRenderer::CombineBounds(ParticleSystem& root, MinMaxAABB& out)
{
    // If no visited system has a usable box, out stays the default-constructed box, so the caller
    // has to be ready for that.
    out = MinMaxAABB();
    Vector3f position = Vector3f::zero;
    Quaternionf rotation = Quaternionf::identity;
    if (Transform* transform = GetTransformForRendering())
        transform->GetPositionAndRotation(position, rotation);
    Matrix4x4f toRenderer;
    toRenderer.SetTRInverse(position, rotation);
    VisitDrawnSystems(
        root,
        [&](ParticleSystem& system)
        {
            const ParticleSystemRuntimeState& state = system.GetState();
            // The test below negates "min <= max" instead of asking for "min > max", so a box
            // containing NaN is dropped along with an inverted one such as min 1, max -1.
            MinMaxAABB box(state.boundsMin, state.boundsMax);
            // Not updated yet: nothing to add.
            if (!(box.m_Min.x <= box.m_Max.x && box.m_Min.y <= box.m_Max.y && box.m_Min.z <= box.m_Max.z))
                return;
            // The root's own local box is the one case used as it is, because system and renderer
            // share a game object.
            if (!system.GetSettings().moveWithTransform || &system != &root)
            {
                // A world-space box, or one of a descendant's space, moved into the
                // renderer's space.
                const Matrix4x4f toWorld =
                    system.GetSettings().moveWithTransform ? state.localToWorld : Matrix4x4f::identity;
                // The product applies toWorld first and toRenderer second. With an unrotated
                // renderer at x = 10, a world-space box centred on x = 12 ends up centred on x =
                // 2.
                Matrix4x4f m;
                MultiplyMatrices4x4(&toRenderer, &toWorld, &m);
                const AABB centred((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
                AABB moved;
                TransformAABBByMatrix(centred, m, moved);
                box = MinMaxAABB(moved.m_Center - moved.m_Extent, moved.m_Center + moved.m_Extent);
            }
            // Two opposite corners are enough, since the box is aligned to the axes of the
            // renderer's space by now.
            out.Encapsulate(box.m_Min);
            out.Encapsulate(box.m_Max);
        });
}

void ParticleSystemRenderer::EnsureAxisOfRotation(ParticleSystem& system)
{
    VisitDrawnSystems(system, [](ParticleSystem& each) { each.EnsureAxisOfRotationArrays(); });
}

// The walk is the same as the gathering loop in Draw, so the sum is exactly the room that loop
// fills.
size_t ParticleSystemRenderer::CountDrawnParticles(ParticleSystem& system)
{
    size_t total = 0;
    VisitDrawnSystems(system, [&](ParticleSystem& each) { total += each.GetParticleCount(); });
    return total;
}

void ParticleSystemRenderer::Render(int, const VertexChannelBindings& channels)
{
    // This comes before the count, since the jobs may still be changing the arrays and their
    // sizes.
    ParticleSystem::SyncJobs();
    ParticleSystem* system = ParticleSystemOf(GetGameObject());
    if (system == nullptr || GetRenderManager().GetCurrentCamera() == nullptr || !HasGfxDevice())
        return;
    const size_t total = CountDrawnParticles(*system);
    if (total > 0)
        Draw(*system, channels, nullptr, total);
}

// Total must be what CountDrawnParticles returns for this system at this moment: it sizes the
// temporary arrays and, with a buffer, the 4 * total vertices written there.
void ParticleSystemRenderer::Draw(ParticleSystem& system, const VertexChannelBindings& channels,
                                  ParticleVertex* buffer, size_t total)
{
    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f savedView(device.GetViewMatrix());
    const bool meshes = m_RenderMode == kParticleRenderMesh;
    // Needed before gathering, because AppendFrom is asked to take over the axes of each system as
    // well.
    if (meshes)
        EnsureAxisOfRotation(system);
    // Declared before the gathered arrays, which lie in its block: locals are destroyed in reverse
    // order, so the block outlives them.
    DrawScratch scratch;
    ParticleArrays gathered;
    ParticleArrays* particles = &system.GetParticles();
    // A total above the system's own count means that some descendant has particles. With 100 own
    // and 20 below, 120 > 100 and the set is gathered; with none below, the system's arrays are
    // used in place without a copy.
    const bool isGathered = total > system.GetParticleCount();
    if (isGathered)
    {
        scratch.gatheredBlock =
            AllocateWithLabel(total * ParticleArrays::GetMaxBytesPerParticle(), 16, MemoryLabel::TempAlloc);
        // Set before the block is divided up, so that the axes get their share of it.
        if (meshes)
            gathered.SetUsesAxisOfRotation();
        gathered.AssignFromPacked(scratch.gatheredBlock, total);
        particles = &gathered;
    }

    // Simulation to world: a gathered set is in world space.
    const Matrix4x4f toWorld =
        !isGathered && system.GetSettings().moveWithTransform ? RigidMatrixOf(system) : Matrix4x4f::identity;
    // For a gathered set or a world simulation toWorld is the identity, and this is just the view
    // matrix.
    Matrix4x4f modelView;
    MultiplyMatrices4x4(&savedView, &toWorld, &modelView);

    ParticleRenderValues& values = scratch.values;
    values.capacity = total;
    values.colors = DrawScratch::Allocate<ColorRGBA32>(total);
    values.sizes = DrawScratch::Allocate<float>(total);
    // Sheet frames exist only when a single system is drawn with its UV module on. The null
    // pointer is tested again when the parameters are built, so a gathered set is drawn without
    // sheet animation.
    if (!isGathered && system.GetUVModule().enabled)
        values.sheetFrames = DrawScratch::Allocate<float>(total);

    if (!isGathered)
    {
        // Sorting reorders the system's own arrays. It comes before the evaluation, so colours and
        // sizes are computed in the final order and there are no values to move along, hence the
        // null.
        if (m_SortMode != kParticleSortNone)
            SortParticles(*particles, nullptr, m_SortMode, DepthRow(modelView));
        system.EvaluateRenderModules(*particles, values, 0, total);
    }
    else
    {
        size_t position = 0;
        VisitDrawnSystems(system,
                          [&](ParticleSystem& each)
                          {
                              const ParticleArrays& own = each.GetParticles();
                              const size_t n = own.GetParticleCount();
                              if (n == 0)
                                  return;
                              gathered.AppendFrom(own, position, meshes, false);
                              // A system that simulates in world space already has world
                              // coordinates; only the others are converted.
                              if (each.GetSettings().moveWithTransform)
                              {
                                  const Matrix4x4f m = RigidMatrixOf(each);
                                  for (size_t i = position; i < position + n; ++i)
                                  {
                                      // Positions take the full matrix, the velocities and axes
                                      // only its directional part. With an unrotated transform at
                                      // x = 10, a position of 1 becomes 11 while a velocity of 1
                                      // stays 1.
                                      gathered.position[i] = m.MultiplyPoint3(gathered.position[i]);
                                      gathered.velocity[i] = m.MultiplyVector3(gathered.velocity[i]);
                                      gathered.animatedVelocity[i] =
                                          m.MultiplyVector3(gathered.animatedVelocity[i]);
                                      if (meshes)
                                          gathered.axisOfRotation[i] =
                                              m.MultiplyVector3(gathered.axisOfRotation[i]);
                                  }
                              }
                              // Each system applies its own modules to its own range, which works
                              // only while that range is contiguous, so before the sort. With 100
                              // and 20 particles the ranges are [0, 100) and [100, 120).
                              each.EvaluateRenderModules(gathered, values, position, position + n);
                              position += n;
                          });
        // Sorting waits until all systems are in, so that their particles can interleave by depth.
        // The values are already computed and have to be moved with their particles; the view
        // alone gives the depth, as the set is in world space.
        if (m_SortMode != kParticleSortNone)
            SortParticles(gathered, &values, m_SortMode, DepthRow(savedView));
    }

    // The tile counts come from the root system, also for a gathered set.
    int tilesX = 1, tilesY = 1;
    system.GetSheetTiles(tilesX, tilesY);
    ParticleRenderParams params;
    Camera* camera = GetRenderManager().GetCurrentCamera();
    BuildParticleRenderParams(params, GetRenderSettings(), savedView,
                              camera != nullptr ? GetParticleCameraInfo(*camera) : ParticleCameraInfo(),
                              tilesX, tilesY, values.sheetFrames != nullptr);
    for (int j = 0; j < kParticleMaxMeshes; ++j)
    {
        // The parameters only borrow the cache's pointers, so the cache must not be rebuilt during
        // the draw. An unused position passes a null mesh and an index count of 0.
        params.meshes[j] = m_CachedMeshes[j];
        params.meshIndices[j] = m_CachedIndices[j].data();
        params.meshIndexCount[j] = int(m_CachedIndices[j].size());
    }
    Matrix4x4f inverseView;
    InvertMatrix4x4Affine(savedView, inverseView);

    if (meshes)
    {
        DrawMeshParticles(device, *particles, values, params, channels, toWorld);
        return;
    }
    if (buffer != nullptr)
    {
        // The memory belongs to the caller, which also releases and draws the chunk once all its
        // renderers have written.
        GenerateParticleGeometry(buffer, params, *particles, values, 0, total, modelView, inverseView);
        return;
    }
    DrawParticleQuads(device, params, *particles, values, total, modelView, inverseView, channels);
}

void ParticleSystemRenderer::RenderBatch(const BatchInstance* items, size_t count,
                                         const VertexChannelBindings& channels)
{
    RenderMultiple(items, count, channels);
}

void ParticleSystemRenderer::RenderMultiple(const BatchInstance* items, size_t count,
                                            const VertexChannelBindings& channels)
{
    ParticleSystem::SyncJobs();
    if (count == 0 || GetRenderManager().GetCurrentCamera() == nullptr || !HasGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    // The cast is unchecked: each item of the batch has to hold a ParticleSystemRenderer.
    auto rendererAt = [items](size_t i) { return static_cast<ParticleSystemRenderer*>(items[i].renderer); };

    // One shared chunk for renderers [first, end) holding total particles.
    auto drawGroup = [&](size_t first, size_t end, size_t total)
    {
        // This also covers an empty range, as when an oversized renderer comes first or last in
        // the batch.
        if (total == 0)
            return;
        // The block of the first renderer is set once and holds for the whole group.
        if (const MaterialPropertyBlock* block = rendererAt(first)->GetCustomProperties())
            device.SetMaterialProperties(*block);
        const Matrix4x4f savedView(device.GetViewMatrix());
        DynamicVBO& buffer = device.GetDynamicVBO();
        void* vertices = nullptr;
        // Each quad takes four vertices and no indices are requested. If no chunk is to be had,
        // the group is left out of this draw.
        if (!buffer.GetChunk(kParticleVertexChannels, uint32_t(4 * total), 0, DynamicVBO::kDrawQuads,
                             &vertices, nullptr))
            return;
        ParticleVertex* cursor = static_cast<ParticleVertex*>(vertices);
        int drawn = 0;
        for (size_t i = first; i < end; ++i)
        {
            ParticleSystemRenderer& renderer = *rendererAt(i);
            ParticleSystem* system = ParticleSystemOf(renderer.GetGameObject());
            // Counted again rather than remembered. The jobs are finished, so the numbers match
            // those of the grouping loop and the cursor ends exactly at 4 * total.
            const size_t n = system != nullptr ? renderer.CountDrawnParticles(*system) : 0;
            if (n == 0)
                continue;
            // Draw reads the view matrix from the device, so the real one has to stay set until
            // the last renderer of the group has written.
            renderer.Draw(*system, channels, cursor, n);
            cursor += 4 * n;
            ++drawn;
        }
        buffer.ReleaseChunk(uint32_t(4 * total), 0);
        // The vertices were generated with the model-view matrix and are already in view space;
        // applying the view again would move them twice. The saved matrix goes back in place after
        // the draw, for the next group and for later drawing.
        device.SetViewMatrix(Matrix4x4f::identity);
        buffer.DrawChunk(channels);
        // Only a chunk shared by two or more renderers counts as batching. A total of 100 quads
        // reports 200 triangles and 400 vertices.
        if (drawn >= 2)
            device.AddBatchingStats(int(2 * total), int(4 * total), drawn);
        device.SetViewMatrix(savedView);
    };

    // Consecutive renderers are collected until the next one would overflow the chunk. If the
    // limit were 100, counts of 60, 30, 20, 150 and 10 would give a chunk of 90, one of 20, the
    // 150 drawn alone, and a last one of 10.
    size_t groupStart = 0;
    size_t groupTotal = 0;
    for (size_t i = 0; i < count; ++i)
    {
        ParticleSystemRenderer& renderer = *rendererAt(i);
        ParticleSystem* system = ParticleSystemOf(renderer.GetGameObject());
        const size_t n = system != nullptr ? renderer.CountDrawnParticles(*system) : 0;
        // The pending group is drawn before the oversized renderer, which keeps the batch's
        // drawing order.
        if (n > kMaxQuadsPerChunk)
        {
            // Too many for one chunk: drawn alone, in chunks of its own.
            drawGroup(groupStart, i, groupTotal);
            renderer.Draw(*system, channels, nullptr, n);
            groupStart = i + 1;
            groupTotal = 0;
            continue;
        }
        // After the flush the current renderer opens the new group; it fits, since larger counts
        // were handled above.
        if (groupTotal + n > kMaxQuadsPerChunk)
        {
            drawGroup(groupStart, i, groupTotal);
            groupStart = i;
            groupTotal = 0;
        }
        groupTotal += n;
    }
    // The loop draws a group only when a later renderer forces it out, so the last one is still
    // pending here.
    drawGroup(groupStart, count, groupTotal);
}
