#pragma once

// The terrain asset: its splat layers, trees, details and heightmap, read and written as one
// tree of fields. Loading checks the records against each other and refuses what would make
// readers step outside them; the users (game objects) hear "OnTerrainChanged" with 8 when the
// data was loaded and 256 when it goes.

#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Serialize/SerializeDeclaration.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/SplatDatabase.h"
#include "Runtime/Terrain/TreeDatabase.h"

#include <cstdint>
#include <set>

enum TerrainChangedFlags : int
{
    kTerrainChangedHeightmap = 1,
    kTerrainChangedTreeInstances = 2,
    kTerrainChangedDelayedHeightmapUpdate = 4,
    kTerrainChangedTreePrototypes = 8,
    kTerrainChangedWillBeDestroyed = 256,
};

class TerrainData : public NamedObject
{
    VORNA_DECLARE_OBJECT_CLASS(TerrainData, NamedObject, 156)
  public:
    // Alphamaps and the base map are at most this many texels a side.
    static constexpr int kMaxSplatResolution = 4096;

    TerrainData(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    // On the loading thread: the base map's pixels and the preloaded detail atlas, neither
    // registered nor uploaded until FinishLoading.
    void ThreadAwake() override;
    void CheckConsistency() override;

    // Checks the records against each other: a heightmap whose grid and tables disagree is
    // emptied, detail patches that do not fit their grid or prototypes are dropped, trees with a
    // prototype index outside the prototypes are removed and a short alphamap list is extended
    // with empty entries, splat map sizes out of range become 512; each is logged. Returns whether everything
    // was in order.
    bool ValidateLoadedData();

    SplatDatabase& GetSplatDatabase() { return m_SplatDatabase; }
    TreeDatabase& GetTreeDatabase() { return m_TreeDatabase; }
    DetailDatabase& GetDetailDatabase() { return m_DetailDatabase; }
    Heightmap& GetHeightmap() { return m_Heightmap; }
    const Heightmap& GetHeightmap() const { return m_Heightmap; }

    void AddUser(int32_t gameObjectInstanceID) { m_Users.insert(gameObjectInstanceID); }
    void RemoveUser(int32_t gameObjectInstanceID) { m_Users.erase(gameObjectInstanceID); }
    const std::set<int32_t>& GetUsers() const { return m_Users; }
    // Sends "OnTerrainChanged" with the flags to every user that still exists, ascending by ID.
    void BroadcastTerrainChanged(int flags);

    VORNA_DECLARE_SERIALIZE(TerrainData)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~TerrainData() override;

  private:
    SplatDatabase m_SplatDatabase{this};
    TreeDatabase m_TreeDatabase{this};
    DetailDatabase m_DetailDatabase{&m_TreeDatabase};
    Heightmap m_Heightmap{this};
    std::set<int32_t> m_Users;
};
VORNA_DECLARE_CLASS_REGISTRAR(TerrainData)

template <class TransferFunction> void TerrainData::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_SplatDatabase, "m_SplatDatabase", 1);
    transfer.Transfer(m_DetailDatabase, "m_DetailDatabase", 1);
    transfer.Transfer(m_Heightmap, "m_Heightmap", 1);
}
