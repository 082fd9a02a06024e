/*
 * Picks how each tree of a terrain appears in a frame and prepares what draws it. The constructor
 * or ReloadTrees builds the partition and one mesh renderer per tree and sub-mesh; Render then
 * walks the partition, fills the lists of visible leaves, single billboards and mesh trees, draws
 * the billboards and refreshes the mesh trees' properties. Mesh trees are not drawn here:
 * CollectTreeRenderers hands out their scene nodes, so it must be called after Render. All lists
 * hold indices into the database's instances or raw pointers into the partition, and both go stale
 * when the trees change until ReloadTrees runs.
 */
#include "Runtime/Terrain/TreeRenderer.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/Core/Geometry/Intersection.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/WindZone.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Services/TimeManager.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/MeshTreeValues.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TreeImposter.h"
#include "Runtime/Terrain/TreeLights.h"
#include "Runtime/Textures/RenderTexture.h"

#include <algorithm>
#include <chrono>

namespace
{
Shader* FindTreeShaderByName(const char* name)
{
    ScriptMapper* mapper = GetScriptMapperPtr();
    return mapper != nullptr ? mapper->FindShader(name) : nullptr;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Height is left out, so a camera high above the box counts as inside it and gets 0.
float SqrHorizontalDistanceToBox(const Vector3f& P, const AABB& box)
{
    // Squared gap along one axis, 0 within the box. With centre 0 and extent 10, a camera at 13
    // gives 3 * 3 = 9.
    auto outside = [](float p, float c, float e)
    {
        const float d = std::fabs(p - c) - e;
        return d > 0.0f ? d * d : 0.0f;
    };
    return outside(P.x, box.m_Center.x, box.m_Extent.x) + outside(P.z, box.m_Center.z, box.m_Extent.z);
}
} // namespace

TreeRenderer::TreeRenderer(TreeDatabase& database, const Vector3f& position, int lightmapIndex)
    : m_TerrainSize(Vector3f::zero), m_TerrainPosition(Vector3f::zero), m_LightmapIndex(lightmapIndex)
{
    const std::vector<TreeDatabase::Prototype>& prototypes = database.GetRuntimePrototypes();
    // Without a single material among the prototypes nothing can be drawn. Returning before
    // m_Database is set leaves the renderer inert, and Render and ReloadTrees then do nothing.
    if (std::none_of(prototypes.begin(), prototypes.end(),
                     [](const TreeDatabase::Prototype& p) { return !p.materials.empty(); }))
        return;
    m_Database = &database;
    m_TerrainSize =
        database.GetOwner() != nullptr ? database.GetOwner()->GetHeightmap().WorldSize() : Vector3f::zero;
    m_TerrainPosition = position;
    m_Imposter = std::make_unique<TreeImposter>(database);
    Shader* shader = FindTreeShaderByName("Hidden/TerrainEngine/BillboardTree");
    if (shader == nullptr)
    {
        ErrorString("Unable to find shaders used for the terrain engine. Please include "
                    "Nature/Terrain/Diffuse shader "
                    "in Graphics settings.");
        shader = FindTreeShaderByName("Diffuse");
    }
    m_BillboardMaterial = Material::CreateMaterial(shader, 13);
    static const int mainTex = FastPropertyName::GetID("_MainTex");
    if (m_BillboardMaterial->HasProperty(mainTex))
        m_BillboardMaterial->SetTexture(mainTex, m_Imposter->GetTexture());
    // Without trees m_Root stays null and Render returns early. The imposter and material already
    // exist, so ReloadTrees can add trees later.
    if (database.GetInstances().empty() || prototypes.empty())
        return;
    m_Root = BuildTreePartition(database, m_TerrainPosition, m_TerrainSize, kTreePartitionLeafLimit);
    for (size_t i = 0; i < database.GetInstances().size(); ++i)
        AddMeshTreeRenderers((int)i);
}

TreeRenderer::~TreeRenderer()
{
    // Must run while the partition is alive, because m_VisibleNodes points into it. It also nulls
    // the nodes' mesh pointers, so their destructors do not destroy the meshes again.
    ReleaseBillboardMeshes();
    if (m_BillboardMaterial != nullptr)
        DestroyObjectImmediate(m_BillboardMaterial);
    DeleteMeshTreeRenderers();
    m_Imposter.reset();
    m_Root.reset();
}

void TreeRenderer::AddMeshTreeRenderers(int i)
{
    // One range is added per call, even for a tree that gets no renderer, so that
    // m_InstanceRanges[i] belongs to tree i. Calls must therefore come in index order from 0. The
    // default range, first = -1, means no renderers.
    m_InstanceRanges.push_back(InstanceRange());
    const TreeInstance& tree = m_Database->GetInstances()[(size_t)i];
    const std::vector<TreeDatabase::Prototype>& prototypes = m_Database->GetRuntimePrototypes();
    if (tree.index < 0 || (size_t)tree.index >= prototypes.size())
        return;
    const TreeDatabase::Prototype& p = prototypes[(size_t)tree.index];
    Mesh* mesh = p.mesh.Dereference();
    if (mesh == nullptr)
        return;
    // The matrix only moves the tree. Its scale reaches the shader as _Scale in UpdateMeshTrees,
    // so the box below has to be scaled by hand.
    Matrix4x4f matrix = Matrix4x4f::identity;
    const Vector3f world = TreeWorldPosition(tree, m_TerrainPosition, m_TerrainSize);
    matrix.Get(0, 3) = world.x;
    matrix.Get(1, 3) = world.y;
    matrix.Get(2, 3) = world.z;
    AABB local = mesh->GetLocalAABB();
    // Keeps the bottom of the box in place while it grows upwards. Centre 2, extent 2 and height
    // scale 1.5 give centre 3 and extent 3: the bottom stays at 0 and the top goes from 4 to 6.
    local.m_Center.y += local.m_Extent.y * (tree.heightScale - 1.0f);
    local.m_Extent = Vector3f(local.m_Extent.x * tree.widthScale, local.m_Extent.y * tree.heightScale,
                              local.m_Extent.z * tree.widthScale);
    // A sub-mesh needs a material of its own; a surplus on either side gets no renderer.
    const int n = std::min((int)mesh->GetSubMeshCount(), (int)p.materials.size());
    // m_Renderers, m_SceneNodes and m_TreeBounds grow in step, one entry per sub-mesh, so this one
    // range indexes all three.
    m_InstanceRanges.back() = InstanceRange{(int)m_SceneNodes.size(), n};
    if (n < 1)
    {
        m_InstanceRanges.back() = InstanceRange();
        return;
    }
    for (int s = 0; s < n; ++s)
    {
        // Adding at the end of a deque does not move its elements, so the pointers kept in
        // m_Renderers and the scene nodes stay valid.
        TreeMeshIntermediateRenderer& renderer = m_RendererStorage.emplace_back();
        renderer.Initialize(matrix, mesh, local, PPtr<Material>(p.materials[(size_t)s]), 0, false, false, s);
        m_Renderers.push_back(&renderer);
        SceneNode& node = m_SceneNodes.emplace_back();
        node.renderer = &renderer;
        node.layer = 0;
        m_TreeBounds.push_back(renderer.GetWorldAABB());
    }
}

void TreeRenderer::DeleteMeshTreeRenderers()
{
    // The scene nodes point into the same storage; ReloadTrees clears them right after this call.
    m_Renderers.clear();
    m_RendererStorage.clear();
}

void TreeRenderer::ReloadTrees()
{
    if (m_Database == nullptr)
        return;
    // Comes before the partition is replaced, since it follows node pointers into the old one.
    ReleaseBillboardMeshes();
    if (m_Database->GetInstances().empty())
        m_Root.reset();
    else
        m_Root = BuildTreePartition(*m_Database, m_TerrainPosition, m_TerrainSize, kTreePartitionLeafLimit);
    m_VisibleNodes.clear();
    m_PreviousNodes.clear();
    DeleteMeshTreeRenderers();
    m_SceneNodes.clear();
    m_TreeBounds.clear();
    m_InstanceRanges.clear();
    m_MeshTrees.clear();
    m_SingleBillboards.clear();
    for (size_t i = 0; i < m_Database->GetInstances().size(); ++i)
        AddMeshTreeRenderers((int)i);
}

void TreeRenderer::MakeImposter()
{
    // The material still refers to the old imposter's texture, so the new one must be set on it as
    // well.
    m_Imposter = std::make_unique<TreeImposter>(*m_Database);
    static const int mainTex = FastPropertyName::GetID("_MainTex");
    if (m_BillboardMaterial->HasProperty(mainTex))
        m_BillboardMaterial->SetTexture(mainTex, m_Imposter->GetTexture());
}

void TreeRenderer::Render(Camera& camera, Light* const* lights, int lightCount, float B, float D, float F,
                          int layer)
{
    const Transform* transform =
        camera.GetGameObject() != nullptr ? camera.GetGameObject()->QueryTransform() : nullptr;
    // A camera without a transform looks along +z.
    const Vector3f forward =
        transform != nullptr ? transform->TransformDirection(Vector3f(0, 0, 1)) : Vector3f(0, 0, 1);
    Plane planes[6];
    ExtractProjectionPlanes(camera.GetWorldToClipMatrix(), planes);
    Render(&camera, camera.GetPosition(), forward, planes, lights, lightCount, B, D, F, layer);
}

void TreeRenderer::Render(Camera* camera, const Vector3f& P, const Vector3f& forward, const Plane planes[6],
                          Light* const* lights, int lightCount, float B, float D, float F, int layer)
{
    m_Counts = TreeFrameCounts();
    if (m_Root == nullptr || m_Database == nullptr)
        return;
    // Whether render textures can be used has changed since the imposter was made, so it is made
    // anew to match.
    if (camera != nullptr && RenderTexture::IsEnabled() != m_Imposter->IsUsable())
        MakeImposter();
    const bool usable = m_Imposter->IsUsable() || m_AssumeImposters;
    m_Distances = ComputeTreeDistances(usable, B, D, F);

    auto start = std::chrono::steady_clock::now();
    // Leaves drawn last frame go from 1 to -1 before the walk. Those still at -1 after it were not
    // reached or lie outside the planes, and lose their mesh; a leaf visible in both frames can
    // keep its own.
    m_PreviousNodes = m_VisibleNodes;
    for (TreePartitionNode* node : m_PreviousNodes)
        if (node->visibleState == 1)
            node->visibleState = -1;
    m_VisibleNodes.clear();
    m_MeshTrees.clear();
    m_SingleBillboards.clear();
    CollectTrees(m_Root.get(), planes, P);
    for (TreePartitionNode* node : m_PreviousNodes)
        if (node->visibleState == -1)
        {
            if (node->billboardMesh != nullptr)
                DestroyObjectImmediate(node->billboardMesh);
            node->billboardMesh = nullptr;
            node->visibleState = 0;
        }
    m_Counts.walkMs = MillisecondsSince(start);
    start = std::chrono::steady_clock::now();
    const std::vector<TreeInstance>& trees = m_Database->GetInstances();
    // Compares the squared distances the walk has just written into the instances. Squares sort in
    // the same order as the distances themselves.
    std::sort(m_SingleBillboards.begin(), m_SingleBillboards.end(),
              [&trees](int a, int b)
              { return trees[(size_t)a].temporaryDistance > trees[(size_t)b].temporaryDistance; });
    // One 16-bit mesh holds at most this many quads; the nearest beyond it are dropped.
    constexpr size_t kMaxCrossFadeTrees = 65000 / 4;
    // The limit is 65000 / 4 = 16250 quads of four vertices. Of 16300 trees the last 50 in the
    // sorted list are cut, before they are counted below.
    if (m_SingleBillboards.size() > kMaxCrossFadeTrees)
        m_SingleBillboards.erase(m_SingleBillboards.begin() + (ptrdiff_t)kMaxCrossFadeTrees,
                                 m_SingleBillboards.end());
    m_Counts.sortMs = MillisecondsSince(start);
    m_Counts.meshTrees = (int)m_MeshTrees.size();
    m_Counts.batchLeaves = (int)m_VisibleNodes.size();
    m_Counts.crossFade = (int)m_SingleBillboards.size();

    SetTreeLights(lights, lightCount);
    if (camera != nullptr)
    {
        if (RenderSettings* settings = GetRenderSettingsPtr())
            settings->SetupAmbient();
        if (m_Imposter->IsUsable())
        {
            // The counter runs on from frame to frame, so the difference is this frame's share: 12
            // before and 14 after give 2.
            const int before = m_Imposter->GetRerenderCount();
            m_Imposter->UpdateForCamera(*camera);
            m_Counts.imposterRerenders = m_Imposter->GetRerenderCount() - before;
        }
        SetupBillboardProperties(P);
        for (TreePartitionNode* node : m_VisibleNodes)
            DrawBillboardMesh(node->billboardMesh, layer, camera);
    }
    start = std::chrono::steady_clock::now();
    // Also runs without a camera when imposters are assumed, so that tools can measure the
    // building of the mesh.
    if (usable && !m_SingleBillboards.empty())
    {
        // Made on first use and kept; its content is rebuilt in each frame that has single
        // billboards. ReleaseBillboardMeshes destroys it, and the next such frame makes a new one.
        if (m_CrossFadeMesh == nullptr)
        {
            m_CrossFadeMesh = CreateObjectFromCode<Mesh>(MemoryLabel::Terrain);
            m_CrossFadeMesh->Reset();
            m_CrossFadeMesh->FinishLoading(kFinishLoadingFromCode);
            m_CrossFadeMesh->SetHideFlags(4);
            m_CrossFadeMesh->SetName("tree billboard");
            m_CrossFadeMesh->MarkDynamic();
        }
        BuildBillboardMesh(*m_CrossFadeMesh, m_SingleBillboards, true);
        DrawBillboardMesh(m_CrossFadeMesh, layer, camera);
    }
    m_Counts.crossFadeMs = MillisecondsSince(start);
    start = std::chrono::steady_clock::now();
    UpdateMeshTrees(forward, layer);
    m_Counts.meshTreeMs = MillisecondsSince(start);
    // Counts the sub-mesh renderers of the mesh trees; billboard draws are not included.
    for (int index : m_MeshTrees)
        m_Counts.draws += m_InstanceRanges[(size_t)index].count;
}

void TreeRenderer::CollectTrees(TreePartitionNode* node, const Plane planes[6], const Vector3f& P)
{
    if (node == nullptr)
        return;
    // Tested for split nodes too, so a subtree beyond the tree distance is dropped without
    // visiting its leaves.
    const float d2 = SqrHorizontalDistanceToBox(P, node->bounds);
    if (d2 > m_Distances.squaredTreeDistance)
        return;
    if (!node->IsLeaf())
    {
        // The far side of the plane first.
        if (node->splitPlane.GetDistanceToPoint(P) > 0.0f)
        {
            CollectTrees(node->back.get(), planes, P);
            CollectTrees(node->front.get(), planes, P);
        }
        else
        {
            CollectTrees(node->front.get(), planes, P);
            CollectTrees(node->back.get(), planes, P);
        }
        return;
    }
    // The whole leaf lies beyond the cross-fade, so its trees need no classing one by one and
    // share a batched mesh. A leaf outside the planes is not marked, and Render frees its mesh
    // after the walk.
    if (d2 > m_Distances.squaredMeshFadeDistance)
    {
        if (IntersectAABBPlanes(node->bounds, planes, 6))
        {
            node->sortOrder = BillboardRegionCode(P, node->bounds);
            MarkBatchNodeVisible(*node);
            SortBatchNode(*node, P);
        }
        return;
    }
    std::vector<TreeInstance>& trees = m_Database->GetInstances();
    const std::vector<TreeDatabase::Prototype>& prototypes = m_Database->GetRuntimePrototypes();
    for (int index : node->instances)
    {
        TreeInstance& tree = trees[(size_t)index];
        const Vector3f world = TreeWorldPosition(tree, m_TerrainPosition, m_TerrainSize);
        const float e2 = (world.x - P.x) * (world.x - P.x) + (world.z - P.z) * (world.z - P.z);
        // Squared horizontal distance: 30 along x and 40 along z give 2500. It is stored in the
        // shared database for the sort and for UpdateMeshTrees, and holds only until the next walk
        // over the same database. Trees of batched leaves keep their old value.
        tree.temporaryDistance = e2;
        const TreeDrawClass kind = ClassifyTree(m_Distances, e2);
        if (kind == kTreeNotDrawn)
            continue;
        if (kind == kTreeMesh)
        {
            // Taken without a test against the planes, so this list can hold trees outside the
            // view. CollectTreeRenderers passes their world boxes along with the nodes.
            m_MeshTrees.push_back(index);
            continue;
        }
        const AABB& local = prototypes[(size_t)tree.index].bounds;
        const float w = tree.widthScale, h = tree.heightScale;
        // The prototype's box scaled like the tree, so that a tree whose foot is out of view but
        // whose crown is not still gets its quad.
        const AABB box(world + Vector3f(w * local.m_Center.x, h * local.m_Center.y, w * local.m_Center.z),
                       Vector3f(w * local.m_Extent.x, h * local.m_Extent.y, w * local.m_Extent.z));
        if (IntersectAABBPlanes(box, planes, 6))
            m_SingleBillboards.push_back(index);
    }
}

void TreeRenderer::CollectTreeRenderers(dynamic_array<SceneNode>& nodes, dynamic_array<AABB>& bounds) const
{
    for (int index : m_MeshTrees)
    {
        const InstanceRange& range = m_InstanceRanges[(size_t)index];
        if (range.first == -1 || range.count < 1)
            continue;
        for (int i = range.first; i < range.first + range.count; ++i)
        {
            // Node and box are added in pairs, so entries appended here keep the same order in
            // both arrays.
            nodes.push_back(m_SceneNodes[(size_t)i]);
            bounds.push_back(m_TreeBounds[(size_t)i]);
        }
    }
}

std::pair<const TreeMeshIntermediateRenderer* const*, int> TreeRenderer::GetTreeRenderers(int instance) const
{
    if (instance < 0 || (size_t)instance >= m_InstanceRanges.size() ||
        m_InstanceRanges[(size_t)instance].first < 0)
        return {nullptr, 0};
    const InstanceRange& range = m_InstanceRanges[(size_t)instance];
    // Points into m_Renderers, so the result is valid only until ReloadTrees or the destructor. A
    // bad index and a tree without renderers both give null and 0.
    return {m_Renderers.data() + range.first, range.count};
}

void TreeRenderer::ReleaseBillboardMeshes()
{
    // Leaves that dropped out of view have already lost their mesh in Render, so the visible list
    // is enough here.
    for (TreePartitionNode* node : m_VisibleNodes)
        if (node->visibleState != 0)
        {
            if (node->billboardMesh != nullptr)
                DestroyObjectImmediate(node->billboardMesh);
            node->billboardMesh = nullptr;
            node->visibleState = 0;
        }
    m_VisibleNodes.clear();
    if (m_CrossFadeMesh != nullptr)
        DestroyObjectImmediate(m_CrossFadeMesh);
    m_CrossFadeMesh = nullptr;
}

void TreeRenderer::UpdateMeshTrees(const Vector3f& forward, int layer)
{
    static const int bendID = FastPropertyName::GetID("_TerrainEngineBendTree");
    static const int colorID = FastPropertyName::GetID("_Color");
    static const int cutoffID = FastPropertyName::GetID("_Cutoff");
    static const int scaleID = FastPropertyName::GetID("_Scale");
    static const int squashPlaneID = FastPropertyName::GetID("_SquashPlaneNormal");
    static const int squashID = FastPropertyName::GetID("_SquashAmount");
    static const int windID = FastPropertyName::GetID("_Wind");
    const TimeManager* time = GetTimeManagerPtr();
    const float t = time != nullptr ? (float)time->GetTimeSinceLevelLoad() : 0.0f;
    // k stays 1 when the imposter cannot be used, which leaves the squash plane's offset below
    // unscaled.
    float first = 0.0f, k = 1.0f;
    if (m_Imposter->IsUsable())
        m_Imposter->GetViewFactors(first, k);
    const std::vector<TreeInstance>& trees = m_Database->GetInstances();
    const std::vector<TreeDatabase::Prototype>& prototypes = m_Database->GetRuntimePrototypes();
    for (int index : m_MeshTrees)
    {
        const InstanceRange& range = m_InstanceRanges[(size_t)index];
        const TreeInstance& tree = trees[(size_t)index];
        const TreeDatabase::Prototype& p = prototypes[(size_t)tree.index];
        if (range.first == -1 || range.count == 0 || p.mesh.Dereference() == nullptr)
            continue;
        const Vector3f X = TreeWorldPosition(tree, m_TerrainPosition, m_TerrainSize);
        const float w = tree.widthScale, h = tree.heightScale;
        const AABB windBox(
            X, Vector3f(w * p.bounds.m_Extent.x, h * p.bounds.m_Extent.y, w * p.bounds.m_Extent.z));
        Vector4f wind;
        ComputeWindForce(windBox, wind);
        const MeshTreeValues values =
            ComputeMeshTreeValues(tree.temporaryDistance, m_Distances.meshDistance,
                                  m_Distances.crossFadeLength, p.bendFactor, wind, X, t);
        const ColorRGBAf tint = TreeTint(tree.color, tree.lightmapColor);
        // range.count dates from when the renderers were made, while the materials and the mesh
        // are read afresh. The smallest of the three keeps every index below in range.
        const int n =
            std::min({range.count, (int)p.materials.size(), (int)p.mesh.Dereference()->GetSubMeshCount()});
        // A tree that is still fading neither casts nor receives shadows; both start once the mesh
        // has fully faded in.
        const bool shadows = values.fade >= 1.0f;
        for (int s = 0; s < n; ++s)
        {
            TreeMeshIntermediateRenderer& renderer = *m_Renderers[(size_t)(range.first + s)];
            MaterialPropertyBlock& block = renderer.GetPropertyBlock();
            // The block belongs to the renderer and is reused every frame, so it is emptied before
            // this frame's values go in.
            block.Clear();
            block.AddMatrix(bendID, values.bend.GetPtr());
            const ColorRGBAf& c = p.materialColors[(size_t)s];
            block.AddColor(colorID, ColorRGBAf(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a));
            // The prototype stores the inverse of the cutoff factor: 1.25 gives 0.5 / 1.25 = 0.4.
            block.AddFloat(cutoffID, 0.5f / p.inverseAlphaCutoff[(size_t)s]);
            block.AddVector(scaleID, Vector4f(w, h, w, 1.0f));
            // The normal is the camera's forward axis, and w is half the scaled tree width times
            // k: width 4, scale 1.5 and k = 1 give 3.
            block.AddVector(squashPlaneID,
                            Vector4f(forward.x, forward.y, forward.z, 0.5f * p.treeWidth * w * k));
            block.AddFloat(squashID, values.squashAmount);
            block.AddVector(windID, wind);
            renderer.SetLayer(layer);
            renderer.SetCastShadows(shadows);
            renderer.SetReceiveShadows(shadows);
            // The terrain's own index is not passed on: every index but -1 becomes 254. The tree's
            // lightmap colour goes into the tint instead.
            renderer.SetLightmapIndex(m_LightmapIndex != -1 ? 254 : -1);
            renderer.UsePropertyBlock();
            // The scene node has its own copy of the layer, set to 0 when it was made, and
            // CollectTreeRenderers hands out that copy.
            m_SceneNodes[(size_t)(range.first + s)].layer = layer;
        }
    }
}
