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

namespace
{
// Referenced so that the classes' object files, whose static constructors add their registrars,
// are linked in.
[[maybe_unused]] void (*const s_BenchLinkedRegistrars[])() = {&RegisterClass_MonoScript,
                                                              &RegisterClass_MonoManager};
} // namespace

// The object core and the runtime start once for every benchmark of the process, with a
// scripting manager that has loaded the benchmarks' script assembly.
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
    manager->SetAssemblyNames({"VornaEngine.dll", "", "VornaBench.Scripts.dll"});
    SetDataFolderPath(GetParentPath(VORNA_MANAGED_FOLDER));
    if (manager->ReloadAssembly() != MonoManager::kReloadSucceeded)
        return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
