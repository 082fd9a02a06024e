// The tree renderer's billboards: one quad per tree whose four corners sit at the tree and
// carry the offsets the billboard shader turns towards the camera.

#include "Runtime/Camera/MeshIntermediateRenderer.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/TreeImposter.h"
#include "Runtime/Terrain/TreeRenderer.h"

#include <algorithm>
#include <utility>

// Numbers the nine regions around a box seen from above, 4 being the box itself; y is ignored. The
// x side adds 0 to 2 and the z side 0, 3 or 6, starting at the high end. For a box at the origin
// with extent 10, a point at x = 20, z = 0 gives 2 + 3 = 5.
int TreeRenderer::BillboardRegionCode(const Vector3f& P, const AABB& b)
{
    const Vector3f c = b.m_Center, e = b.m_Extent;
    const int x = P.x > c.x + e.x ? 2 : (P.x > c.x - e.x ? 1 : 0);
    const int z = P.z > c.z + e.z ? 0 : (P.z > c.z - e.z ? 3 : 6);
    return x + z;
}

// Gives the direction from the box towards the region with that code, for instance (1, 0, 0) for
// 5. The diagonals are not normalised, as only the order along the direction matters. Code 4 and
// codes outside 0 to 8 give zero.
Vector3f TreeRenderer::BillboardSortDirection(int code)
{
    static const Vector3f directions[9] = {{-1, 0, 1}, {0, 0, 1},   {1, 0, 1},  {-1, 0, 0}, {0, 0, 0},
                                           {1, 0, 0},  {-1, 0, -1}, {0, 0, -1}, {1, 0, -1}};
    return code >= 0 && code < 9 ? directions[code] : Vector3f::zero;
}

// Entry k of the list becomes vertices 4k to 4k + 3. Entries index the tree instances, and each
// tree's index has to name a runtime prototype. Without indices the mesh has no triangles until
// SetBillboardIndices is called.
void TreeRenderer::BuildBillboardMesh(Mesh& mesh, const std::vector<int>& list, bool withIndices) const
{
    const size_t count = list.size();
    dynamic_array<Vector3f> positions(count * 4, MemoryLabel::TempAlloc);
    dynamic_array<ColorRGBA32> colors(count * 4, MemoryLabel::TempAlloc);
    dynamic_array<Vector2f> uv0(count * 4, MemoryLabel::TempAlloc), uv1(count * 4, MemoryLabel::TempAlloc);
    const std::vector<TreeInstance>& trees = m_Database->GetInstances();
    const std::vector<TreeDatabase::Prototype>& prototypes = m_Database->GetRuntimePrototypes();
    const std::vector<Rectf>& rectangles = m_Imposter->GetRectangles();
    AABB bounds(Vector3f::zero, Vector3f::zero);
    for (size_t k = 0; k < count; ++k)
    {
        const TreeInstance& tree = trees[(size_t)list[k]];
        const TreeDatabase::Prototype& p = prototypes[(size_t)tree.index];
        // A prototype that has no rectangle in the imposter gets a default one, so the lookup
        // never reads past the end.
        const Rectf R = (size_t)tree.index < rectangles.size() ? rectangles[(size_t)tree.index] : Rectf();
        const float w = tree.widthScale, h = tree.heightScale;
        const float H = p.treeHeight, V = p.treeVisibleHeight, W = p.treeWidth * w;
        const float M = std::max(p.treeHeight, p.treeWidth);
        const Vector3f world = TreeWorldPosition(tree, m_TerrainPosition, m_TerrainSize);
        // Multiplies two channels as fractions and rounds: 255 leaves the other unchanged, and 128
        // with 128 gives 64.
        auto channel = [](uint8_t a, uint8_t b)
        {
            const float v = std::clamp((a / 255.0f) * (b / 255.0f), 0.0f, 1.0f);
            return (uint8_t)(v * 255.0f + 0.5f);
        };
        const ColorRGBA32 color(
            channel(tree.color.r, tree.lightmapColor.r), channel(tree.color.g, tree.lightmapColor.g),
            channel(tree.color.b, tree.lightmapColor.b), channel(tree.color.a, tree.lightmapColor.a));
        // The quad is h * M high, around the middle of the tree's full height. With H = 10, V = 8,
        // a width of 4 and h = 1 it runs from -2 to 8; a tree with H = V = 6 and a width of 10
        // also gets -2 to 8, 2 more at each end.
        const float bottom = -h * ((H - V) + (M - H) / 2), top = h * (V + (M - H) / 2);
        const float size = 0.5f * w * M;
        // Corners run lower left, lower right, upper left, upper right, the order the quad indices
        // count on. The first set carries the rectangle's x edge and half the scaled image size,
        // negative for the lower corners; the second carries the offsets from the tree's position.
        const Vector2f first[4] = {{R.x, -size}, {R.x + R.width, -size}, {R.x, size}, {R.x + R.width, size}};
        const Vector2f second[4] = {{-W / 2, bottom}, {W / 2, bottom}, {-W / 2, top}, {W / 2, top}};
        for (size_t v = 0; v < 4; ++v)
        {
            positions[k * 4 + v] = world;
            colors[k * 4 + v] = color;
            uv0[k * 4 + v] = first[v];
            uv1[k * 4 + v] = second[v];
        }
        // All four vertices share one point, so the box is worked out from the tree's size. It
        // reaches from h * (V - H) to h * V above that point, -2 to 8 in the example above.
        const AABB box(Vector3f(world.x, world.y + h * (V - H / 2), world.z),
                       Vector3f(W / 2, h * H / 2, W / 2));
        // The first box replaces the initial one, which would otherwise pull the world origin into
        // the bounds. An empty list keeps the zero box.
        if (k == 0)
            bounds = box;
        else
        {
            bounds.Encapsulate(box.GetMin());
            bounds.Encapsulate(box.GetMax());
        }
    }
    // Indices first go, so that fewer vertices never leave them pointing past the end.
    mesh.SetSubMeshCount(1);
    mesh.SetIndicesComplex(0, nullptr, 0, kPrimitiveTriangles,
                           kMeshIndices16Bit | kMeshIndicesWholeMeshBounds);
    mesh.SetVertices(positions.data(), (uint32_t)positions.size());
    mesh.SetColors32(colors.data(), (uint32_t)colors.size());
    mesh.SetUv(0, uv0.data(), (uint32_t)uv0.size());
    mesh.SetUv(1, uv1.data(), (uint32_t)uv1.size());
    if (withIndices)
    {
        std::vector<int> order(count);
        for (size_t k = 0; k < count; ++k)
            order[k] = (int)k;
        SetBillboardIndices(mesh, order);
    }
    mesh.SetBounds(bounds);
}

void TreeRenderer::SetBillboardIndices(Mesh& mesh, const std::vector<int>& order)
{
    dynamic_array<uint16_t> indices(order.size() * 6, MemoryLabel::TempAlloc);
    for (size_t i = 0; i < order.size(); ++i)
    {
        // Tree 2 starts at vertex 8 and gives the triangles 8, 9, 10 and 10, 9, 11. Indices of 16
        // bits end at 65535, which is room for 16384 trees in one mesh.
        const uint16_t v = (uint16_t)(4 * order[i]);
        const uint16_t quad[6] = {
            v, (uint16_t)(v + 1), (uint16_t)(v + 2), (uint16_t)(v + 2), (uint16_t)(v + 1), (uint16_t)(v + 3)};
        std::copy(quad, quad + 6, indices.data() + i * 6);
    }
    // Bounds taken from the vertices would cover only the trees' positions, so those built from
    // the tree sizes are kept across the index change and put back.
    const AABB bounds = mesh.GetLocalAABB();
    mesh.SetSubMeshCount(1);
    mesh.SetIndicesComplex(0, indices.data(), (uint32_t)indices.size(), kPrimitiveTriangles,
                           kMeshIndices16Bit | kMeshIndicesWholeMeshBounds);
    mesh.SetBounds(bounds);
}

// State 0 means that the node's mesh has to be built; in other states the present mesh is kept.
// Each call adds the node to the visible list, so it is meant to be called once per node and cull.
void TreeRenderer::MarkBatchNodeVisible(TreePartitionNode& node)
{
    if (node.visibleState == 0)
    {
        if (node.billboardMesh != nullptr)
            DestroyObjectImmediate(node.billboardMesh);
        Mesh* mesh = CreateObjectFromCode<Mesh>(MemoryLabel::Terrain);
        mesh->Reset();
        mesh->FinishLoading(kFinishLoadingFromCode);
        mesh->SetHideFlags(4);
        mesh->SetName("tree billboard");
        node.billboardMesh = mesh;
        BuildBillboardMesh(*mesh, node.instances, false);
        // The mesh has no indices yet. As -1 is no region code, the next SortBatchNode is sure to
        // write them.
        node.lastSortOrder = -1;
    }
    node.visibleState = 1;
    m_VisibleNodes.push_back(&node);
}

// Orders the node's quads from far to near for the camera's region. The work is skipped while the
// region stays the same, and the node needs its mesh from MarkBatchNodeVisible first.
void TreeRenderer::SortBatchNode(TreePartitionNode& node, const Vector3f&)
{
    if (node.sortOrder == node.lastSortOrder)
        return;
    node.lastSortOrder = node.sortOrder;
    const size_t count = node.instances.size();
    std::vector<std::pair<int, float>> pairs(count);
    const std::vector<TreeInstance>& trees = m_Database->GetInstances();
    const Vector3f direction = BillboardSortDirection(node.sortOrder);
    for (size_t k = 0; k < count; ++k)
        pairs[k] = {(int)k,
                    node.sortOrder == 4 ? 0.0f : Dot(direction, trees[(size_t)node.instances[k]].position)};
    // Ascending along the direction to the camera puts the farthest trees first: for region 5, x =
    // 0.2 comes before x = 0.7. Ties keep their list order, and with the camera inside the box the
    // list order is used as it is.
    if (node.sortOrder != 4)
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    std::vector<int> order(count);
    for (size_t k = 0; k < count; ++k)
        order[k] = pairs[k].first;
    SetBillboardIndices(*node.billboardMesh, order);
}

// Fills the block that DrawBillboardMesh copies into each renderer, so it has to run before the
// draws it is meant for. An imposter that is not usable leaves the earlier values in place.
void TreeRenderer::SetupBillboardProperties(const Vector3f& cameraPosition)
{
    if (!m_Imposter->IsUsable())
        return;
    static const int right = FastPropertyName::GetID("_TreeBillboardCameraRight");
    static const int up = FastPropertyName::GetID("_TreeBillboardCameraUp");
    static const int front = FastPropertyName::GetID("_TreeBillboardCameraFront");
    static const int position = FastPropertyName::GetID("_TreeBillboardCameraPos");
    static const int distances = FastPropertyName::GetID("_TreeBillboardDistances");
    float first = 0.0f, second = 0.0f;
    m_Imposter->GetViewFactors(first, second);
    const Matrix4x4f& axes = m_Imposter->GetCameraToWorld();
    const Vector3f x = axes.GetAxisX(), y = axes.GetAxisY(), z = axes.GetAxisZ();
    m_BillboardProperties.Clear();
    m_BillboardProperties.AddVector(right, Vector4f(x.x, x.y, x.z, 0.0f));
    // The two view factors travel in spare w components: the second here, the first with the
    // camera position.
    m_BillboardProperties.AddVector(up, Vector4f(y.x, y.y, y.z, second));
    m_BillboardProperties.AddVector(front, Vector4f(z.x, z.y, z.z, 0.0f));
    m_BillboardProperties.AddVector(position,
                                    Vector4f(cameraPosition.x, cameraPosition.y, cameraPosition.z, first));
    m_BillboardProperties.AddVector(distances, Vector4f(m_Distances.squaredTreeDistance, 0.0f, 0.0f, 0.0f));
}

void TreeRenderer::DrawBillboardMesh(Mesh* mesh, int layer, Camera* camera)
{
    if (mesh == nullptr || camera == nullptr)
        return;
    ++m_Counts.draws;
    // The vertices are already in world space, hence the identity matrix. The draw was counted
    // before this call, so one that gets no renderer counts too.
    MeshIntermediateRenderer* renderer = AddMeshIntermediateRenderer(
        Matrix4x4f::identity, mesh, PPtr<Material>(m_BillboardMaterial), layer, true, true, 0, camera);
    if (renderer == nullptr)
        return;
    renderer->GetPropertyBlock().CopyFrom(m_BillboardProperties);
    renderer->UsePropertyBlock();
}
