// The MSET tile-set loaders of dtNavMesh. Every record is walked within the given size, so a
// truncated or corrupt set is refused instead of read past its end.
#include "Runtime/Navigation/Core/NavMeshAllocation.h"
#include "Runtime/Navigation/Core/TiledNavMesh.h"

#include <cstring>

namespace
{
dtQueryStatus ReadTileSetHeader(const uint8_t* data, size_t size, dtTileSetHeader& header)
{
    if (data == nullptr || size < sizeof(dtTileSetHeader))
        return kNavStatusFailure | kNavStatusInvalidParam;
    std::memcpy(&header, data, sizeof(header));
    if (header.magic != kNavTileSetMagic)
        return kNavStatusFailure | kNavStatusWrongMagic;
    if (header.version != kNavTileSetVersion)
        return kNavStatusFailure | kNavStatusWrongVersion;
    // Every record takes at least its 8-byte header.
    if (header.numTiles < 0 ||
        (uint64_t)header.numTiles > (size - sizeof(dtTileSetHeader)) / sizeof(dtTileSetRecordHeader))
        return kNavStatusFailure | kNavStatusInvalidParam;
    return kNavStatusSuccess;
}

// The record at offset, its data within size; false when the set is shorter than it claims.
bool ReadTileSetRecord(const uint8_t* data, size_t size, size_t offset, dtTileSetRecordHeader& record)
{
    if (offset > size || size - offset < sizeof(dtTileSetRecordHeader))
        return false;
    std::memcpy(&record, data + offset, sizeof(record));
    return record.dataSize >= 0 && (uint64_t)record.dataSize <= size - offset - sizeof(dtTileSetRecordHeader);
}
} // namespace

dtQueryStatus dtNavMesh::addCopiedTile(const uint8_t* tileData, int dataSize, dtRef lastRef)
{
    uint8_t* copy = static_cast<uint8_t*>(navAlloc((size_t)dataSize));
    if (copy == nullptr)
        return kNavStatusFailure | kNavStatusOutOfMemory;
    std::memcpy(copy, tileData, (size_t)dataSize);
    const dtQueryStatus status = AddNavMeshTile(copy, dataSize, kNavTileOwnsData, lastRef, nullptr);
    if (NavStatusFailed(status))
        navFree(copy);
    return status;
}

dtQueryStatus dtNavMesh::LoadNavMeshTileSet(const uint8_t* data, size_t size)
{
    dtTileSetHeader header;
    const dtQueryStatus read = ReadTileSetHeader(data, size, header);
    if (NavStatusFailed(read))
        return read;
    if (header.numTiles == 0)
    {
        m_TileCount = 0;
        return kNavStatusSuccess;
    }
    const dtQueryStatus initialised = init(header.setup, header.numTiles);
    if (NavStatusFailed(initialised))
        return initialised;

    size_t offset = sizeof(dtTileSetHeader);
    for (int i = 0; i < header.numTiles; ++i)
    {
        dtTileSetRecordHeader record;
        if (!ReadTileSetRecord(data, size, offset, record))
            return kNavStatusFailure | kNavStatusInvalidParam;
        offset += sizeof(record);
        if (record.tileRef != 0 && record.dataSize != 0)
        {
            const dtQueryStatus added = addCopiedTile(data + offset, record.dataSize, record.tileRef);
            if (NavStatusFailed(added))
                return added;
        }
        offset += (size_t)record.dataSize;
    }
    return kNavStatusSuccess;
}

dtQueryStatus dtNavMesh::RestoreNavMeshTile(const uint8_t* data, size_t size, int slot)
{
    dtTileSetHeader header;
    const dtQueryStatus read = ReadTileSetHeader(data, size, header);
    if (NavStatusFailed(read))
        return read;
    // The slot is checked before it is touched.
    if (slot < 0 || slot >= header.numTiles || slot >= m_MaxTiles)
        return kNavStatusFailure;

    dtMeshTile& tile = m_Tiles[slot];
    if (tile.header != nullptr)
        removeTile(encodePolyId(tile.salt, (uint32_t)slot, 0), nullptr, nullptr);

    size_t offset = sizeof(dtTileSetHeader);
    dtTileSetRecordHeader record = {};
    for (int i = 0; i <= slot; ++i)
    {
        if (!ReadTileSetRecord(data, size, offset, record))
            return kNavStatusFailure | kNavStatusInvalidParam;
        offset += sizeof(record);
        if (i < slot)
            offset += (size_t)record.dataSize;
    }
    if (record.tileRef == 0 || record.dataSize == 0)
        return kNavStatusFailure;
    // Into slot i itself, whatever the free list holds first, under the salt the removal raised.
    return addCopiedTile(data + offset, record.dataSize, encodePolyId(tile.salt, (uint32_t)slot, 0));
}
