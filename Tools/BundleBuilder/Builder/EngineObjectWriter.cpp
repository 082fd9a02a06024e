/*
 * Writes objects one at a time with the target file active in the persistent manager, appends each
 * one's bytes to the contents, then rebuilds the externals from the paths the manager holds for
 * that file.
 */
#include "Tools/BundleBuilder/Builder/EngineObjectWriter.h"

#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Runtime/Serialize/TransferFlags.h"

bool SerializeObjectsForFile(PersistentManager& manager, const std::string& path,
                             const std::vector<ObjectToWrite>& objects, SerializedFileContents& contents,
                             std::string& error)
{
    const int fileIndex = manager.InsertPathName(path, true);
    manager.Lock();
    manager.PushActiveFile(fileIndex);
    bool ok = true;
    for (const ObjectToWrite& entry : objects)
    {
        dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
        // A fresh capture for each object, so a message is blamed on the entry being written.
        LogCapture log;
        WriteObjectToMemory(*entry.object, bytes, kTransferConvertReferences);
        // Any captured entry fails the object, whatever its log type; only the first is reported.
        if (!log.Entries().empty())
        {
            error = "object " + std::to_string(entry.pathID) + ": " + log.Entries().front().message;
            // Leaves the loop without returning, so the pop and unlock below still run; entries
            // appended earlier stay in contents.
            ok = false;
            break;
        }
        SerializedFileWriterObject object;
        object.pathID = entry.pathID;
        object.classID = entry.object->GetClassIDVirtual();
        object.typeID = object.classID;
        object.bytes.assign(bytes.begin(), bytes.end());
        contents.objects.push_back(std::move(object));
    }
    manager.PopActiveFile();
    manager.Unlock();
    // Done after the writes, whose reference conversion can number further files.
    contents.externals.clear();
    for (const std::string& externalPath : manager.GetExternalPaths(fileIndex))
    {
        ExternalReference external;
        external.pathName = externalPath;
        contents.externals.push_back(external);
    }
    return ok;
}
