/*
 * Turns a camera position and a pixel tolerance into the heightmap patches to draw. SelectLevels
 * marks nodes split or drawn, RestrictNeighbourLevels splits coarse ones beside fine ones, and
 * UpdateDrawnNodes compares the modes with those of the last update to flag rewrites and recycle
 * buffers; PrepareNodeGeometry writes geometry later, just before a patch is drawn. Restriction
 * can change modes in linked trees, so linked trees need their selection finished before any is
 * restricted, and restriction finished before any is updated.
 */
#include "Runtime/Terrain/PatchQuadTree.h"

#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/QuadTreeNodeRenderer.h"
#include "Runtime/Terrain/SplatPassMaterials.h"
#include "Runtime/Terrain/TerrainData.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
// Adds up the squared gap on each axis, which is 0 between the box's faces. For a box from 0 to 10
// on each axis, the point (13, 5, -4) gives 9 + 0 + 16 = 25.
float SquaredDistanceToBox(const Vector3f& p, const AABB& box)
{
    const Vector3f low = box.GetMin(), high = box.GetMax();
    float sum = 0.0f;
    const float v[3] = {p.x, p.y, p.z}, l[3] = {low.x, low.y, low.z}, h[3] = {high.x, high.y, high.z};
    for (int i = 0; i < 3; ++i)
    {
        const float d = v[i] < l[i] ? l[i] - v[i] : (v[i] > h[i] ? v[i] - h[i] : 0.0f);
        sum += d * d;
    }
    return sum;
}
} // namespace

PatchQuadTree::PatchQuadTree(PPtr<TerrainData> data, const Vector3f& position, int lightmapIndex)
    : m_Position(position), m_TerrainData(data), m_LightmapIndex(lightmapIndex),
      m_Materials(std::make_unique<SplatPassMaterials>(data))
{
    BuildNodes();
}

PatchQuadTree::~PatchQuadTree()
{
    // Buffers still held by nodes join the free list first, so the loop below deletes them
    // together with the spare ones. The sink has to outlive the tree.
    for (PatchNode& node : m_Nodes)
        FreeBuffer(node);
    if (m_Sink != nullptr)
        for (void* buffer : m_FreeBuffers)
            m_Sink->DeleteBuffer(buffer);
}

const Heightmap* PatchQuadTree::GetHeightmap() const
{
    const TerrainData* data = m_TerrainData.Dereference();
    return data != nullptr ? &data->GetHeightmap() : nullptr;
}

// Levels are stored finest first, each in rows along x. With m_Levels 2, level 0 fills indices 0
// to 15, level 1 fills 16 to 19 and the root is 20, so node (1, 1) of level 1 is 16 + 1 + 1 * 2 =
// 19.
int PatchQuadTree::NodeIndex(int x, int z, int level) const
{
    int base = 0;
    for (int l = 0; l < level; ++l)
        base += 1 << (2 * (m_Levels - l));
    return base + x + z * (1 << (m_Levels - level));
}

void PatchQuadTree::BuildNodes()
{
    const Heightmap* map = GetHeightmap();
    m_Levels = map != nullptr && map->HasSamples() ? map->GetLevels() : 0;
    m_Scale = map != nullptr ? map->GetScale() : Vector3f::one;
    // Fresh nodes also reset modes, flags and buffer pointers, so buffers must already be on the
    // free list or they are lost. Node pointers taken earlier are no longer valid.
    m_Nodes.assign((size_t)NodeIndex(0, 0, m_Levels) + 1, PatchNode());
    for (int level = 0; level <= m_Levels; ++level)
    {
        const int count = 1 << (m_Levels - level);
        for (int z = 0; z < count; ++z)
            for (int x = 0; x < count; ++x)
            {
                PatchNode& node = m_Nodes[(size_t)NodeIndex(x, z, level)];
                node.x = x;
                node.z = z;
                node.level = level;
                if (map != nullptr && map->HasSamples())
                {
                    node.error = map->PatchError(x, z, level);
                    node.worldBounds = map->PatchBounds(x, z, level);
                    node.worldBounds.m_Center = node.worldBounds.m_Center + m_Position;
                }
            }
    }
}

PatchNode* PatchQuadTree::FindNode(int x, int z, int level)
{
    const int side = level >= 0 && level <= m_Levels ? 1 << (m_Levels - level) : 0;
    if (x < 0 || z < 0 || x >= side || z >= side)
        return nullptr;
    return &m_Nodes[(size_t)NodeIndex(x, z, level)];
}

// Bit 0 of c steps along x and bit 1 along z: child 3 of node (1, 2) at level 2 is (3, 5) at level
// 1. A level 0 node gives null.
PatchNode* PatchQuadTree::Child(const PatchNode& node, int c)
{
    return FindNode(node.x * 2 + (c & 1), node.z * 2 + (c >> 1), node.level - 1);
}

void PatchQuadTree::SetNeighbors(PatchQuadTree* left, PatchQuadTree* top, PatchQuadTree* right,
                                 PatchQuadTree* bottom)
{
    m_Neighbours[kLeft] = left;
    m_Neighbours[kTop] = top;
    m_Neighbours[kRight] = right;
    m_Neighbours[kBottom] = bottom;
}

bool PatchQuadTree::IsNear(const PatchNode& node) const
{
    return SquaredDistanceToBox(m_CameraPosition, node.worldBounds) < m_SplatDistanceSquared;
}

void PatchQuadTree::SelectLevels(const PatchCamera& camera, int finestLevel, float pixelError,
                                 float splatDistance)
{
    m_ClampLevel = finestLevel < 0 ? 0 : std::min(finestLevel, m_Levels);
    const float halfTan = std::fabs(std::tan(camera.fieldOfView * 0.5f * 3.14159265358979f / 180.0f));
    const float divisor = 2.0f * pixelError * halfTan;
    // Error times this scale is the distance within which a node is split. With 480 pixels, 60
    // degrees and a pixelError of 5, the divisor is 2 * 5 * 0.577 = 5.77 and the scale about 83,
    // so a node with error 2 splits within about 166 units.
    m_ErrorScale = divisor > 0.0f ? camera.pixelHeight / divisor : FLT_MAX;
    m_SplatDistanceSquared = splatDistance >= 3.0e18f ? FLT_MAX : splatDistance * splatDistance;
    m_CameraPosition = camera.position;
    SelectNode(m_Nodes.back());
}

// Stops at an unvisited child, because the nodes below an unvisited one are unvisited too.
void PatchQuadTree::ClearDescendants(PatchNode& node)
{
    if (node.level == 0)
        return;
    for (int c = 0; c < 4; ++c)
    {
        PatchNode& child = *Child(node, c);
        if (child.mode != PatchNode::kNotVisited)
        {
            child.mode = PatchNode::kNotVisited;
            ClearDescendants(child);
        }
    }
}

void PatchQuadTree::SelectNode(PatchNode& node)
{
    const float d2 = SquaredDistanceToBox(m_CameraPosition, node.worldBounds);
    const float tolerated = node.error * m_ErrorScale;
    // A node with infinite error fails the distance test at any distance and splits down to the
    // clamp level. The second test also ends the recursion, since m_ClampLevel is at least 0.
    if (d2 > tolerated * tolerated || node.level <= m_ClampLevel)
    {
        node.mode = PatchNode::kDrawn;
        node.flags = (uint8_t)((node.flags & ~PatchNode::kNear) |
                               (d2 < m_SplatDistanceSquared ? PatchNode::kNear : 0));
        ClearDescendants(node);
        return;
    }
    node.mode = PatchNode::kSplit;
    for (int c = 0; c < 4; ++c)
        SelectNode(*Child(node, c));
}

// Wraps a coordinate that is off this tree onto the facing edge of the linked one: with 4 nodes a
// side, x = 4 becomes column 0 of the right tree and x = -1 the last column of the left one. The
// other coordinate is kept, so with trees of different sizes the lookup can still end in null.
PatchNode* PatchQuadTree::FindNodeAcross(int x, int z, int level, PatchQuadTree** owner)
{
    PatchQuadTree* tree = this;
    if (level > m_Levels)
        return nullptr;
    const int side = 1 << (m_Levels - level);
    if (x < 0 || x >= side || z < 0 || z >= side)
    {
        const int sideIndex = x < 0 ? kLeft : (x >= side ? kRight : (z >= side ? kTop : kBottom));
        tree = m_Neighbours[sideIndex];
        if (tree == nullptr || tree->GetHeightmap() == nullptr || tree->m_Levels < level)
            return nullptr;
        const int other = 1 << (tree->m_Levels - level);
        if (x < 0)
            x = other - 1;
        else if (x >= side)
            x = 0;
        else if (z >= side)
            z = 0;
        else
            z = other - 1;
    }
    *owner = tree;
    return tree->FindNode(x, z, level);
}

void PatchQuadTree::RestrictNeighbourLevels()
{
    RestrictNode(m_Nodes.back());
}

// In a selected tree, an unvisited neighbour of the same level lies under a coarser drawn patch.
// That is allowed if its parent is the drawn one; if the parent is unvisited too, the gap is at
// least two levels and the parent is forced into use.
void PatchQuadTree::RestrictNode(PatchNode& node)
{
    if (node.mode == PatchNode::kNotVisited)
        return;
    if (node.mode == PatchNode::kSplit)
    {
        for (int c = 0; c < 4; ++c)
            RestrictNode(*Child(node, c));
        return;
    }
    static const int kSideX[4] = {-1, 1, 0, 0}, kSideZ[4] = {0, 0, 1, -1};
    for (int side = 0; side < 4; ++side)
    {
        PatchQuadTree* owner = nullptr;
        PatchNode* neighbour =
            FindNodeAcross(node.x + kSideX[side], node.z + kSideZ[side], node.level, &owner);
        if (neighbour == nullptr || neighbour->mode != PatchNode::kNotVisited ||
            neighbour->level >= owner->m_Levels)
            continue;
        PatchNode* parent = owner->FindNode(neighbour->x / 2, neighbour->z / 2, neighbour->level + 1);
        if (parent != nullptr && parent->mode == PatchNode::kNotVisited)
            ForceDrawn(*owner, *parent);
    }
}

// Splits drawn ancestors from the top down until this node is drawn. For a level 1 node under a
// drawn level 3 patch, the recursive call splits level 3 into level 2 patches, then this call
// splits the level 2 parent. The four siblings are drawn together, as a split node needs a mode on
// each child, and each is restricted because it may now be too fine for its own neighbours.
void PatchQuadTree::ForceDrawn(PatchQuadTree& tree, PatchNode& node)
{
    PatchNode* parent = tree.FindNode(node.x / 2, node.z / 2, node.level + 1);
    if (parent == nullptr)
        return;
    if (parent->mode == PatchNode::kNotVisited)
        ForceDrawn(tree, *parent);
    if (parent->mode != PatchNode::kDrawn)
        return;
    for (int c = 0; c < 4; ++c)
    {
        PatchNode& child = *tree.Child(*parent, c);
        child.mode = PatchNode::kDrawn;
        child.flags =
            (uint8_t)((child.flags & ~PatchNode::kNear) | (tree.IsNear(child) ? PatchNode::kNear : 0));
        tree.ClearDescendants(child);
    }
    for (int c = 0; c < 4; ++c)
        tree.RestrictNode(*tree.Child(*parent, c));
    parent->mode = PatchNode::kSplit;
}

// Sets a side's bit where the neighbour of the same level is visited or does not exist, and leaves
// it clear where a coarser patch covers that place. With a coarser patch on the -x side alone the
// result is 15 - 1 = 14.
int PatchQuadTree::EdgeMask(PatchNode& node)
{
    static const int kSideX[4] = {-1, 1, 0, 0}, kSideZ[4] = {0, 0, 1, -1};
    int mask = 0;
    for (int side = 0; side < 4; ++side)
    {
        PatchQuadTree* owner = nullptr;
        const PatchNode* neighbour =
            FindNodeAcross(node.x + kSideX[side], node.z + kSideZ[side], node.level, &owner);
        if (neighbour == nullptr || neighbour->mode != PatchNode::kNotVisited)
            mask |= 1 << side;
    }
    return mask;
}

void PatchQuadTree::FreeBuffer(PatchNode& node)
{
    if (node.buffer != nullptr)
    {
        m_FreeBuffers.push_back(node.buffer);
        node.buffer = nullptr;
    }
}

// Follows previousMode instead of mode, because the buffers sit where the last update drew, while
// mode already describes the new selection.
void PatchQuadTree::ReleaseSubtree(PatchNode& node)
{
    if (node.previousMode == PatchNode::kSplit)
        for (int c = 0; c < 4; ++c)
            ReleaseSubtree(*Child(node, c));
    else if (node.previousMode == PatchNode::kDrawn)
        FreeBuffer(node);
    node.previousMode = PatchNode::kNotVisited;
}

void PatchQuadTree::UpdateDrawnNodes(std::vector<PatchNode*>& drawn)
{
    drawn.clear();
    if (GetHeightmap() == nullptr)
        return;
    UpdateNode(m_Nodes.back(), drawn);
}

void PatchQuadTree::UpdateNode(PatchNode& node, std::vector<PatchNode*>& drawn)
{
    const int previous = node.previousMode;
    if (node.mode == PatchNode::kDrawn)
    {
        const int mask = EdgeMask(node);
        if (previous != PatchNode::kDrawn)
        {
            FreeBuffer(node);
            if (const Heightmap* map = GetHeightmap())
                node.localBounds = map->PatchBounds(node.x, node.z, node.level);
            // The buffer this patch will get may hold another patch's data, so both parts have to
            // be written.
            node.flags |= PatchNode::kRewriteVertices | PatchNode::kRewriteIndices;
            node.edgeMask = mask;
        }
        else if (std::isinf(node.error))
        {
            node.flags |= PatchNode::kRewriteVertices;
            if (mask != node.edgeMask)
            {
                node.flags |= PatchNode::kRewriteIndices;
                node.edgeMask = mask;
            }
        }
        else if (mask != node.edgeMask)
        {
            node.flags |= PatchNode::kRewriteIndices;
            node.edgeMask = mask;
        }
        drawn.push_back(&node);
        if (previous == PatchNode::kSplit)
            for (int c = 0; c < 4; ++c)
                ReleaseSubtree(*Child(node, c));
    }
    else if (node.mode == PatchNode::kSplit)
    {
        if (previous == PatchNode::kDrawn)
            FreeBuffer(node);
        // Every child is visited: each has a mode of its own this frame.
        node.previousMode = node.mode;
        for (int c = 0; c < 4; ++c)
            UpdateNode(*Child(node, c), drawn);
        return;
    }
    else
    {
        FreeBuffer(node);
        if (previous == PatchNode::kSplit)
            for (int c = 0; c < 4; ++c)
                ReleaseSubtree(*Child(node, c));
    }
    node.previousMode = node.mode;
}

// Flags stay set until this runs, so a patch that is listed but not rendered keeps its pending
// rewrites. When several renderers share a patch, the first call does the work and the later ones
// find the flags clear.
void PatchQuadTree::PrepareNodeGeometry(PatchNode& node)
{
    const Heightmap* map = GetHeightmap();
    if (map == nullptr || !map->HasSamples())
        return;
    if (node.buffer == nullptr && m_Sink != nullptr)
    {
        if (!m_FreeBuffers.empty())
        {
            node.buffer = m_FreeBuffers.back();
            m_FreeBuffers.pop_back();
        }
        else
        {
            node.buffer = m_Sink->CreateBuffer();
            ++m_BufferCreations;
        }
    }
    if ((node.flags & PatchNode::kRewriteVertices) != 0)
    {
        map->BuildPatchVertexData(m_Sink, node, this);
        node.flags &= (uint8_t)~PatchNode::kRewriteVertices;
        ++m_VertexRewrites;
    }
    if ((node.flags & PatchNode::kRewriteIndices) != 0)
    {
        map->BuildPatchIndexData(m_Sink, node);
        node.flags &= (uint8_t)~PatchNode::kRewriteIndices;
        ++m_IndexRewrites;
    }
}

void PatchQuadTree::Rebuild()
{
    for (PatchNode& node : m_Nodes)
        FreeBuffer(node);
    m_Materials = std::make_unique<SplatPassMaterials>(m_TerrainData);
    BuildNodes();
}

int PatchQuadTree::SubmitRenderers(Camera* camera, int layer, bool castShadows, Material* templateMaterial)
{
    UpdateDrawnNodes(m_Drawn);
    if (m_Drawn.empty())
        return 0;
    int passCount = 0;
    Material** passes = m_Materials->PassMaterials(templateMaterial, passCount);
    Material* baseMap = m_Materials->BaseMapMaterial(templateMaterial);
    int added = 0;
    // A renderer that could not be made counts as 0. With 2 passes, 10 near and 30 far patches add
    // up to 2 * 10 + 30 = 50.
    for (PatchNode* node : m_Drawn)
    {
        if ((node->flags & PatchNode::kNear) != 0)
        {
            for (int pass = 0; pass < passCount; ++pass)
                added += QuadTreeNodeRenderer::Create(*this, *node, passes[pass], layer, castShadows, camera)
                             ? 1
                             : 0;
        }
        else
            added += QuadTreeNodeRenderer::Create(*this, *node, baseMap, layer, castShadows, camera) ? 1 : 0;
    }
    return added;
}

// Replaces the errors alone; bounds, modes and buffers stay. A heightmap with a different level
// count no longer matches the node array, so nothing changes until Rebuild.
void PatchQuadTree::RecomputeErrors()
{
    const Heightmap* map = GetHeightmap();
    if (map == nullptr || !map->HasSamples() || map->GetLevels() != m_Levels)
        return;
    for (PatchNode& node : m_Nodes)
        node.error = map->PatchError(node.x, node.z, node.level);
}

void PatchQuadTree::ReleaseGpuResources()
{
    for (PatchNode& node : m_Nodes)
    {
        FreeBuffer(node);
        // UpdateNode does not flag a patch that simply stays drawn, so without this its next
        // buffer would be left unfilled.
        node.flags |= PatchNode::kRewriteVertices | PatchNode::kRewriteIndices;
    }
    if (m_Sink != nullptr)
        for (void* buffer : m_FreeBuffers)
            m_Sink->DeleteBuffer(buffer);
    m_FreeBuffers.clear();
}
