// Feeds arbitrary bytes to the serialized-file reader as a downloaded file: header and
// metadata validation, then every object of the table read with its class's reader. Script
// components are read with their script's fields: the scripting runtime runs on the sample
// bundle's assemblies, whose level holds one. Bad input must be refused or read with messages,
// never crash, hang or read outside the bytes.

#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Runtime/Persistence/SerializedFile.h"
#include "Runtime/Persistence/SerializedFileFormat.h"
#include "Tools/BundleBuilder/Builder/ToolEngine.h"
#include "Tools/BundleBuilder/Scripting/ToolScripting.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
ToolEngine* StartSerializedFileFuzzEngine()
{
    auto* engine = new ToolEngine();
    std::string error;
    if (!StartToolScripting(VORNA_FUZZ_MANAGED_DIR, error))
    {
        std::fprintf(stderr, "vorna_serialize_fuzz: %s\n", error.c_str());
        std::abort();
    }
    return engine;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ToolEngine* s_Engine = StartSerializedFileFuzzEngine();
    PersistentManager& manager = s_Engine->GetPersistentManager();

    LogCapture log; // keeps the messages off the console
    std::vector<uint8_t> bytes(data, data + size);
    std::vector<uint8_t*> blocks;
    for (size_t offset = 0; offset < bytes.size(); offset += kMemoryFileBlockSize)
        blocks.push_back(bytes.data() + offset);
    if (blocks.empty())
        blocks.push_back(bytes.data());
    if (!manager.LoadFileFromMemory("fuzz.assets", blocks.data(), 0, bytes.size()))
        return 0;

    const int fileIndex = manager.InsertPathName("fuzz.assets", false);
    manager.Lock();
    SerializedFile* file = manager.GetSerializedFile(fileIndex);
    std::vector<SerializedObjectEntry> entries = file->GetObjects();
    manager.PushActiveFile(fileIndex);
    for (const SerializedObjectEntry& entry : entries)
    {
        Object* object = nullptr;
        file->ReadObject(entry.pathID, manager.PathAndLocalIDToInstanceID("fuzz.assets", entry.pathID),
                         kCreateObjectDefault, true, object);
        // A navigation mesh asset builds its mesh from the bytes it read.
        if (object != nullptr && object->IsDerivedFrom(NavMesh::kClassID))
            static_cast<NavMesh*>(object)->CreateNavMesh();
        if (object != nullptr)
            UnloadObject(object);
    }
    manager.PopActiveFile();
    manager.Unlock();
    manager.UnloadFile("fuzz.assets");
    return 0;
}
