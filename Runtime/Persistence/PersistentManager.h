#pragma once

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Memory/FixedBlockPool.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Objects/PersistentObjectStore.h"
#include "Runtime/Objects/PostLoadQueue.h"
#include "Runtime/Persistence/Internal/IntegrationQueue.h"
#include "Runtime/Persistence/Remapper.h"
#include "Runtime/Serialize/InstanceIDConversion.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class LoadProgress;
class MemoryArena;
class Object;
class PostLoadQueue;
class SerializedFile;

// Connects objects in memory with objects in serialized files: a global index per file path,
// lazily opened files, the instance IDs of file-backed objects (through the Remapper), the
// conversion of references inside files, loading of single objects, and loading on the
// loading thread with integration on the main thread.
//
// Locks, always in this order: the main mutex (files, maps, remapper, loading; the loading
// thread holds it for a whole batch), then the integration mutex (objects awaiting the main
// thread) or the paths mutex (memory-loaded paths). The global object mutex is taken inside
// the main mutex; the integration mutex is never held while taking the main mutex.
class ModuleInstaller;

class PersistentManager : public IPersistentObjectStore, public IInstanceIDConversion
{
  public:
    explicit PersistentManager(int cachedBlocksPerFile);
    ~PersistentManager() override;
    PersistentManager(const PersistentManager&) = delete;
    PersistentManager& operator=(const PersistentManager&) = delete;

    // File identities; -1 when the path is unknown and create is false.
    virtual int InsertPathName(const std::string& path, bool create) = 0;
    virtual std::string GetPathName(int fileIndex) = 0;

    // Paths and files.
    void SetPathRemap(const std::string& path, const std::string& replacement);
    // Whether reading an object from a file that is not there is logged and fails the run (the
    // player); off for tools, which read files while later ones are still being written.
    void SetMissingFilesAreFailures(bool failures) { m_MissingFilesAreFailures = failures; }
    std::string ResolvePath(const std::string& path);
    // The open file, opening it first; null when it cannot be opened.
    SerializedFile* GetSerializedFile(int fileIndex);
    // The same by path (inserting it); takes no lock: the caller holds the main mutex.
    SerializedFile* GetSerializedFile(const std::string& path);
    bool IsFileLoaded(const std::string& path);
    // The blocks stay the caller's and must outlive the file.
    bool LoadFileFromMemory(const std::string& path, uint8_t* const* blocks, uint32_t startOffset,
                            size_t length);
    void UnloadFile(const std::string& path);
    // Unloads the files not backed by memory and gives back what loads keep for the next one
    // (the post-load queue, the integration records, the ID lists, a closed file's table).
    void UnloadUnusedSerializedFiles() override;
    // Post-load queue items and integration records kept for the next load.
    size_t GetKeptLoadCapacity();
    bool IsPathInLoadedSet(const std::string& path);

    // Identifiers.
    int32_t PathAndLocalIDToInstanceID(const std::string& path, int32_t localID);
    // Relative to the top of the active-file stack; see InstanceIDConversion.h.
    int32_t FileAndPathIDToInstanceID(int32_t fileID, int32_t pathID) override;
    void InstanceIDToFileAndPathID(int32_t instanceID, int32_t& fileID, int32_t& pathID) override;
    // (file index, local ID) of an instance ID; (-1, 0) when no file backs it.
    Remapper::FileAndLocalID InstanceIDToFileIndexAndLocalID(int32_t instanceID);
    void DetachObjectFromFile(int32_t instanceID, int mode);
    void ReserveInstanceIDRanges() override;
    // The file whose references are converted: pushed around every read or write of a file's
    // objects. The caller holds the main mutex.
    void PushActiveFile(int fileIndex);
    void PopActiveFile();
    // The paths of the files a file refers to, in file ID order (file ID 1 first).
    std::vector<std::string> GetExternalPaths(int fileIndex);

    // Objects.
    Object* LoadObjectFromFile(int32_t instanceID);
    bool ReloadFromDisk(Object& object);
    bool IsObjectAvailable(int32_t instanceID) override;

    void Lock() { m_Mutex.Lock(); }
    void Unlock() { m_Mutex.Unlock(); }

    // Loading on the loading thread. localIDs null with count -1: every live object of the
    // file. instanceIDs, when given, receives count IDs (0 for objects skipped).
    void LoadFileCompletelyThreaded(const std::string& path, const int32_t* localIDs, int32_t* instanceIDs,
                                    int count, bool preallocate, LoadProgress* progress);
    void LoadObjectsThreaded(const int32_t* instanceIDs, int count, LoadProgress* progress);
    Object* LoadObjectForIntegration(int32_t instanceID) override;
    // Main thread: integrates waiting objects one by one for at most limitSeconds (at least
    // one when one is ready), only while the loading thread allows it.
    void IntegrateThreadedObjects(double limitSeconds);
    void IntegrateAllThreadedObjects();
    // Moves the completed waiting objects into the caller's queue without integrating them.
    void ExtractAwakeQueue(PostLoadQueue& queue);
    // Lends a level load the kept post-load queue: swapped into queue, which must be empty.
    // False, queue untouched, while the kept one is in use.
    bool BorrowKeptQueue(PostLoadQueue& queue);
    // Takes a borrowed queue back, emptied, with the capacity it grew; queue is left empty.
    void ReturnKeptQueue(PostLoadQueue& queue);
    // Loading thread: lets the main thread integrate step by step until nothing waits.
    void AllowIntegrationAndWait();
    bool HasObjectsToIntegrate();
    bool IsObjectAwaitingIntegration(int32_t instanceID);
    Object* IntegrateThreadedObject(int32_t instanceID);

    // The object core's questions (IPersistentObjectStore).
    Object* LoadObject(int32_t instanceID) override { return LoadObjectFromFile(instanceID); }
    void DetachObjectFromFile(Object& object, int mode) override;
    void ListObjectsOfFile(const std::string& path, std::vector<StoredObjectRecord>& objects) override;

    int GetCachedBlocksPerFile() const { return m_CachedBlocksPerFile; }

  protected:
    // Called by a subclass when InsertPathName creates an index.
    void AddFileSlot();

  private:
    struct FileSlot
    {
        std::unique_ptr<SerializedFile> file;
        int32_t highestPathID = 0;
        bool missingReported = false;
    };
    typedef IntegrationQueue::Record IntegrationRecord;

    SerializedFile* OpenFile(int fileIndex);
    // OpenFile for reading an object of the file: with missing files as failures, a file that is
    // not there is logged once, naming it and the object, and fails the run as a required file.
    SerializedFile* OpenFileForObject(int fileIndex, int32_t localID);
    void RecordExternals(int fileIndex, SerializedFile& file);
    void DestroyFile(int fileIndex);
    bool IsBuiltinResourcePath(const std::string& path) const;
    // Reads one object on the loading thread into a new integration record (byDereference:
    // noting its ID as read by a single-object load). The caller holds the main mutex.
    Object* ReadObjectThreaded(SerializedFile& file, int32_t localID, int32_t instanceID, bool persistent,
                               bool byDereference);
    // A record {ID, its object or none, not completed} at the end of the queue, under the
    // integration mutex; returns its position. Marks the reads completed so far on the way.
    uint64_t AddIntegrationRecord(int32_t instanceID, Object* object);
    // Sets the completed byte of the records m_CompletedReads names; the caller holds the
    // integration mutex (Flush takes it).
    void MarkCompletedRecords();
    void FlushCompletedReads();
    bool IsWaitingForIntegration(int32_t instanceID);
    // Drops IDs already waiting or already in memory (sets them to 0).
    void ClearLoadedOrWaiting(std::vector<int32_t>& instanceIDs);
    void RegisterLoadedObject(Object& object);
    void DetachObject(int32_t instanceID, Object* object, int mode);

    std::vector<FileSlot> m_Files;
    bool m_MissingFilesAreFailures = false;
    std::vector<std::map<int, int>> m_GlobalToLocal;
    std::vector<std::map<int, int>> m_LocalToGlobal;
    std::unique_ptr<Remapper> m_Remapper;
    // The persistence record, installed for the manager's life (PersistenceModule.h).
    std::unique_ptr<ModuleInstaller> m_Record;
    std::vector<std::pair<std::string, std::string>> m_PathRemap;
    int m_CachedBlocksPerFile;
    std::deque<int> m_ActiveFiles;
    std::set<std::string> m_MemoryLoadedPaths;

    Mutex m_Mutex;
    Mutex m_IntegrationMutex;
    Mutex m_PathsMutex;
    std::atomic<bool> m_IntegrationAllowed{false};

    // Objects read on the loading thread wait here for the main thread; guarded by the
    // integration mutex. The map of records not found by bisection takes its nodes from the
    // pool (label PoolAlloc).
    FixedBlockPool m_MapPool{"RemapperMap pool", 64, 16384, MemoryLabel::PoolAlloc};
    IntegrationQueue m_IntegrationQueue{m_MapPool};
    // While a whole file loads (under the main mutex): the arena its objects and their small
    // arrays come from.
    MemoryArena* m_LoadArena = nullptr;
    // Written under both mutexes: the IDs read by single-object loads during a batch (the
    // loading thread holds the main mutex for a whole batch).
    std::set<int32_t> m_LoadedByDereference;
    // Under the main mutex: records whose object was read and woken, not marked completed yet.
    struct CompletedRead
    {
        uint64_t position;
        int32_t instanceID;
    };
    static constexpr size_t kMaxCompletedReads = 16;
    CompletedRead m_CompletedReads[kMaxCompletedReads];
    size_t m_CompletedReadCount = 0;
    // Kept across loads so that a load as large as an earlier one finds them faulted in: the
    // post-load queue IntegrateAllThreadedObjects fills (set while in use: a nested call takes a
    // queue of its own), and the ID lists of a whole-file load (guarded by the main mutex).
    PostLoadQueue m_AwakeQueue{MemoryLabel::Serialization};
    std::atomic<bool> m_AwakeQueueInUse{false};
    std::vector<int32_t> m_SpareLocalIDs;
    std::vector<int32_t> m_SpareInstanceIDs;
};

// Path names are the file identities; paths that differ only in the case of A-Z are one file,
// spelled as first inserted.
class PathNamePersistentManager : public PersistentManager
{
  public:
    VORNA_LABELLED_NEW(MemoryLabel::Manager)

    explicit PathNamePersistentManager(int cachedBlocksPerFile);

    int InsertPathName(const std::string& path, bool create) override;
    std::string GetPathName(int fileIndex) override;

  private:
    std::map<std::string, int> m_PathToIndex;
    std::vector<std::string> m_Paths;
};

// The process-wide manager, published by its constructor and cleared by its destructor.
PersistentManager& GetPersistentManager();
PersistentManager* GetPersistentManagerPtr();

// The budget for integrating loaded objects per frame by loading priority: low 2 ms, below
// normal 4, normal 10, high 50, any other 4.
double GetIntegrationTimeBudget(int loadingPriority);
