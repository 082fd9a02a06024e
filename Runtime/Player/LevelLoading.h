#pragma once
// Level loading: every level load, the first one included, is a PreloadLevelOperation run by
// the background-loading manager; its main-thread half replaces the scene and announces the
// new level. Main thread unless stated.
#include "Runtime/Objects/PostLoadQueue.h"
#include "Runtime/Player/LevelHierarchyCheck.h"
#include "Runtime/Player/PreloadManagerOperation.h"

#include <cstdint>
#include <string>
#include <vector>

class Object;
class PersistentManager;

enum LevelLoadMode : int
{
    kLoadLevelSingle = 0,
    kLoadLevelAdditive = 1,
    kLoadMainData = 2,
    kLoadLevelAdditiveAsync = 5,
};

class PreloadLevelOperation : public PreloadManagerOperation
{
  public:
    PreloadLevelOperation(const std::string& levelPath, const std::string& assetsPath, int levelIndex,
                          int loadMode, bool synchronous);

    bool GetAllowSceneActivation() const override { return m_AllowSceneActivation.load() != 0; }
    void SetAllowSceneActivation(bool allow) override { m_AllowSceneActivation.store(allow ? 1 : 0); }

    void Perform() override;
    void IntegrateMainThread() override;
    bool HasIntegrateMainThread() const override { return !m_LevelPath.empty(); }
    bool MustCompleteNextFrame() const override { return m_Synchronous; }

    int GetLevelIndex() const { return m_LevelIndex; }
    int GetLoadMode() const { return m_LoadMode; }

  private:
    ~PreloadLevelOperation() override;
    // Gives the persistent manager's kept queue back when m_LoadedObjects is it.
    void ReturnLoadedObjectsQueue();
    // The live objects of the level file this mode takes (global managers never; level managers
    // except lightmap settings only when not additive).
    void SelectLevelObjects(std::vector<int32_t>& localIDs);
    // The shared-assets file's preload data into the preload list, read on this thread unless
    // it is in memory already.
    void ReadPreloadList(PersistentManager& persistent);
    void CopyPreloadIDs(const Object& preloadData);
    void IntegrateSingle();
    void IntegrateAdditive();
    void IntegrateMainData();
    void RegisterAndRebind();

    std::vector<int32_t> m_PreloadIDs;
    int m_LevelIndex;
    std::string m_LevelPath;
    std::string m_AssetsPath;
    int m_LoadMode;
    bool m_Synchronous;
    // The persistent manager's kept queue while m_QueueLender names it, so that a level as
    // large as an earlier one finds its queues faulted in.
    PostLoadQueue m_LoadedObjects;
    PersistentManager* m_QueueLender = nullptr;
    // To name the level's objects in the hierarchy check.
    LevelObjectIDs m_LevelObjectIDs;
};

class UnloadUnusedAssetsOperation : public PreloadManagerOperation
{
  public:
    void Perform() override {}
    void IntegrateMainThread() override;
    bool HasIntegrateMainThread() const override { return true; }
    bool MustCompleteNextFrame() const override { return false; }

  private:
    ~UnloadUnusedAssetsOperation() override = default;
};

// The caller holds the returned reference.
PreloadLevelOperation* QueueLoadLevelOperation(const std::string& levelPath, const std::string& assetsPath,
                                               int levelIndex, int loadMode, bool synchronous);
UnloadUnusedAssetsOperation* QueueUnloadUnusedAssetsOperation();

// A level by name (index -1) or by index: its data file and shared-assets file. False, with
// the error logged, when the build does not contain it.
bool ResolveLevel(const std::string& name, int index, std::string& levelPath, std::string& assetsPath,
                  int& levelIndex);
bool IsStreamedLevelLoaded(const std::string& name);

// The first level at start-up: loaded synchronously from "mainData" and waited for.
void LoadFirstLevel();

void MarkDontDestroyOnLoad(int32_t instanceID);
int GetLoadedLevel();
std::string GetLoadedLevelName();
int GetLevelCount();
bool IsLoadingLevel();

// The elapsed-time source of the unload report, in seconds; null takes the monotonic clock.
// A headless host installs its virtual clock so the log of a run is reproducible.
typedef double (*LevelLoadClock)();
void SetLevelLoadClock(LevelLoadClock clock);
