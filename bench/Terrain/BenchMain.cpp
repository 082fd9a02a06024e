/*
 * Brings the engine core up in a fixed order, memory first and the class registry last, then runs
 * the benchmarks chosen on the command line and uninstalls the module.
 */
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Terrain/TerrainModule.h"

#include <benchmark/benchmark.h>

// The object core with the terrain module, as start-up brings it up.
int main(int argc, char** argv)
{
    AttachCurrentThreadToMemoryManager();
    RunRegisteredInitializers();
    ModuleInstaller installer;
    installer.Install(kTerrainModule);
    CallNativeClassRegistrars();
    InitializeClassRegistry();
    CallClassInitCallbacks();
    benchmark::Initialize(&argc, argv);
    // An argument the benchmark library does not know ends the process with 1 before a benchmark
    // runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    installer.Uninstall();
    return 0;
}
