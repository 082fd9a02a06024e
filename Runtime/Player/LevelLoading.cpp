/*
 * Loads levels in two halves. Perform runs on the loading thread: it reads the preload list and
 * shared assets, then the level's selected objects, and leaves those in m_LoadedObjects.
 * IntegrateMainThread takes that queue, replaces or extends the scene according to the load mode
 * and marks the operation done. ResolveLevel turns a name or index into the paths such an
 * operation needs, and the Queue functions hand operations to the background loading manager. The
 * current level info carries state between the steps: the kept objects, the level index and a
 * streamed level's pending name.
 */
#include "Runtime/Player/LevelLoading.h"
#include "Runtime/Objects/ClassIDs.h"

#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Files/FileSystem.h"
#include "Runtime/Core/Files/RequiredFileFailures.h"
#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Log/Log.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/AbsoluteTime.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Modules/IAudio.h"
#include "Runtime/Modules/ICameras.h"
#include "Runtime/Modules/IFonts.h"
#include "Runtime/Modules/IParticles.h"
#include "Runtime/Modules/IPhysics.h"
#include "Runtime/Modules/IRenderers.h"
#include "Runtime/Modules/IScripting.h"
#include "Runtime/Modules/ITextures.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/CurrentLevelInfo.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GlobalObjectMutex.h"
#include "Runtime/Objects/HookList.h"
#include "Runtime/Objects/IObjectModel.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Persistence/LoadProgress.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Runtime/Persistence/SerializedFile.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/Internal/PlayerGraphics.h"
#include "Runtime/Player/PreloadData.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Player/SceneTeardown.h"
#include "Runtime/Services/OnScreenKeyboard.h"
#include "Runtime/Services/TimeManager.h"

#include <algorithm>
#include <vector>

namespace
{

// Null means the system's absolute time. Only the unload time that IntegrateSingle prints depends
// on this clock.
LevelLoadClock s_Clock = nullptr;

double NowSeconds()
{
    return s_Clock ? s_Clock() : (double)AbsoluteTimeToNanoseconds(GetAbsoluteTime()) * 1e-9;
}

// Reports a batch's progress into its operation, up to 0.9; the integration does the rest.
class LevelLoadProgress : public LoadProgress
{
  public:
    explicit LevelLoadProgress(PreloadManagerOperation& operation) : m_Operation(operation) {}

  protected:
    void OnProgressChanged() override { m_Operation.SetProgress(GetFraction() * 0.9f); }

  private:
    PreloadManagerOperation& m_Operation;
};

// After a level load the current quality level is pushed to its subsystems again.
void ReapplyQualityLevel()
{
    if (QualitySettings* quality = GetQualitySettingsPtr())
        quality->ApplySettings(-1, false);
}

// An empty path counts as no file, so callers can pass an unset path straight in.
bool DataFileExists(const std::string& path)
{
    return !path.empty() && FileExists(MakeAbsolutePath(path));
}

// The preload list's place in a shared-assets file.
constexpr int32_t kPreloadDataLocalID = 1;
} // namespace

void SetLevelLoadClock(LevelLoadClock clock)
{
    s_Clock = clock;
}

PreloadLevelOperation::PreloadLevelOperation(const std::string& levelPath, const std::string& assetsPath,
                                             int levelIndex, int loadMode, bool synchronous)
    : m_LevelIndex(levelIndex), m_LevelPath(levelPath), m_AssetsPath(assetsPath), m_LoadMode(loadMode),
      m_Synchronous(synchronous), m_LoadedObjects(MemoryLabel::Serialization)
{
}

// Picks the objects of the level file that this load mode wants. The caller holds the persistent
// manager's lock, as the file is looked up and walked here. A file that cannot be had leaves the
// list empty.
void PreloadLevelOperation::SelectLevelObjects(std::vector<int32_t>& localIDs)
{
    PersistentManager& persistent = GetPersistentManager();
    SerializedFile* file = persistent.GetSerializedFile(m_LevelPath);
    if (!file)
        return;
    std::vector<int32_t> live;
    file->GetLiveObjectIDs(live);
    // Both additive modes select the same objects, so the test below needs to know just one of
    // them.
    const int mode = m_LoadMode == kLoadLevelAdditiveAsync ? kLoadLevelAdditive : m_LoadMode;
    for (int32_t localID : live)
    {
        const int classID = file->GetClassIDOfObject(localID);
        if (IsDerivedFromClassID(classID, kGlobalGameManagerClassID))
            continue;
        // An additive load keeps the running level's managers and so skips those in the file.
        // Lightmap settings are the exception, because IntegrateAdditive merges them.
        if (IsDerivedFromClassID(classID, kLevelGameManagerClassID) && mode == kLoadLevelAdditive &&
            classID != kLightmapSettingsClassID)
            continue;
        localIDs.push_back(localID);
    }
}

void PreloadLevelOperation::ReadPreloadList(PersistentManager& persistent)
{
    m_PreloadIDs.clear();
    if (!DataFileExists(m_AssetsPath))
        return;
    // Held for the whole read: the main thread cannot read or integrate the list meanwhile.
    persistent.Lock();
    SerializedFile* file = persistent.GetSerializedFile(m_AssetsPath);
    // A shared-assets file without preload data preloads nothing.
    if (file && file->FindEntry(kPreloadDataLocalID) &&
        file->GetClassIDOfObject(kPreloadDataLocalID) == PreloadData::kClassID)
    {
        const int32_t id = persistent.PathAndLocalIDToInstanceID(m_AssetsPath, kPreloadDataLocalID);
        // The list may already exist as an object from an earlier load. It is then copied from
        // memory and not read again.
        bool inMemory = false;
        {
            // Deletion takes this lock, so a list in memory stays while it is copied.
            Mutex::AutoLock objects(GetGlobalObjectMutex());
            if (Object* live = Object::IDToPointer(id))
            {
                inMemory = true;
                CopyPreloadIDs(*live);
            }
        }
        if (!inMemory)
        {
            // Read here, integrated on the main thread with the batch.
            persistent.LoadObjectsThreaded(&id, 1, nullptr);
            if (Object* read = persistent.LoadObjectForIntegration(id))
                CopyPreloadIDs(*read);
        }
    }
    persistent.Unlock();
}

// The class ID test comes before the downcast, since an instance ID alone does not prove the type.
// Empty references have ID 0 and are dropped.
void PreloadLevelOperation::CopyPreloadIDs(const Object& object)
{
    if (object.GetClassID() != PreloadData::kClassID)
        return;
    for (const PPtr<Object>& asset : static_cast<const PreloadData&>(object).m_Assets)
        if (asset.GetInstanceID() != 0)
            m_PreloadIDs.push_back(asset.GetInstanceID());
}

// Reads everything the operation needs. A real level is left at progress 0.9 and not done, because
// its objects still have to be integrated; without a persistent manager or a level path the
// operation finishes here.
void PreloadLevelOperation::Perform()
{
    PersistentManager* persistent = GetPersistentManagerPtr();
    if (!persistent)
    {
        SetProgress(1.0f);
        SetDone();
        return;
    }
    ReadPreloadList(*persistent);
    LevelLoadProgress progress(*this);
    if (m_LevelPath.empty())
    {
        progress.AddTotal((int)m_PreloadIDs.size());
        persistent->LoadObjectsThreaded(m_PreloadIDs.data(), (int)m_PreloadIDs.size(), &progress);
        persistent->AllowIntegrationAndWait();
        SetProgress(1.0f);
        SetDone();
        return;
    }

    std::vector<int32_t> localIDs;
    persistent->Lock();
    SelectLevelObjects(localIDs);
    persistent->Unlock();
    // Both counts are known before any reading starts, so the total covers the preload list and
    // the level's objects from the beginning.
    progress.AddTotal((int)(m_PreloadIDs.size() + localIDs.size()));
    // The preload list first: its objects are integrated before the level's objects wake.
    persistent->LoadObjectsThreaded(m_PreloadIDs.data(), (int)m_PreloadIDs.size(), &progress);
    if (DataFileExists(m_AssetsPath))
        persistent->LoadFileCompletelyThreaded(m_AssetsPath, nullptr, nullptr, -1, false, &progress);
    // Integration on the main thread needs the persistent manager's lock, so the lock is released
    // before this wait and taken again after it. Holding it across the call would leave both
    // threads waiting.
    persistent->AllowIntegrationAndWait();

    persistent->Lock();
    m_LevelObjectIDs.levelPath = m_LevelPath;
    // Sized like localIDs, so that entry i of one list belongs to entry i of the other. The load
    // fills in the instance IDs.
    m_LevelObjectIDs.instanceIDs.assign(localIDs.size(), 0);
    if (!localIDs.empty())
        persistent->LoadFileCompletelyThreaded(m_LevelPath, localIDs.data(),
                                               m_LevelObjectIDs.instanceIDs.data(), (int)localIDs.size(),
                                               true, &progress);
    // Moved only now, because the load above still reads localIDs.
    m_LevelObjectIDs.localIDs = std::move(localIDs);
    // The lender is remembered only when the borrowing succeeded, so that ReturnLoadedObjectsQueue
    // gives back only a queue that was lent. The borrowing comes before the extraction, which
    // fills the queue.
    if (m_QueueLender == nullptr && persistent->BorrowKeptQueue(m_LoadedObjects))
        m_QueueLender = persistent;
    persistent->ExtractAwakeQueue(m_LoadedObjects);
    persistent->Unlock();
    // The level's procedural materials are generated before it counts as loaded.
    GetTextures().WaitForProceduralTextures(&progress);
    SetProgress(0.9f);
}

// Shared by all three load modes. The objects get their instance IDs registered first, then their
// links are checked and the managers rebound, and only then do they finish loading, so that code
// run by FinishLoading meets a checked hierarchy and the new managers.
void PreloadLevelOperation::RegisterAndRebind()
{
    m_LoadedObjects.RegisterObjectInstanceIDs();
    // Before anything follows a hierarchy link read from the file.
    CheckLevelHierarchy(m_LoadedObjects, m_LevelObjectIDs);
    GetObjectModel().RebindManagersToLoadedObjects();
    PersistentManager* persistent = GetPersistentManagerPtr();
    // The level file has been read completely by now and is closed unless its path is in the
    // loaded set.
    if (persistent && !persistent->IsPathInLoadedSet(m_LevelPath))
        persistent->UnloadFile(m_LevelPath);
    m_LoadedObjects.FinishSortedByInstanceID(kFinishLoadingFromLoadingThread);
}

void PreloadLevelOperation::IntegrateSingle()
{
    CurrentLevelInfo& level = GetCurrentLevelInfo();

    // Objects kept across the load: drop those gone, then mark the rest (and their hierarchies)
    // don't-save for the time of the scene's destruction.
    std::vector<int32_t> kept;
    // A dead entry is overwritten by the last one and the list shrinks by one. The index stays
    // put, as the moved entry has not been tested yet: with 7 gone, 5, 7, 9 becomes 5, 9.
    for (size_t i = 0; i < level.keptObjects.size();)
    {
        if (Object::IDToPointer(level.keptObjects[i]))
            ++i;
        else
        {
            level.keptObjects[i] = level.keptObjects[level.keptObjects.size() - 1];
            level.keptObjects.resize_uninitialized(level.keptObjects.size() - 1);
        }
    }
    kept.assign(level.keptObjects.begin(), level.keptObjects.end());
    CollectKeptHierarchies(kept);
    // Holds only the objects whose flag was set here. One that was don't-save already is left out,
    // so clearing the flag afterwards does not take it from an object that had it before.
    std::vector<int32_t> marked;
    for (int32_t id : kept)
    {
        Object* object = Object::IDToPointer(id);
        if (object && (object->GetHideFlags() & kDontSave) == 0)
        {
            object->SetHideFlags(object->GetHideFlags() | kDontSave);
            marked.push_back(id);
        }
    }

    GetAudio().PauseVideoTextures();
    const double unloadStart = NowSeconds();
    DestroySceneGameObjects(false);
    GetObjectModel().DestroyLevelManagers();
    GetGlobalHookTable()[kDidUnloadUnusedAssetsHook].Invoke();
    PrintConsole("UnloadTime: %f ms\n", (NowSeconds() - unloadStart) * 1000.0);

    // Looked up by ID again, because the destruction in between may have removed an object.
    for (int32_t id : marked)
        if (Object* object = Object::IDToPointer(id))
            object->SetHideFlags(object->GetHideFlags() & ~kDontSave);

    level.levelIndex = m_LevelIndex;
    // A negative index marks a streamed level, which has no place in the build settings. Its name
    // was left in the level info by ResolveLevel.
    if (m_LevelIndex < 0)
    {
        level.loadedByName = 1;
        level.levelName = level.pendingStreamedLevelName;
    }

    RegisterAndRebind();
    // Runs after the new level's objects are in place, so an asset used by both levels has a user
    // again by now.
    GetObjectModel().CollectUnusedAssets();
    GetFonts().ClearTextLayoutCache();
    GetTextures().ReleaseAllTempRenderBuffers();
    GfxResetCachedState();
    GetScripting().CollectGarbage();
    GetParticles().UpdateAfterLevelLoad();
    GetRenderers().CompleteRendererUpdates();
    GetPhysics().ResetInterpolations();
    RunDelayedCalls(kAfterLevelLoad);
    ReapplyQualityLevel();

    // A keyboard a script opened for the previous level does not stay up over the new one.
    OnScreenKeyboard::HideKeyboard();
    // The message goes out after the delayed calls and the quality settings, so scripts see the
    // level fully set up. A streamed level sends -1.
    MessageData levelIndex = MessageData::FromInt(m_LevelIndex);
    BroadcastToActiveGameObjects(kOnLevelWasLoaded, levelIndex);
    GetGlobalHookTable()[kDidLoadLevelHook].Invoke();
    if (TimeManager* time = GetTimeManagerPtr())
        time->OnLevelLoaded();
}

// Adds the loaded objects to the running scene. Nothing is destroyed and the current level index
// and name stay as they are.
void PreloadLevelOperation::IntegrateAdditive()
{
    RegisterAndRebind();
    // The loaded level's lightmap settings are merged into the current ones, never kept.
    int32_t lightmapSettingsID = 0;
    std::vector<int32_t> loadedIDs;
    for (int queue = 0; queue < PostLoadQueue::kQueueCount; ++queue)
        for (const PostLoadQueue::Item& item : m_LoadedObjects.GetQueue(queue))
        {
            // The first lightmap settings found are the ones merged, while the loop goes on to
            // collect the IDs of all loaded objects for the merge.
            if (item.classID == kLightmapSettingsClassID && lightmapSettingsID == 0)
                lightmapSettingsID = item.instanceID;
            loadedIDs.push_back(item.instanceID);
        }
    if (lightmapSettingsID == 0)
        return;
    GetCameras().MergeLoadedLightmapSettings(lightmapSettingsID, loadedIDs.data(),
                                             static_cast<int>(loadedIDs.size()));
    if (Object* loaded = Object::IDToPointer(lightmapSettingsID))
        DeleteObjectAndUnpersist(loaded);
}

// Used by LoadFirstLevel, so there are no scene objects to clear away, only the level managers
// that the file's own replace.
void PreloadLevelOperation::IntegrateMainData()
{
    GetObjectModel().DestroyLevelManagers();
    GetCurrentLevelInfo().levelIndex = m_LevelIndex;
    RegisterAndRebind();
    GetPhysics().ResetInterpolations();
    RunDelayedCalls(kAfterLevelLoad);
    ReapplyQualityLevel();
}

// The main-thread half of the operation. Textures queued during reading are uploaded before any
// object is integrated, and the operation is marked done last, once its queue has been given back
// and cleared.
void PreloadLevelOperation::IntegrateMainThread()
{
    GetTextures().UploadQueuedTextures();
    if (!m_LevelPath.empty())
    {
        switch (m_LoadMode)
        {
        case kLoadLevelSingle:
            IntegrateSingle();
            break;
        case kLoadLevelAdditive:
        case kLoadLevelAdditiveAsync:
            IntegrateAdditive();
            break;
        case kLoadMainData:
            IntegrateMainData();
            break;
        default:
            break;
        }
    }
    else if (PersistentManager* persistent = GetPersistentManagerPtr())
        persistent->IntegrateAllThreadedObjects();
    m_PreloadIDs.clear();
    ReturnLoadedObjectsQueue();
    m_LoadedObjects.ClearAll();
    SetProgress(1.0f);
    SetDone();
}

// Covers an operation destroyed before its integration. After a normal run the lender is already
// null and this does nothing.
PreloadLevelOperation::~PreloadLevelOperation()
{
    ReturnLoadedObjectsQueue();
}

void PreloadLevelOperation::ReturnLoadedObjectsQueue()
{
    // The member is cleared before the return, which makes a second call harmless.
    PersistentManager* lender = m_QueueLender;
    m_QueueLender = nullptr;
    // A manager gone meanwhile left the queue to this operation.
    if (lender != nullptr && lender == GetPersistentManagerPtr())
        lender->ReturnKeptQueue(m_LoadedObjects);
}

void UnloadUnusedAssetsOperation::IntegrateMainThread()
{
    GetObjectModel().CollectUnusedAssets();
    // Every released temporary render texture goes too, whatever its age.
    GetTextures().ReleaseUnusedTempRenderTextures(0);
    SetProgress(1.0f);
    SetDone();
}

// The caller receives a reference of its own and has to release it, as LoadFirstLevel does.
PreloadLevelOperation* QueueLoadLevelOperation(const std::string& levelPath, const std::string& assetsPath,
                                               int levelIndex, int loadMode, bool synchronous)
{
    PreloadLevelOperation* operation =
        new PreloadLevelOperation(levelPath, assetsPath, levelIndex, loadMode, synchronous);
    GetBackgroundLoadingManager().AddToQueue(operation);
    return operation;
}

UnloadUnusedAssetsOperation* QueueUnloadUnusedAssetsOperation()
{
    UnloadUnusedAssetsOperation* operation = new UnloadUnusedAssetsOperation();
    GetBackgroundLoadingManager().AddToQueue(operation);
    return operation;
}

// Finds the files of a level. Index -1 means search by name, where a streamed level wins over a
// build level of the same name. On failure the reason is logged, levelPath is empty and the result
// is false.
bool ResolveLevel(const std::string& name, int index, std::string& levelPath, std::string& assetsPath,
                  int& levelIndex)
{
    levelPath.clear();
    assetsPath.clear();
    levelIndex = -1;
    BuildSettings* build = GetBuildSettingsPtr();
    if (index == -1)
    {
        const std::string streamed = FormatString("BuildPlayer-%s", name.c_str());
        PersistentManager* persistent = GetPersistentManagerPtr();
        if (persistent && persistent->InsertPathName(streamed, false) != -1)
        {
            levelPath = streamed;
            assetsPath = FormatString("BuildPlayer-%s.sharedAssets", name.c_str());
            // Kept until IntegrateSingle makes it the current name. levelIndex stays -1, which is
            // how that step recognizes a streamed level.
            GetCurrentLevelInfo().pendingStreamedLevelName = name;
            return true;
        }
        index = build ? build->GetLevelIndexByName(name) : -1;
    }
    levelIndex = index;
    if (build)
        levelPath = build->GetLevelPathName(index);
    if (DataFileExists(levelPath))
    {
        // The assets file is numbered by the level index itself, unlike the level file: index 3
        // pairs "level2" with "sharedassets3.assets".
        assetsPath = FormatString("sharedassets%d.assets", index);
        return true;
    }
    if (!levelPath.empty())
    {
        ErrorString(
            FormatString("Level '%s' (%d) couldn't be loaded: its file '%s' is missing or unreadable.",
                         name.c_str(), index, levelPath.c_str()));
        NoteRequiredFileFailure(levelPath);
        levelPath.clear();
        return false;
    }
    ErrorString(
        FormatString("Level '%s' (%d) couldn't be loaded because it has not been added to the build "
                     "settings.\nTo add a level to the build settings use the menu File->Build Settings...",
                     name.c_str(), index));
    return false;
}

bool IsStreamedLevelLoaded(const std::string& name)
{
    PersistentManager* persistent = GetPersistentManagerPtr();
    return persistent &&
           persistent->InsertPathName(FormatString("BuildPlayer-%s", name.c_str()), false) != -1;
}

// Loads the first level and returns only when it is integrated. The managers are bound once before
// the load, and the time is reset after it so that the game's clock starts with the level in
// place.
void LoadFirstLevel()
{
    GetCurrentLevelInfo().Reset(-1);
    GetObjectModel().RebindManagersToLoadedObjects();
    PreloadLevelOperation* operation =
        QueueLoadLevelOperation("mainData", "sharedassets0.assets", 0, kLoadMainData, true);
    WaitForBackgroundLoading();
    operation->Release();
    if (TimeManager* time = GetTimeManagerPtr())
        time->ResetTime();
}

// Duplicates do no harm, since IntegrateSingle marks an object only while its flag is unset. IDs
// of objects that have died are dropped at the next single load.
void MarkDontDestroyOnLoad(int32_t instanceID)
{
    GetCurrentLevelInfo().keptObjects.push_back(instanceID);
}

int GetLoadedLevel()
{
    return GetCurrentLevelInfo().levelIndex;
}

std::string GetLoadedLevelName()
{
    const CurrentLevelInfo& level = GetCurrentLevelInfo();
    // Index 0 and up take the name from the build settings. Below that, only a level loaded by
    // name has one, and before the first load the result is empty.
    if (level.levelIndex >= 0)
    {
        BuildSettings* build = GetBuildSettingsPtr();
        return build ? build->GetLevelName(level.levelIndex) : std::string();
    }
    return level.loadedByName ? level.levelName : std::string();
}

int GetLevelCount()
{
    BuildSettings* build = GetBuildSettingsPtr();
    return build ? build->GetLevelCount() : 0;
}

bool IsLoadingLevel()
{
    return HasPendingLoadOperations();
}
