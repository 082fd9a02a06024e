#include "Runtime/Terrain/TerrainData.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Textures/Texture2D.h"

#include <string>
#include <vector>

VORNA_IMPLEMENT_OBJECT_CLASS(TerrainData, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(TerrainData)

TerrainData::TerrainData(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

TerrainData::~TerrainData()
{
    BroadcastTerrainChanged(kTerrainChangedWillBeDestroyed);
    m_Users.clear();
    // The heightmap's colliders drop their shapes before its height field goes.
    m_Heightmap.DropHeightField();
}

bool TerrainData::ValidateLoadedData()
{
    bool valid = true;
    auto refuse = [this, &valid](const char* what, const std::string& problem)
    {
        ErrorStringObject(std::string("Terrain data '") + GetName() + "': " + what + " refused, " + problem,
                          GetInstanceID());
        valid = false;
    };
    const std::string grid = m_Heightmap.FindGridProblem();
    if (!grid.empty())
    {
        refuse("heightmap", grid);
        m_Heightmap.Clear();
    }
    const std::string patches = m_DetailDatabase.FindPatchProblem();
    if (!patches.empty())
    {
        refuse("detail patches", patches);
        m_DetailDatabase.ClearPatches();
    }
    if (const size_t removed = m_TreeDatabase.RemoveTreesWithInvalidPrototypes())
    {
        refuse("trees", std::to_string(removed) + " name a prototype outside the " +
                            std::to_string(m_TreeDatabase.GetPrototypes().size()) + " tree prototypes");
    }
    for (auto [what, resolution] :
         {std::pair<const char*, int>{"m_AlphamapResolution", m_SplatDatabase.GetAlphamapResolution()},
          std::pair<const char*, int>{"m_BaseMapResolution", m_SplatDatabase.GetBaseMapResolution()}})
        if (resolution < 1 || resolution > kMaxSplatResolution)
        {
            refuse("splat maps", std::string(what) + " is " + std::to_string(resolution) + " (1 to " +
                                     std::to_string(kMaxSplatResolution) + "), 512 is used");
            if (what[2] == 'A')
                m_SplatDatabase.SetAlphamapResolution(512);
            else
                m_SplatDatabase.SetBaseMapResolution(512);
        }
    std::vector<PPtr<Texture2D>>& alphamaps = m_SplatDatabase.GetAlphaTextures();
    const size_t needed = m_SplatDatabase.GetAlphamapCountNeeded();
    if (alphamaps.size() < needed)
    {
        // The missing maps count as absent: their layers weigh 0 until maps are made for them.
        refuse("alphamap list", std::to_string(alphamaps.size()) + " alphamaps for " +
                                    std::to_string(m_SplatDatabase.GetSplatPrototypes().size()) +
                                    " layers, the missing ones are empty");
        alphamaps.resize(needed);
    }
    return valid;
}

void TerrainData::CheckConsistency()
{
    m_TreeDatabase.RemoveTreesWithInvalidPrototypes();
}

void TerrainData::ThreadAwake()
{
    Super::ThreadAwake();
    m_SplatDatabase.RebuildBaseMap(false);
    m_DetailDatabase.MarkPrototypesDirty();
    m_DetailDatabase.LoadPreloadedAtlas();
}

void TerrainData::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    ValidateLoadedData();
    m_SplatDatabase.CompleteAfterLoad(mode);
    // The details' mesh data and atlas are made again when next drawn, from the preloaded atlas
    // when the data lists one.
    m_DetailDatabase.MarkPrototypesDirty();
    const bool readOnLoadingThread = (mode & 2) != 0;
    // The atlas the loading thread packed gets its instance ID here, on the main thread; read
    // here, the preloaded atlas is packed now so the list is not ignored.
    if (readOnLoadingThread)
        m_DetailDatabase.RefreshPrototypes();
    else
        m_DetailDatabase.LoadPreloadedAtlas();
    // The tree prototypes are made again from the new records when trees are next drawn, once
    // every object of the load (the prefabs' shaders among them) is ready; a tool that only reads
    // the data never makes them. Users of data loaded again hear it now.
    m_TreeDatabase.MarkRuntimePrototypesStale();
    BroadcastTerrainChanged(kTerrainChangedTreePrototypes);
    m_Heightmap.RebuildColliderShapes();
    // Read on the loading thread, the base map was built there and only waits for its ID and
    // upload.
    if (readOnLoadingThread)
        m_SplatDatabase.PublishBaseMap();
    else
        m_SplatDatabase.RebuildBaseMapIfStale();
}

void TerrainData::BroadcastTerrainChanged(int flags)
{
    // A user may leave while it hears the message.
    const std::vector<int32_t> users(m_Users.begin(), m_Users.end());
    for (int32_t id : users)
    {
        GameObject* gameObject = PPtr<GameObject>(id).Dereference();
        if (gameObject == nullptr)
            continue;
        MessageData data = MessageData::FromInt(flags);
        gameObject->SendEngineMessage(kOnTerrainChanged, data);
    }
}
