/*
 * Registers the serialized files inside a web stream with the persistent manager, finds the
 * AssetBundle object among them, and later takes the files away again. A load checks the stream
 * first, then registers file by file; a failure unloads what it had registered. On success the
 * found object takes over the list of file names and one reference to the stream, whose memory the
 * files read from. Unload or the destructor gives both back, files first.
 */
#include "Runtime/Player/AssetBundle.h"

#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Files/FileSystem.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Strings/EngineVersion.h"
#include "Runtime/Core/Strings/StringCompare.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Services/Web/FileStream.h"
#include "Runtime/Services/Web/WebStream.h"

#include <set>

VORNA_IMPLEMENT_OBJECT_CLASS(AssetBundle, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(AssetBundle)

namespace
{
// A bundle's files take the names its directory gives them, which come from the download: a name
// must not make a bundle file pass for one of the player's own (a level, the built-in
// resources) or reach into a folder.
// File identities ignore the case of A-Z, so the data folder's names are compared that way.
bool IsSafeBundleFileName(const std::string& name)
{
    // The leading dot covers "." and ".."; the backslash and colon cover Windows folders and
    // drives.
    if (name.empty() || name[0] == '.' || name.find_first_of("/\\:") != std::string::npos)
        return false;
    std::set<std::string> own;
    ListDirectory(MakeAbsolutePath(""), own);
    for (const std::string& path : own)
        if (CompareStringNoCase(GetPathLastComponent(path), name) == 0)
            return false;
    return true;
}

void UnloadBundleFiles(PersistentManager& persistent, const std::vector<std::string>& paths)
{
    for (const std::string& path : paths)
        persistent.UnloadFile(path);
}
} // namespace

AssetBundle::AssetBundle(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

AssetBundle::~AssetBundle()
{
    ReleaseFiles();
}

AssetBundle::Range AssetBundle::GetNameRange(const std::string& name) const
{
    // Only the asked name is lowered, so the stored keys must be lower case already: "Hero" finds
    // "hero". An unknown name gives an empty range, with both iterators equal.
    return m_Container.equal_range(ToLower(name));
}

void AssetBundle::ReleaseFiles()
{
    // The files read from the stream's blocks, so they are unloaded before the stream's reference
    // goes. Clearing both members lets the destructor run this again after Unload without a second
    // release.
    if (PersistentManager* persistent = GetPersistentManagerPtr())
        UnloadBundleFiles(*persistent, m_Paths);
    m_Paths.clear();
    if (m_Stream != nullptr)
        m_Stream->Release();
    m_Stream = nullptr;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects)
{
    PersistentManager* persistent = GetPersistentManagerPtr();
    if (unloadAllLoadedObjects && persistent != nullptr)
    {
        // The records must be listed while the files are still registered, before ReleaseFiles.
        std::vector<StoredObjectRecord> stored;
        for (const std::string& path : m_Paths)
            persistent->ListObjectsOfFile(path, stored);
        const int32_t self = GetInstanceID();
        // Game objects take their components and hierarchies with them, so components come last
        // and every ID is looked up again.
        for (int pass = 0; pass < 2; ++pass)
            for (const StoredObjectRecord& record : stored)
            {
                const bool component = IsDerivedFromClassID(record.classID, Component::kClassID);
                // Pass 0 takes what is not a component, pass 1 the components still left. The
                // bundle itself is skipped, since this method is still running on it.
                if (record.instanceID != self && component == (pass == 1))
                    DestroyObjectImmediate(Object::IDToPointer(record.instanceID), true);
            }
    }
    ReleaseFiles();
    // This comes last: no member may be touched once the object is destroyed.
    DestroyObjectImmediate(this);
}

AssetBundle* LoadAssetBundleFromWebStream(WebStream& stream, bool checkCompatibility, std::string& error)
{
    if (!stream.IsFinished() && !stream.HasError())
        stream.WaitAndUpdate();
    if (stream.HasError())
    {
        error = stream.GetErrorText();
        return nullptr;
    }
    FileStream* files = stream.GetFileStream();
    if (files == nullptr || files->GetMemoryBlocks() == nullptr)
    {
        error = "The asset bundle's stream holds no files in memory.";
        return nullptr;
    }
    const std::string& version = stream.GetHeader().engineVersion;
    // A header without a version passes the check; any other must equal this engine's version
    // string exactly.
    if (checkCompatibility && !version.empty() && version != kEngineVersionString)
    {
        error = "The asset bundle was built by engine version " + version + ", which this player (" +
                kEngineVersionString + ") does not load.";
        return nullptr;
    }
    PersistentManager* persistent = GetPersistentManagerPtr();
    if (persistent == nullptr)
    {
        error = "The asset bundle's files can't be loaded without a persistent manager.";
        return nullptr;
    }

    std::vector<std::string> paths;
    // paths holds only files this call registered, so a failure leaves another bundle's file of
    // the same name alone.
    const auto fail = [&](const std::string& text) -> AssetBundle*
    {
        UnloadBundleFiles(*persistent, paths);
        error = text;
        return nullptr;
    };
    for (const FileEntry& entry : files->GetDirectory())
    {
        if (!IsSafeBundleFileName(entry.name))
            return fail("The asset bundle's file name \"" + entry.name +
                        "\" is refused: it names a folder or one of the player's own files.");
        if (persistent->IsFileLoaded(entry.name))
            return fail("The asset bundle's file \"" + entry.name +
                        "\" is loaded already (from another bundle).");
        // The reader spans the payload up to the file's end; the file starts at its offset.
        if (!persistent->LoadFileFromMemory(entry.name, entry.blocks, entry.start, entry.end))
            return fail("The asset bundle's file \"" + entry.name + "\" is not a serialized file.");
        paths.push_back(entry.name);
    }
    AssetBundle* bundle = nullptr;
    // The files are all registered before the object is read, as it may refer to objects in other
    // files. The break ends the search of one file at its first AssetBundle record; if that gave
    // no object, the next file is tried.
    for (size_t i = 0; i < paths.size() && bundle == nullptr; ++i)
    {
        std::vector<StoredObjectRecord> stored;
        persistent->ListObjectsOfFile(paths[i], stored);
        for (const StoredObjectRecord& record : stored)
            if (record.classID == AssetBundle::kClassID)
            {
                bundle = dynamic_cast<AssetBundle*>(DereferenceInstanceID(record.instanceID));
                break;
            }
    }
    if (bundle == nullptr)
        return fail("The asset bundle holds no AssetBundle object.");
    // From here the bundle owns the files, and fail would no longer unload them because paths has
    // been moved away. The Retain below is matched by the Release in ReleaseFiles.
    bundle->m_Paths = std::move(paths);
    bundle->m_Stream = &stream;
    stream.Retain();
    bundle->SetHideFlags(bundle->GetHideFlags() | kDontSave);
    return bundle;
}
