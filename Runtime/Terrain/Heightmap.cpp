/*
 * Keeps a terrain's height grid with the tables, patch geometry and physics height field derived
 * from it. SetHeights fills the grid and then the tables; the patch methods read both to give
 * errors, bounds and vertices. The stored grid includes its last row and column, so adjoining
 * patches and adjoining terrains share their border samples. Physics is not updated by a change of
 * heights: SyncHeightField or RebuildColliderShapes has to follow. Colliders sit in an intrusive
 * list that starts at m_FirstUser, and they drop their shapes before the height field is released.
 */
#include "Runtime/Terrain/Heightmap.h"

#include "Runtime/Modules/IPhysics.h"
#include "Runtime/Modules/ITerrainManager.h"
#include "Runtime/Terrain/PatchQuadTree.h"
#include "Runtime/Terrain/PatchStrips.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// Patches in the whole quadtree, four times fewer at each coarser level: 2 levels give 16 + 4 + 1
// = 21.
int TotalPatchCount(int levels)
{
    int total = 0;
    for (int level = 0; level <= levels; ++level)
        total += 1 << (2 * (levels - level));
    return total;
}

// NaN gives 0, so no float turns into an out-of-range index.
float ClampUnit(float t)
{
    return t >= 0.0f ? (t > 1.0f ? 1.0f : t) : 0.0f;
}
} // namespace

Heightmap::~Heightmap()
{
    // The shapes and the height field go while the users are still linked, since DropHeightField
    // finds them through the list. The loop after it ends because each unlink moves m_FirstUser
    // on.
    DropHeightField();
    while (m_FirstUser != nullptr)
        UnlinkUser(*m_FirstUser);
}

void Heightmap::Clear()
{
    // Only the grid and its tables go. The scale, the physic material, the linked users and a
    // height field already made stay as they are.
    m_Heights.clear();
    m_PrecomputedError.clear();
    m_MinMaxPatchHeights.clear();
    m_Width = m_Height = m_Levels = 0;
}

void Heightmap::SetHeights(int levels, const int16_t* heights, const Vector3f& scale)
{
    // The clamped value sets how many samples are read from heights: 2 levels give 16 * 4 + 1 = 65
    // a side, so 4225 values.
    levels = std::clamp(levels, 0, kMaxLevels);
    m_Levels = levels;
    m_Width = m_Height = kPatchQuads * (1 << levels) + 1;
    m_Scale = scale;
    const size_t count = (size_t)m_Width * (size_t)m_Height;
    m_Heights.resize_uninitialized(count);
    for (size_t i = 0; i < count; ++i)
        m_Heights[i] = (int16_t)std::clamp<int>(heights[i], 0, (int)kMaxStoredHeight);
    RecomputePatchTables();
}

void Heightmap::RecomputePatchTables()
{
    const int total = TotalPatchCount(m_Levels);
    m_PrecomputedError.resize((size_t)total, 0.0f);
    m_MinMaxPatchHeights.resize((size_t)total * 2, 0.0f);
    // Finest level first, because each coarser patch reads the finished errors of its four
    // children.
    for (int level = 0; level <= m_Levels; ++level)
    {
        const int step = 1 << level;
        const int span = kPatchQuads * step;
        const int count = 1 << (m_Levels - level);
        for (int pz = 0; pz < count; ++pz)
            for (int px = 0; px < count; ++px)
            {
                int low = 32767, high = -32768;
                float error = 0.0f;
                // Both ends are inclusive: the border samples belong to the patches on either
                // side, so their bounds meet without a gap.
                for (int x = px * span; x <= (px + 1) * span; ++x)
                    for (int z = pz * span; z <= (pz + 1) * span; ++z)
                    {
                        const int h = m_Heights[(size_t)x * m_Height + z];
                        low = std::min(low, h);
                        high = std::max(high, h);
                        // The coarse patch's surface here: its cell split along the diagonal
                        // as the renderer's triangles split it.
                        const int cx = x - x % step, cz = z - z % step;
                        // On the last row or column x or z is already a multiple of step, and one
                        // step further would leave the grid. The fraction is 0 there, so the
                        // clamped corner adds nothing.
                        const int cx1 = std::min(cx + step, m_Width - 1),
                                  cz1 = std::min(cz + step, m_Height - 1);
                        const float tx = (float)(x - cx) / step, tz = (float)(z - cz) / step;
                        const float h00 = m_Heights[(size_t)cx * m_Height + cz];
                        const float h11 = m_Heights[(size_t)cx1 * m_Height + cz1];
                        float coarse;
                        // The diagonal runs from h00 to h11, and each half uses its own third
                        // corner. With h00 = 0, h10 = 10, h11 = 20, tx = 0.5 and tz = 0.25 the
                        // surface is at 5 + 2.5 = 7.5. At level 0 both fractions are 0, so the
                        // patch's error is 0.
                        if (tx > tz)
                        {
                            const float h10 = m_Heights[(size_t)cx1 * m_Height + cz];
                            coarse = h00 + tx * (h10 - h00) + tz * (h11 - h10);
                        }
                        else
                        {
                            const float h01 = m_Heights[(size_t)cx * m_Height + cz1];
                            coarse = h00 + tx * (h11 - h01) + tz * (h01 - h00);
                        }
                        error = std::max(error, std::fabs(coarse - (float)h));
                    }
                const int slot = PatchSlot(px, pz, level);
                // A coarser patch is never more exact than the finer ones it replaces (errors are
                // in stored units until the end).
                if (level > 0)
                    for (int c = 0; c < 4; ++c)
                        error = std::max(error, m_PrecomputedError[(size_t)PatchSlot(
                                                    px * 2 + (c & 1), pz * 2 + (c >> 1), level - 1)]);
                m_PrecomputedError[(size_t)slot] = error;
                // Kept as fractions of the full height, unlike the errors; PatchBounds multiplies
                // by m_Scale.y when it reads them.
                m_MinMaxPatchHeights[(size_t)slot * 2] = low / kMaxStoredHeight;
                m_MinMaxPatchHeights[(size_t)slot * 2 + 1] = high / kMaxStoredHeight;
            }
    }
    // Converted once, after all levels are done, so that the comparison between parent and child
    // above stays in one unit.
    for (float& error : m_PrecomputedError)
        error *= m_Scale.y / kMaxStoredHeight;
}

std::string Heightmap::FindGridProblem() const
{
    char text[192];
    // Checked first, because the shift for the side length and the patch count below rely on a
    // level in this range. The checks stop at the first problem found.
    if (m_Levels < 0 || m_Levels > kMaxLevels)
    {
        std::snprintf(text, sizeof text, "m_Levels is %d (0 to %d)", m_Levels, kMaxLevels);
        return text;
    }
    const int side = kPatchQuads * (1 << m_Levels) + 1;
    if (m_Width != side || m_Height != side)
    {
        std::snprintf(text, sizeof text, "the grid is %d x %d samples, %d levels need %d x %d", m_Width,
                      m_Height, m_Levels, side, side);
        return text;
    }
    if (m_Heights.size() != (size_t)side * side)
    {
        std::snprintf(text, sizeof text, "m_Heights holds %zu samples, %d x %d needs %zu", m_Heights.size(),
                      side, side, (size_t)side * side);
        return text;
    }
    const size_t patches = (size_t)TotalPatchCount(m_Levels);
    if (m_PrecomputedError.size() != patches)
    {
        std::snprintf(text, sizeof text, "m_PrecomputedError holds %zu values, %zu patches need one each",
                      m_PrecomputedError.size(), patches);
        return text;
    }
    if (m_MinMaxPatchHeights.size() != patches * 2)
    {
        std::snprintf(text, sizeof text, "m_MinMaxPatchHeights holds %zu values, %zu patches need two each",
                      m_MinMaxPatchHeights.size(), patches);
        return text;
    }
    if (!std::isfinite(m_Scale.x) || !std::isfinite(m_Scale.y) || !std::isfinite(m_Scale.z))
        return "m_Scale is not finite";
    return std::string();
}

float Heightmap::HeightAt(int x, int z) const
{
    if (!HasSamples())
        return 0.0f;
    // Samples outside the grid repeat the nearest border sample, so callers may ask for ix + 1 or
    // x - 1 at an edge.
    x = std::clamp(x, 0, m_Width - 1);
    z = std::clamp(z, 0, m_Height - 1);
    return StoredToWorld(m_Heights[(size_t)x * m_Height + z]);
}

float Heightmap::BlendedHeightAt(float u, float v) const
{
    // Maps 0..1 onto the first to last sample: with 17 samples, u = 0.53 gives 8.48, cell 8 and
    // fraction 0.48. At u = 1 the cell is the last sample with fraction 0, and HeightAt clamps its
    // missing neighbour.
    const float fx = ClampUnit(u) * (float)(m_Width - 1), fz = ClampUnit(v) * (float)(m_Height - 1);
    const int ix = (int)fx, iz = (int)fz;
    const float tx = fx - (float)ix, tz = fz - (float)iz;
    const float h00 = HeightAt(ix, iz);
    const float h11 = HeightAt(ix + 1, iz + 1);
    // Same diagonal as in RecomputePatchTables, so the height lies on the triangles of the finest
    // level rather than on a bilinear surface.
    if (tx > tz)
    {
        const float h10 = HeightAt(ix + 1, iz);
        return h00 + tx * (h10 - h00) + tz * (h11 - h10);
    }
    const float h01 = HeightAt(ix, iz + 1);
    return h00 + tx * (h11 - h01) + tz * (h01 - h00);
}

namespace
{
// Normal from the eight samples around (x, z). The weights 1, 2, 1 on samples two apart make each
// difference 8 times the rise per sample, hence the 8 for the up component and its square 64 under
// the root. A rise of 1 per sample along x at scale 1 gives a = 8 and the normal (-0.707, 0.707,
// 0).
template <class Height> Vector3f SobelNormal(const Height& H, int x, int z, const Vector3f& scale)
{
    const float dx = (H(x + 1, z - 1) + 2 * H(x + 1, z) + H(x + 1, z + 1)) -
                     (H(x - 1, z - 1) + 2 * H(x - 1, z) + H(x - 1, z + 1));
    const float dz = (H(x - 1, z + 1) + 2 * H(x, z + 1) + H(x + 1, z + 1)) -
                     (H(x - 1, z - 1) + 2 * H(x, z - 1) + H(x + 1, z - 1));
    const float a = dx / scale.x, b = dz / scale.z;
    const float length = std::sqrt(a * a + 64.0f + b * b);
    return Vector3f(-a / length, 8.0f / length, -b / length);
}
} // namespace

Vector3f Heightmap::SlopeNormalAt(int x, int z) const
{
    return SobelNormal([this](int sx, int sz) { return HeightAt(sx, sz); }, x, z, m_Scale);
}

Vector3f Heightmap::BlendedNormalAt(float u, float v) const
{
    const float fx = ClampUnit(u) * (float)(m_Width - 1), fz = ClampUnit(v) * (float)(m_Height - 1);
    const int ix = (int)fx, iz = (int)fz;
    const float tx = fx - (float)ix, tz = fz - (float)iz;
    const Vector3f n =
        SlopeNormalAt(ix, iz) * ((1 - tx) * (1 - tz)) + SlopeNormalAt(ix + 1, iz) * (tx * (1 - tz)) +
        SlopeNormalAt(ix, iz + 1) * ((1 - tx) * tz) + SlopeNormalAt(ix + 1, iz + 1) * (tx * tz);
    // A weighted mean of unit normals that differ is shorter than 1, so it is scaled back to unit
    // length; a zero vector is returned as it is.
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    return length != 0.0f ? n * (1.0f / length) : n;
}

// Moves at most one terrain along x and then one along z, so a corner sample is reached through
// the x neighbour's own links. Where a neighbour is absent or has no samples, the coordinate stays
// outside and HeightAt clamps it.
float Heightmap::HeightAcrossNeighbours(int x, int z, const HeightmapNeighbours* links) const
{
    const Heightmap* map = this;
    auto counts = [](const HeightmapNeighbours* n)
    { return n != nullptr && n->GetHeightmap() != nullptr && n->GetHeightmap()->HasSamples(); };
    if (links != nullptr)
    {
        const HeightmapNeighbours* current = links;
        if (x < 0 && counts(current->GetNeighbour(HeightmapNeighbours::kLeft)))
        {
            current = current->GetNeighbour(HeightmapNeighbours::kLeft);
            map = current->GetHeightmap();
            // The neighbour's last column is the same line as column 0 here, so x = -1 has to land
            // one before it: with 33 samples, column 31. In the branch to the right, x = 33
            // becomes 1 for the same reason.
            x += map->m_Width - 1;
        }
        else if (x >= map->m_Width && counts(current->GetNeighbour(HeightmapNeighbours::kRight)))
        {
            x += 1 - map->m_Width;
            current = current->GetNeighbour(HeightmapNeighbours::kRight);
            map = current->GetHeightmap();
        }
        if (z < 0 && counts(current->GetNeighbour(HeightmapNeighbours::kBottom)))
        {
            current = current->GetNeighbour(HeightmapNeighbours::kBottom);
            map = current->GetHeightmap();
            z += map->m_Height - 1;
        }
        else if (z >= map->m_Height && counts(current->GetNeighbour(HeightmapNeighbours::kTop)))
        {
            z += 1 - map->m_Height;
            map = current->GetNeighbour(HeightmapNeighbours::kTop)->GetHeightmap();
        }
    }
    return map->HeightAt(x, z);
}

Vector3f Heightmap::SlopeNormalAcrossNeighbours(int x, int z, const HeightmapNeighbours* links) const
{
    if (links == nullptr)
        return SlopeNormalAt(x, z);
    return SobelNormal([this, links](int sx, int sz) { return HeightAcrossNeighbours(sx, sz, links); }, x, z,
                       m_Scale);
}

Vector3f Heightmap::WorldSize() const
{
    return Vector3f((float)(m_Width - 1) * m_Scale.x, m_Scale.y, (float)(m_Height - 1) * m_Scale.z);
}

// Index into the error table, where all level 0 patches come first, then level 1 and so on, x
// running fastest. With 2 levels, patch (1, 1) of level 1 is 16 + 1 + 1 * 2 = 19. The order must
// match the tables that are loaded with the grid.
int Heightmap::PatchSlot(int x, int z, int level) const
{
    int base = 0;
    for (int i = 0; i < level; ++i)
        base += 1 << (2 * (m_Levels - i));
    return base + x + z * (1 << (m_Levels - level));
}

float Heightmap::PatchError(int x, int z, int level) const
{
    const int slot = PatchSlot(x, z, level);
    return slot >= 0 && (size_t)slot < m_PrecomputedError.size() ? m_PrecomputedError[(size_t)slot] : 0.0f;
}

AABB Heightmap::PatchBounds(int x, int z, int level) const
{
    const size_t slot = (size_t)PatchSlot(x, z, level);
    float low = 0.0f, high = 0.0f;
    // Without a table entry the box is flat at height 0. A negative slot has become a huge
    // unsigned value and fails this test too.
    if (slot * 2 + 1 < m_MinMaxPatchHeights.size())
    {
        low = m_MinMaxPatchHeights[slot * 2];
        high = m_MinMaxPatchHeights[slot * 2 + 1];
    }
    const float span = (float)((1 << level) * kPatchQuads);
    const float x0 = (float)x * span * m_Scale.x, x1 = (float)(x + 1) * span * m_Scale.x;
    const float z0 = (float)z * span * m_Scale.z, z1 = (float)(z + 1) * span * m_Scale.z;
    // Centre and half extents, in the terrain's own space. Patch 1 of level 1 at a scale of 2 runs
    // from 64 to 128 along x, so centre 96 and extent 32.
    return AABB(Vector3f((x0 + x1) / 2, (low + high) * m_Scale.y / 2, (z0 + z1) / 2),
                Vector3f((x1 - x0) / 2, (high - low) * m_Scale.y / 2, (z1 - z0) / 2));
}

void Heightmap::BuildPatchVertexData(PatchGeometrySink* sink, PatchNode& record,
                                     const HeightmapNeighbours* links) const
{
    // Eight floats a vertex: position at 0, normal at 3, texture coordinates at 6, all three
    // advancing by 32 bytes. The count and bounds are recorded even when there is no buffer to
    // write to.
    float vertices[kPatchVertices * 8];
    WritePatchVertices(vertices, 32, vertices + 3, 32, vertices + 6, 32, record.x, record.z, record.level,
                       links);
    if (sink != nullptr && record.buffer != nullptr)
        sink->WriteVertices(record.buffer, vertices);
    record.vertexCount = kPatchVertices;
    record.localBounds = PatchBounds(record.x, record.z, record.level);
}

void Heightmap::BuildPatchIndexData(PatchGeometrySink* sink, PatchNode& record) const
{
    // The strip depends on the edge mask alone, not on the heights, so a changed mask needs new
    // indices but no new vertices.
    const PatchStrip strip = GetPatchStrip(record.edgeMask);
    if (sink != nullptr && record.buffer != nullptr)
        sink->WriteIndices(record.buffer, strip.indices, strip.count);
    record.indexCount = strip.count;
}

void Heightmap::WritePatchVertices(float* positions, int positionStride, float* normals, int normalStride,
                                   float* texCoords, int texCoordStride, int patchX, int patchZ, int level,
                                   const HeightmapNeighbours* links) const
{
    const int step = 1 << level;
    const float heightScale = m_Scale.y / kMaxStoredHeight;
    const float invWidth = 1.0f / (float)(m_Width - 1), invHeight = 1.0f / (float)(m_Height - 1);
    auto advance = [](float*& p, int stride) { p = (float*)((char*)p + stride); };
    for (int u = 0; u <= kPatchQuads; ++u)
    {
        // Grid column of the vertex: patch 1 of level 1 at u = 3 is (16 + 3) * 2 = 38. Coarser
        // patches skip samples but cover the same grid.
        const int X = (patchX * kPatchQuads + u) * step;
        const int16_t* column = m_Heights.data() + (size_t)X * m_Height;
        for (int v = 0; v <= kPatchQuads; ++v)
        {
            const int Z = (patchZ * kPatchQuads + v) * step;
            positions[0] = (float)X * m_Scale.x;
            positions[1] = (float)column[Z] * heightScale;
            positions[2] = (float)Z * m_Scale.z;
            advance(positions, positionStride);
            Vector3f n;
            if (X > 0 && Z > 0 && X < m_Width - 1 && Z < m_Height - 1)
            {
                // Inside the grid: the same Sobel sums straight from the stored heights.
                const int16_t* c = column + Z;
                // One row ahead is x + 1 and one element ahead is z + 1. The offsets ignore the
                // patch's step, so a sample has the same normal at every level and shading does
                // not shift when a patch changes level.
                const ptrdiff_t row = m_Height;
                const float dx = (float)((c[row - 1] + 2 * c[row] + c[row + 1]) -
                                         (c[-row - 1] + 2 * c[-row] + c[-row + 1])) *
                                 heightScale;
                const float dz =
                    (float)((c[-row + 1] + 2 * c[1] + c[row + 1]) - (c[-row - 1] + 2 * c[-1] + c[row - 1])) *
                    heightScale;
                const float a = dx / m_Scale.x, b = dz / m_Scale.z;
                const float inverse = 1.0f / std::sqrt(a * a + 64.0f + b * b);
                n = Vector3f(-a * inverse, 8.0f * inverse, -b * inverse);
            }
            else
                n = SlopeNormalAcrossNeighbours(X, Z, links);
            normals[0] = n.x;
            normals[1] = n.y;
            normals[2] = n.z;
            advance(normals, normalStride);
            texCoords[0] = (float)X * invWidth;
            texCoords[1] = (float)Z * invHeight;
            advance(texCoords, texCoordStride);
        }
    }
}

void Heightmap::MakeHeightFieldSamples(dynamic_array<uint32_t>& samples, int materialIndex) const
{
    // Seven bits, as the index goes into two fields of that width. Index 3 with height 100 gives
    // the word 0x03830064.
    const uint32_t m = (uint32_t)materialIndex & 0x7f;
    const uint32_t bits = (m << 16) | (1u << 23) | (m << 24);
    samples.resize_uninitialized(m_Heights.size());
    // Through uint16_t first, or a negative height would be sign-extended over the material bits.
    for (size_t i = 0; i < m_Heights.size(); ++i)
        samples[i] = (uint32_t)(uint16_t)m_Heights[i] | bits;
}

int Heightmap::PhysicsMaterialIndex() const
{
    return GetPhysics().GetPhysicMaterialIndex(m_DefaultPhysicMaterial.instanceID);
}

PkHeightField* Heightmap::AcquireHeightField()
{
    if (m_HeightField == nullptr)
        SyncHeightField();
    return m_HeightField;
}

void Heightmap::SyncHeightField()
{
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr || !HasSamples())
        return;
    dynamic_array<uint32_t> samples(MemoryLabel::Terrain);
    MakeHeightFieldSamples(samples, PhysicsMaterialIndex());
    PhysicsHeightFieldSamples desc;
    desc.rows = m_Width;
    desc.columns = m_Height;
    desc.samples = samples.data();
    // An existing field is refilled in place when the physics module accepts the new samples,
    // which keeps the pointer valid for its users.
    if (m_HeightField != nullptr && physics->ReloadHeightField(*m_HeightField, desc))
        return;
    // A grid of another size needs a new field; shapes on the old one keep it until they go.
    if (m_HeightField != nullptr)
        physics->ReleaseHeightField(*m_HeightField);
    m_HeightField = physics->CreateHeightField(desc);
}

void Heightmap::RebuildColliderShapes()
{
    SyncHeightField();
    for (TerrainHeightFieldUser* user = m_FirstUser; user != nullptr;)
    {
        // The user unlinks and links itself again while it makes its shape.
        TerrainHeightFieldUser* next = user->nextUser;
        user->RecreateHeightFieldShape();
        user = next;
    }
}

void Heightmap::DropHeightField()
{
    // Shapes that use the height field go before it does.
    for (TerrainHeightFieldUser* user = m_FirstUser; user != nullptr;)
    {
        // Read before the call, so the walk holds even if the user unlinks itself while dropping
        // its shape.
        TerrainHeightFieldUser* next = user->nextUser;
        user->DropHeightFieldShape();
        user = next;
    }
    if (m_HeightField != nullptr)
    {
        if (IPhysics* physics = GetIPhysics())
            physics->ReleaseHeightField(*m_HeightField);
        // Cleared even without a physics module, so that AcquireHeightField makes a new field
        // instead of returning the old pointer.
        m_HeightField = nullptr;
    }
}

void Heightmap::LinkUser(TerrainHeightFieldUser& user)
{
    // A user has one set of links and can be in one list only, so it leaves its present list
    // before the fields are overwritten. It then goes to the front, behind a walk already under
    // way in RebuildColliderShapes.
    user.UnlinkFromHeightmap();
    user.linkedHeightmap = this;
    user.listHead = &m_FirstUser;
    user.previousUser = nullptr;
    user.nextUser = m_FirstUser;
    if (m_FirstUser != nullptr)
        m_FirstUser->previousUser = &user;
    m_FirstUser = &user;
}

void Heightmap::UnlinkUser(TerrainHeightFieldUser& user)
{
    // A user linked to another heightmap is left alone.
    if (user.linkedHeightmap == this)
        user.UnlinkFromHeightmap();
}

int Heightmap::GetUserCount() const
{
    int count = 0;
    for (const TerrainHeightFieldUser* user = m_FirstUser; user != nullptr; user = user->nextUser)
        ++count;
    return count;
}
