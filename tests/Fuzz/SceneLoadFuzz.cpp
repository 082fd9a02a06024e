// Loads a whole bundle made of arbitrary bytes as the player does, then tears the scene down:
// the global managers of "mainData", its level, the next level with its shared assets (the
// hierarchy check runs on each), and the cleanup that destroys the scene and every object.
// Bad files must be refused or read with messages, never crash, hang or touch freed objects.
#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Files/RequiredFileFailures.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Objects/EngineObjectModel.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Runtime/Player/LevelLoading.h"
#include "Runtime/Player/PlayerInitialization.h"
#include "Runtime/Player/PreloadManager.h"
#include "tests/Fuzz/SceneFuzzBundle.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace
{
std::string StartSceneFuzzEngine()
{
    AttachCurrentThreadToMemoryManager();
    RunRegisteredInitializers();
    if (!InitializeEngine())
        std::abort();
    BuildMessageDispatchTable();
    // While it waits for the loading thread the main thread sleeps 1 ms a step, which adds up
    // over a run; a yield lets the worker on just the same.
    PreloadManager::SetSleepFunction([](double) { std::this_thread::yield(); });
    static EngineObjectModel s_ObjectModel;
    SetObjectModel(&s_ObjectModel);
    char pattern[] = "/tmp/vorna-scene-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        std::abort();
    return pattern;
}

void WriteSceneFuzzFile(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string s_Folder = StartSceneFuzzEngine();
    LogCapture log; // keeps the messages off the console

    const std::vector<std::string> files = SplitSceneFuzzBundle(data, size);
    for (size_t i = 0; i < sizeof(kSceneFuzzFiles) / sizeof(kSceneFuzzFiles[0]); ++i)
    {
        const std::string path = s_Folder + "/" + kSceneFuzzFiles[i];
        if (i < files.size())
            WriteSceneFuzzFile(path, files[i]);
        else
            std::remove(path.c_str());
    }
    if (files.empty())
        return 0;

    SetDataFolderPath(s_Folder);
    auto persistent = std::make_unique<PathNamePersistentManager>(8);
    if (GetObjectModel().PreloadGlobalManagers("mainData").empty() &&
        GetObjectModel().LoadGlobalManagers("mainData").empty())
    {
        LoadFirstLevel();
        PreloadLevelOperation* next =
            QueueLoadLevelOperation("level0", "sharedassets1.assets", 1, kLoadLevelSingle, true);
        WaitForBackgroundLoading();
        next->Release();
    }
    // The loading thread stays for the next input; it is idle once the loads are done.
    CleanupAllObjects();
    persistent.reset();
    ClearDataFolderPath();
    ClearRequiredFileFailures();
    return 0;
}
