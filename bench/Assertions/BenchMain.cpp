#include "Runtime/Bindings/VornaEngineDebug.h"
#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/NativeClassRegistrars.h"

#include <benchmark/benchmark.h>

// The object core and the runtime start once for every benchmark of the process, with a
// scripting manager that has loaded the assertions' assembly and the benchmarks' scripts, in a
// debug build (assertions remove themselves elsewhere).
int main(int argc, char** argv)
{
    AttachCurrentThreadToMemoryManager();
    RunRegisteredInitializers();
    CallNativeClassRegistrars();
    InitializeClassRegistry();
    CallClassInitCallbacks();
    InitializeManagerTable();
    CreateMessageDispatchTable();
    BuildMessageDispatchTable();
    if (!StartScriptingRuntime({VORNA_MANAGED_FOLDER}, VORNA_MANAGED_FOLDER))
        return 1;
    MonoManager* manager = CreateObjectFromCode<MonoManager>(MemoryLabel::Manager);
    manager->SetAssemblyNames({"VornaEngine.dll", "", "TvxRestKit.dll", "Assembly-CSharp-firstpass.dll",
                               "VornaBench.Assertions.dll"});
    SetDataFolderPath(GetParentPath(VORNA_MANAGED_FOLDER));
    if (manager->ReloadAssembly() != MonoManager::kReloadSucceeded)
        return 1;
    SetScriptingDebugBuildFlag(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
