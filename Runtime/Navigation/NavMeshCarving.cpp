/*
 * Recuts mesh tiles from their baked state instead of undoing single cuts. Update refreshes the
 * records of changed obstacles, remembers the boxes they left, then visits the tile slots,
 * restoring each affected one and carving the overlapping boxes into it in a fixed order. Records
 * say what to carve, dirty boxes say what else to restore. The result tells the caller whether
 * polygon references into the mesh may have gone stale.
 */
#include "Runtime/Navigation/NavMeshCarving.h"

#include "Runtime/Navigation/Carving/TileCarving.h"
#include "Runtime/Navigation/Core/TiledNavMesh.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/NavMeshSettings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Entries 0-2 are the minimum and 3-5 the maximum. The comparisons are strict, so boxes that
// merely share a face do not overlap: x ranges 0 to 1 and 1 to 2 fail at 1 > 1.
bool CarveBoxesOverlap(const float* a, const float* b)
{
    return a[0] < b[3] && a[3] > b[0] && a[1] < b[4] && a[4] > b[1] && a[2] < b[5] && a[5] > b[2];
}

// The box of the 8 corners of (0 +- halfSize) through the matrix.
void ComputeCarveBounds(CarveData& record)
{
    const float* m = record.matrix;
    for (int axis = 0; axis < 3; ++axis)
    {
        // Column k of the matrix is the box's k-th axis in world space. Absolute values add up the
        // farthest reach; signed ones could cancel and give too small a box. A unit half-size
        // turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x.
        float extent = 0.0f;
        for (int k = 0; k < 3; ++k)
            extent += std::fabs(m[k * 4 + axis]) * record.halfSize[k];
        record.bounds[axis] = m[12 + axis] - extent;
        record.bounds[3 + axis] = m[12 + axis] + extent;
    }
}

// The baked header of a slot, read from the tile set within its size; false when the record
// is empty or the set is shorter than it claims.
bool ReadBakedTileHeader(const uint8_t* data, size_t size, int slot, dtTileHeader& header)
{
    if (size < sizeof(dtTileSetHeader))
        return false;
    dtTileSetHeader set;
    std::memcpy(&set, data, sizeof(set));
    if (slot < 0 || slot >= set.numTiles)
        return false;
    size_t offset = sizeof(dtTileSetHeader);
    // Records vary in length, so a slot is reached by stepping over the ones before it. Every step
    // first proves that offset stays within size, which keeps the unsigned size - offset from
    // wrapping around.
    for (int i = 0; i <= slot; ++i)
    {
        dtTileSetRecordHeader record;
        if (size - offset < sizeof(record))
            return false;
        std::memcpy(&record, data + offset, sizeof(record));
        offset += sizeof(record);
        if (record.dataSize < 0 || (uint64_t)record.dataSize > size - offset)
            return false;
        if (i == slot)
        {
            if (record.tileRef == 0 || (size_t)record.dataSize < sizeof(dtTileHeader))
                return false;
            // Copied out rather than cast, because the bytes at this offset need not be aligned
            // for the struct.
            std::memcpy(&header, data + offset, sizeof(header));
            return true;
        }
        offset += (size_t)record.dataSize;
    }
    return false;
}

// Ascending by translation x, z, y, then the larger half-size first.
bool CarvesBefore(const CarveData* a, const CarveData* b)
{
    // Sorting by position makes the carving order independent of record indexes, which shift when
    // RemoveCarveData fills a hole.
    if (a->matrix[12] != b->matrix[12])
        return a->matrix[12] < b->matrix[12];
    if (a->matrix[14] != b->matrix[14])
        return a->matrix[14] < b->matrix[14];
    if (a->matrix[13] != b->matrix[13])
        return a->matrix[13] < b->matrix[13];
    // Decides between boxes at exactly the same position. Half-sizes (2, 1, 1) give 6 and (1, 1,
    // 1) give 3, so the first is carved first.
    auto sizeSqr = [](const CarveData* r)
    {
        return r->halfSize[0] * r->halfSize[0] + r->halfSize[1] * r->halfSize[1] +
               r->halfSize[2] * r->halfSize[2];
    };
    return sizeSqr(a) > sizeSqr(b);
}
} // namespace

int NavMeshCarving::AddCarveData(NavMeshObstacle* obstacle)
{
    // The box stays zero until the obstacle reports a change and Update fills it in.
    CarveData record = {};
    record.obstacle = obstacle;
    m_Records.push_back(record);
    return (int)m_Records.size() - 1;
}

void NavMeshCarving::RemoveCarveData(int* index)
{
    // The caller's index is cleared before the range check, so a second call with it finds -1 and
    // does nothing.
    const int at = *index;
    *index = -1;
    if (at < 0 || at >= (int)m_Records.size())
        return;
    DirtyBounds dirty;
    // The box must be saved before the last record overwrites this one, or the cut would stay in
    // the mesh.
    std::memcpy(dirty.bounds, m_Records[(size_t)at].bounds, sizeof(dirty.bounds));
    m_DirtyBounds.push_back(dirty);
    m_Records[(size_t)at] = m_Records.back();
    m_Records.pop_back();
    // With four records, removing 1 moves record 3 there and tells its obstacle. If the last
    // record was removed, at equals the new size and nobody has moved.
    if (at < (int)m_Records.size())
        m_Records[(size_t)at].obstacle->SetCarveRecordIndex(at);
}

bool NavMeshCarving::Update()
{
    NavMesh* asset = GetSettingsNavMeshAsset();
    dtNavMesh* mesh = asset != nullptr ? asset->GetNavMesh() : nullptr;
    // Dirty boxes are kept here, so areas left while there is no mesh are still handled later.
    if (mesh == nullptr)
        return false;
    bool changed = false;
    for (size_t i = 0; i < m_Records.size(); ++i)
    {
        CarveData& record = m_Records[i];
        if (!record.obstacle->HasChangedForCarving())
            continue;
        DirtyBounds dirty;
        // Saves the old box before FillCarveData replaces it. The new box needs no dirty entry,
        // since the record itself marks the tiles it overlaps.
        std::memcpy(dirty.bounds, record.bounds, sizeof(dirty.bounds));
        m_DirtyBounds.push_back(dirty);
        record.obstacle->FillCarveData(record);
        ComputeCarveBounds(record);
        changed = true;
    }
    if (!changed && m_DirtyBounds.size() == 0)
        return false;

    const dynamic_array<uint8_t>& baked = asset->GetMeshData();
    dynamic_array<const CarveData*> overlapping(MemoryLabel::TempAlloc);
    dynamic_array<float> matrices(MemoryLabel::TempAlloc), halfSizes(MemoryLabel::TempAlloc),
        bounds(MemoryLabel::TempAlloc);
    overlapping.reserve(m_Records.size());
    matrices.reserve(m_Records.size() * 16);
    halfSizes.reserve(m_Records.size() * 3);
    bounds.reserve(m_Records.size() * 6);
    int rebuilt = 0;
    // Every slot, also one whose tile a failed rebuild left empty: its baked header says where it lies.
    for (int slot = 0; slot < mesh->getMaxTiles(); ++slot)
    {
        dtTileHeader header;
        const dtMeshTile* tile = mesh->getTile(slot);
        if (tile->header != nullptr)
            header = *tile->header;
        else if (!ReadBakedTileHeader(baked.data(), baked.size(), slot, header))
            continue;
        const float r = header.walkableRadius;
        // Widened by the walkable radius at the sides and the top, but not below. With x from 0 to
        // 10 and a radius of 0.5, an obstacle starting at x = 10.2 still affects the tile.
        const float tileBox[6] = {header.bmin[0] - r, header.bmin[1],     header.bmin[2] - r,
                                  header.bmax[0] + r, header.bmax[1] + r, header.bmax[2] + r};
        overlapping.clear();
        for (size_t i = 0; i < m_Records.size(); ++i)
            if (CarveBoxesOverlap(m_Records[i].bounds, tileBox))
                overlapping.push_back(&m_Records[i]);
        // An overlapping record is enough, even if its obstacle stood still; the dirty boxes add
        // tiles that obstacles have left.
        bool affected = overlapping.size() > 0;
        for (size_t i = 0; i < m_DirtyBounds.size() && !affected; ++i)
            affected = CarveBoxesOverlap(m_DirtyBounds[i].bounds, tileBox);
        if (!affected)
            continue;
        std::sort(overlapping.begin(), overlapping.end(), CarvesBefore);
        // The three arrays run in parallel in the sorted order: box i starts at 16 * i, 3 * i and
        // 6 * i.
        matrices.clear();
        halfSizes.clear();
        bounds.clear();
        for (const CarveData* record : overlapping)
        {
            for (float value : record->matrix)
                matrices.push_back(value);
            for (float value : record->halfSize)
                halfSizes.push_back(value);
            for (float value : record->bounds)
                bounds.push_back(value);
        }
        // Restoring first removes the cuts of earlier updates, which would otherwise pile up.
        const dtQueryStatus restored = mesh->RestoreNavMeshTile(baked.data(), baked.size(), slot);
        // Counted even if the restore failed, because the slot may have changed all the same and
        // callers must then refresh their references.
        ++rebuilt;
        // A slot the restore could not fill has nothing to carve.
        if (NavStatusFailed(restored) || mesh->getTile(slot)->header == nullptr || overlapping.size() == 0)
            continue;
        CarveTile(mesh->getTile(slot), *mesh, (int)overlapping.size(), matrices.data(), halfSizes.data(),
                  bounds.data());
    }
    // Cleared after the loop, since one box can touch several tiles.
    m_DirtyBounds.clear();
    if (rebuilt > 0)
        m_LastRebuiltTiles = rebuilt;
    return rebuilt > 0;
}
