#include "Runtime/Persistence/PersistentManager.h"

#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Files/FileSystem.h"
#include "Runtime/Core/Files/RequiredFileFailures.h"
#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/MemoryArena.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Core/Strings/StringCompare.h"
#include "Runtime/Core/Threads/ThreadPriority.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/GlobalObjectMutex.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Persistence/PersistenceModule.h"
#include "Runtime/Persistence/SerializedFile.h"
#include "Runtime/Serialize/InstanceIDConversion.h"
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Serialize/SerializationRegistries.h"
#include "Runtime/Serialize/TransferFlags.h"

#include <algorithm>

namespace
{
PersistentManager* s_PersistentManager = nullptr;

// The built-in names a downloaded file may refer to besides files of the data folder.
const char* const kBuiltinResourceNames[] = {
    "library/vorna default resources",
    "library/vorna_web_old",
    "library/vorna editor resources",
    "resources/vorna_builtin_extra",
};

// Externals of a file that came from memory (a download) must stay inside the data folder:
// relative, without ".." steps, or one of the built-in names.
bool IsSafeExternalPath(const std::string& path)
{
    for (const char* name : kBuiltinResourceNames)
        if (CompareStringNoCase(path.c_str(), name) == 0)
            return true;
    if (path.empty() || path[0] == '/')
        return false;
    size_t start = 0;
    while (start <= path.size())
    {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        if (path.compare(start, end - start, "..") == 0)
            return false;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return true;
}
} // namespace

PersistentManager& GetPersistentManager()
{
    Assert(s_PersistentManager != nullptr);
    return *s_PersistentManager;
}

PersistentManager* GetPersistentManagerPtr()
{
    return s_PersistentManager;
}

double GetIntegrationTimeBudget(int loadingPriority)
{
    switch (loadingPriority)
    {
    case kLowPriority:
        return 0.002;
    case kBelowNormalPriority:
        return 0.004;
    case kNormalPriority:
        return 0.010;
    case kHighPriority:
        return 0.050;
    default:
        return 0.004;
    }
}

PersistentManager::PersistentManager(int cachedBlocksPerFile)
    : m_Remapper(std::make_unique<Remapper>()), m_CachedBlocksPerFile(cachedBlocksPerFile)
{
    RegisterBuiltinTypeNameConversions();
    s_PersistentManager = this;
    m_Record = std::make_unique<ModuleInstaller>();
    m_Record->Install(kPersistenceModule);
}

PersistentManager::~PersistentManager()
{
    // Objects read on the loading thread but never integrated are in no map: free them here.
    m_IntegrationQueue.ExtractAll(
        [](const IntegrationRecord& record)
        {
            if (record.object != nullptr)
                DestroyAndFreeObject(record.object);
        });
    for (size_t i = 0; i < m_Files.size(); ++i)
        m_Files[i].file.reset();
    m_Remapper.reset();
    ClearSerializationRegistries();
    m_Record->Uninstall();
    if (s_PersistentManager == this)
        s_PersistentManager = nullptr;
}

void PersistentManager::AddFileSlot()
{
    m_Files.emplace_back();
    m_GlobalToLocal.emplace_back();
    m_LocalToGlobal.emplace_back();
}

// ---------------------------------------------------------------------------------------------
// Paths and files

void PersistentManager::SetPathRemap(const std::string& path, const std::string& replacement)
{
    Mutex::AutoLock lock(m_Mutex);
    auto it = std::find_if(m_PathRemap.begin(), m_PathRemap.end(),
                           [&](const auto& entry) { return CompareStringNoCase(entry.first, path) == 0; });
    if (replacement.empty())
    {
        if (it != m_PathRemap.end())
            m_PathRemap.erase(it);
        return;
    }
    if (it != m_PathRemap.end())
        it->second = replacement;
    else
    {
        m_PathRemap.emplace_back(path, replacement);
        std::sort(m_PathRemap.begin(), m_PathRemap.end(),
                  [](const auto& a, const auto& b) { return CompareStringNoCase(a.first, b.first) < 0; });
    }
}

std::string PersistentManager::ResolvePath(const std::string& path)
{
    Mutex::AutoLock lock(m_Mutex);
    for (const auto& entry : m_PathRemap)
        if (CompareStringNoCase(entry.first, path) == 0)
            return entry.second;
    return MakeAbsolutePath(path);
}

bool PersistentManager::IsBuiltinResourcePath(const std::string& path) const
{
    return CompareStringNoCase(path.c_str(), "library/vorna default resources") == 0 ||
           CompareStringNoCase(path.c_str(), "library/vorna_web_old") == 0 ||
           CompareStringNoCase(path.c_str(), "library/vorna editor resources") == 0;
}

SerializedFile* PersistentManager::GetSerializedFile(int fileIndex)
{
    Mutex::AutoLock lock(m_Mutex);
    return OpenFile(fileIndex);
}

SerializedFile* PersistentManager::GetSerializedFile(const std::string& path)
{
    const int index = InsertPathName(path, true);
    return index >= 0 ? OpenFile(index) : nullptr;
}

SerializedFile* PersistentManager::OpenFile(int fileIndex)
{
    if (fileIndex < 0 || static_cast<size_t>(fileIndex) >= m_Files.size())
        return nullptr;
    if (m_Files[fileIndex].file)
        return m_Files[fileIndex].file.get();
    const std::string path = GetPathName(fileIndex);
    if (path.empty())
        return nullptr;
    const std::string resolved = ResolvePath(path);
    if (!FileExists(resolved))
        return nullptr;
    const bool builtin = IsBuiltinResourcePath(path);

    std::unique_ptr<ResourceImage> images[kResourceImageCount];
    for (int i = 0; i < kResourceImageCount; ++i)
    {
        const std::string imagePath = resolved + "." + kResourceImageExtensions[i];
        if (FileExists(imagePath))
            images[i] = std::make_unique<ResourceImage>(imagePath, i == kResourceImageStream);
    }
    auto file = std::make_unique<SerializedFile>();
    if (!file->InitializeFromFile(resolved, images, 7168, static_cast<size_t>(m_CachedBlocksPerFile),
                                  builtin ? kTransferBuiltinResourceFile : 0, 0))
    {
        // A header that does not fit the file (a truncated file, most often) is named too.
        if (!file->HasReportedCorruption())
        {
            ErrorString(
                FormatString("Failed to read file '%s' because it is corrupted (its header does not fit "
                             "the file).",
                             resolved.c_str()));
            NoteRequiredFileFailure(resolved);
        }
        return nullptr;
    }
    RecordExternals(fileIndex, *file);
    m_Files[fileIndex].file = std::move(file);
    return m_Files[fileIndex].file.get();
}

SerializedFile* PersistentManager::OpenFileForObject(int fileIndex, int32_t localID)
{
    SerializedFile* file = OpenFile(fileIndex);
    if (file != nullptr || !m_MissingFilesAreFailures || fileIndex < 0 ||
        static_cast<size_t>(fileIndex) >= m_Files.size() || m_Files[fileIndex].missingReported)
        return file;
    const std::string path = GetPathName(fileIndex);
    if (path.empty())
        return nullptr;
    const std::string resolved = ResolvePath(path);
    if (FileExists(resolved))
        return nullptr;
    m_Files[fileIndex].missingReported = true;
    ErrorString(FormatString("The file '%s' is missing: path ID %d and every other object it holds cannot be "
                             "loaded.",
                             resolved.c_str(), localID));
    // A bundle may leave out the default resources (then their objects are absent, as named
    // above); a file of its own or of the player's installation it may not.
    if (!IsBuiltinResourcePath(path))
        NoteRequiredFileFailure(resolved);
    return nullptr;
}

void PersistentManager::RecordExternals(int fileIndex, SerializedFile& file)
{
    m_Files[fileIndex].highestPathID = std::max(m_Files[fileIndex].highestPathID, file.GetHighestID());
    for (size_t i = 0; i < file.GetExternalCount(); ++i)
    {
        const std::string& externalPath = file.GetExternal(i).pathName;
        if (file.IsMemoryBacked() && !IsSafeExternalPath(externalPath))
        {
            ErrorString(FormatString(
                "The file '%s' refers to '%s', which lies outside the data folder; its references "
                "there are ignored.",
                GetPathName(fileIndex).c_str(), externalPath.c_str()));
            continue;
        }
        // Inserting may add slots: index the vectors afresh each time.
        const int global = InsertPathName(externalPath, true);
        const int local = static_cast<int>(i) + 1;
        m_LocalToGlobal[fileIndex][local] = global;
        m_GlobalToLocal[fileIndex][global] = local;
    }
    m_LocalToGlobal[fileIndex][0] = fileIndex;
    m_GlobalToLocal[fileIndex][fileIndex] = 0;
}

void PersistentManager::DestroyFile(int fileIndex)
{
    m_Files[fileIndex].file.reset();
    m_GlobalToLocal[fileIndex].clear();
    m_LocalToGlobal[fileIndex].clear();
}

bool PersistentManager::IsFileLoaded(const std::string& path)
{
    Mutex::AutoLock lock(m_Mutex);
    const int index = InsertPathName(path, false);
    return index >= 0 && m_Files[index].file != nullptr;
}

bool PersistentManager::LoadFileFromMemory(const std::string& path, uint8_t* const* blocks,
                                           uint32_t startOffset, size_t length)
{
    Mutex::AutoLock lock(m_Mutex);
    const int index = InsertPathName(path, true);
    DestroyFile(index);
    auto file = std::make_unique<SerializedFile>();
    const uint32_t options =
        kTransferFromSerializedFile | (IsBuiltinResourcePath(path) ? kTransferBuiltinResourceFile : 0);
    if (!file->InitializeFromMemory(path, blocks, length, options, startOffset))
        return false;
    RecordExternals(index, *file);
    m_Files[index].file = std::move(file);
    Mutex::AutoLock paths(m_PathsMutex);
    m_MemoryLoadedPaths.insert(path);
    return true;
}

void PersistentManager::UnloadFile(const std::string& path)
{
    Mutex::AutoLock lock(m_Mutex);
    const int index = InsertPathName(path, false);
    if (index >= 0)
        DestroyFile(index);
    Mutex::AutoLock paths(m_PathsMutex);
    m_MemoryLoadedPaths.erase(path);
}

void PersistentManager::UnloadUnusedSerializedFiles()
{
    Mutex::AutoLock lock(m_Mutex);
    int unloaded = 0;
    int kept = 0;
    for (size_t i = 0; i < m_Files.size(); ++i)
    {
        if (!m_Files[i].file)
            continue;
        if (m_Files[i].file->IsMemoryBacked())
        {
            ++kept;
            continue;
        }
        DestroyFile(static_cast<int>(i));
        ++unloaded;
    }
    PrintConsole("Unloading %d Unused Serialized files (Serialized files now loaded: %d / Dirty serialized "
                 "files: %d)\n",
                 unloaded, kept, 0);
    if (!m_AwakeQueueInUse.exchange(true))
    {
        m_AwakeQueue.ClearAll();
        m_AwakeQueueInUse.store(false);
    }
    {
        Mutex::AutoLock integration(m_IntegrationMutex);
        m_IntegrationQueue.ReleaseMemory();
    }
    std::vector<int32_t>().swap(m_SpareLocalIDs);
    std::vector<int32_t>().swap(m_SpareInstanceIDs);
    SerializedFile::ReleaseSpareObjectTable();
}

size_t PersistentManager::GetKeptLoadCapacity()
{
    Mutex::AutoLock lock(m_Mutex);
    size_t capacity = 0;
    if (!m_AwakeQueueInUse.exchange(true))
    {
        capacity += m_AwakeQueue.GetTotalCapacity();
        m_AwakeQueueInUse.store(false);
    }
    Mutex::AutoLock integration(m_IntegrationMutex);
    return capacity + m_IntegrationQueue.GetCapacity();
}

bool PersistentManager::IsPathInLoadedSet(const std::string& path)
{
    Mutex::AutoLock paths(m_PathsMutex);
    return m_MemoryLoadedPaths.count(path) != 0;
}

// ---------------------------------------------------------------------------------------------
// Identifiers

int32_t PersistentManager::PathAndLocalIDToInstanceID(const std::string& path, int32_t localID)
{
    Mutex::AutoLock lock(m_Mutex);
    const int index = InsertPathName(path, true);
    return m_Remapper->GetOrCreateInstanceID(index, localID);
}

Remapper::FileAndLocalID PersistentManager::InstanceIDToFileIndexAndLocalID(int32_t instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Remapper->InstanceIDToFileAndLocalID(instanceID);
}

void PersistentManager::PushActiveFile(int fileIndex)
{
    m_ActiveFiles.push_back(fileIndex);
}

void PersistentManager::PopActiveFile()
{
    Assert(!m_ActiveFiles.empty());
    if (!m_ActiveFiles.empty())
        m_ActiveFiles.pop_back();
}

int32_t PersistentManager::FileAndPathIDToInstanceID(int32_t fileID, int32_t pathID)
{
    Mutex::AutoLock lock(m_Mutex);
    Assert(!m_ActiveFiles.empty());
    if (m_ActiveFiles.empty() || pathID == 0)
        return 0;
    const int current = m_ActiveFiles.back();
    int global = current;
    if (fileID != 0)
    {
        const auto& localToGlobal = m_LocalToGlobal[current];
        auto it = localToGlobal.find(fileID);
        if (it == localToGlobal.end())
            return 0;
        global = it->second;
    }
    // The remapper's entries outlive the objects being read: never from their arena.
    MemoryArenaScope remapperMemory(nullptr);
    return m_Remapper->GetOrCreateInstanceID(global, pathID);
}

void PersistentManager::InstanceIDToFileAndPathID(int32_t instanceID, int32_t& fileID, int32_t& pathID)
{
    fileID = 0;
    pathID = 0;
    Mutex::AutoLock lock(m_Mutex);
    if (instanceID == 0 || m_ActiveFiles.empty())
        return;
    const Remapper::FileAndLocalID where = m_Remapper->InstanceIDToFileAndLocalID(instanceID);
    if (where.fileIndex == -1)
        return;
    const int current = m_ActiveFiles.back();
    auto found = m_GlobalToLocal[current].find(where.fileIndex);
    if (found != m_GlobalToLocal[current].end())
    {
        fileID = found->second;
        pathID = where.localID;
        return;
    }
    // A file not referenced yet becomes the current file's next external.
    if (m_LocalToGlobal[current].empty())
    {
        m_LocalToGlobal[current][0] = current;
        m_GlobalToLocal[current][current] = 0;
    }
    int local;
    if (SerializedFile* file = m_Files[current].file.get())
    {
        ExternalReference external;
        external.pathName = GetPathName(where.fileIndex);
        file->AddExternal(external);
        local = static_cast<int>(file->GetExternalCount());
    }
    else
        local = m_LocalToGlobal[current].rbegin()->first + 1;
    m_LocalToGlobal[current][local] = where.fileIndex;
    m_GlobalToLocal[current][where.fileIndex] = local;
    fileID = local;
    pathID = where.localID;
}

std::vector<std::string> PersistentManager::GetExternalPaths(int fileIndex)
{
    Mutex::AutoLock lock(m_Mutex);
    std::vector<std::string> paths;
    if (fileIndex < 0 || static_cast<size_t>(fileIndex) >= m_LocalToGlobal.size())
        return paths;
    for (const auto& [local, global] : m_LocalToGlobal[fileIndex])
    {
        if (local == 0)
            continue;
        paths.resize(static_cast<size_t>(local));
        paths[static_cast<size_t>(local) - 1] = GetPathName(global);
    }
    return paths;
}

void PersistentManager::DetachObjectFromFile(Object& object, int mode)
{
    if (object.IsPersistent())
        DetachObject(object.GetInstanceID(), &object, mode);
}

void PersistentManager::DetachObjectFromFile(int32_t instanceID, int mode)
{
    Object* object = Object::IDToPointerLocked(instanceID);
    if (object != nullptr && !object->IsPersistent())
        return;
    DetachObject(instanceID, object, mode);
}

void PersistentManager::DetachObject(int32_t instanceID, Object* object, int mode)
{
    Mutex::AutoLock lock(m_Mutex);
    const Remapper::FileAndLocalID where = m_Remapper->InstanceIDToFileAndLocalID(instanceID);
    if (mode == 1 && where.fileIndex != -1)
    {
        if (SerializedFile* file = OpenFile(where.fileIndex))
            file->MarkObjectDestroyed(where.localID);
    }
    m_Remapper->Remove(instanceID);
    if (object != nullptr)
        object->SetPersistentFlag(false);
}

void PersistentManager::ListObjectsOfFile(const std::string& path, std::vector<StoredObjectRecord>& objects)
{
    Mutex::AutoLock lock(m_Mutex);
    SerializedFile* file = GetSerializedFile(path);
    if (!file)
        return;
    std::vector<int32_t> localIDs;
    file->GetLiveObjectIDs(localIDs);
    for (int32_t localID : localIDs)
        objects.push_back(
            StoredObjectRecord{PathAndLocalIDToInstanceID(path, localID), file->GetClassIDOfObject(localID)});
}

void PersistentManager::ReserveInstanceIDRanges()
{
    Mutex::AutoLock lock(m_Mutex);
    m_Remapper->RaiseHighestID(10000);
    ReserveRunTimeInstanceIDs();
}

// ---------------------------------------------------------------------------------------------
// Objects

Object* PersistentManager::LoadObjectFromFile(int32_t instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    if (IsWaitingForIntegration(instanceID))
    {
        if (Object* object = IntegrateThreadedObject(instanceID))
            return object;
    }
    const Remapper::FileAndLocalID where = m_Remapper->InstanceIDToFileAndLocalID(instanceID);
    if (where.fileIndex == -1)
        return nullptr;
    SerializedFile* file = OpenFileForObject(where.fileIndex, where.localID);
    if (file == nullptr)
        return nullptr;
    Object* object = nullptr;
    PushActiveFile(where.fileIndex);
    file->ReadObject(where.localID, instanceID, kCreateObjectDefault, true, object);
    PopActiveFile();
    if (object != nullptr)
        object->FinishLoading(kFinishLoadingFromFile);
    return object;
}

bool PersistentManager::ReloadFromDisk(Object& object)
{
    Mutex::AutoLock lock(m_Mutex);
    const int32_t instanceID = object.GetInstanceID();
    const Remapper::FileAndLocalID where = m_Remapper->InstanceIDToFileAndLocalID(instanceID);
    if (where.fileIndex == -1)
    {
        ErrorString("Trying to reload asset from disk that is not stored on disk");
        return false;
    }
    SerializedFile* file = OpenFile(where.fileIndex);
    if (file == nullptr)
    {
        ErrorString("Trying to reload asset but can't find object on disk");
        return false;
    }
    Object* target = &object;
    PushActiveFile(where.fileIndex);
    file->ReadObject(where.localID, instanceID, kCreateObjectDefault, true, target);
    PopActiveFile();
    object.FinishLoading(kFinishLoadingFromFile);
    return true;
}

bool PersistentManager::IsObjectAvailable(int32_t instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    if (IsObjectAwaitingIntegration(instanceID))
        return true;
    const Remapper::FileAndLocalID where = m_Remapper->InstanceIDToFileAndLocalID(instanceID);
    if (where.fileIndex == -1)
        return false;
    SerializedFile* file = OpenFile(where.fileIndex);
    if (file == nullptr || !file->IsAvailable(where.localID))
        return false;
    const ClassRecord* record = FindClassRecord(file->GetClassIDOfObject(where.localID));
    return record != nullptr && !record->isAbstract;
}

// ---------------------------------------------------------------------------------------------

PathNamePersistentManager::PathNamePersistentManager(int cachedBlocksPerFile)
    : PersistentManager(cachedBlocksPerFile)
{
}

int PathNamePersistentManager::InsertPathName(const std::string& path, bool create)
{
    Lock();
    const std::string key = ToLower(path);
    auto it = m_PathToIndex.find(key);
    int index = -1;
    if (it != m_PathToIndex.end())
        index = it->second;
    else if (create)
    {
        index = static_cast<int>(m_Paths.size());
        m_PathToIndex.emplace(key, index);
        m_Paths.push_back(path);
        AddFileSlot();
    }
    Unlock();
    return index;
}

std::string PathNamePersistentManager::GetPathName(int fileIndex)
{
    Lock();
    std::string path = fileIndex >= 0 && static_cast<size_t>(fileIndex) < m_Paths.size() ? m_Paths[fileIndex]
                                                                                         : std::string();
    Unlock();
    return path;
}
