/*
 * Brings up memory, registered initialisers, the 2D physics module and the class and message
 * tables in a fixed order, then runs the benchmarks registered in the program and uninstalls the
 * module.
 */
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Physics2D/Physics2DModule.h"

#include <benchmark/benchmark.h>

// The object core as start-up brings it up, with the 2D physics module (which makes the world).
int main(int argc, char** argv)
{
    AttachCurrentThreadToMemoryManager();
    RunRegisteredInitializers();
    ModuleInstaller installer;
    const EngineModuleRecord* const modules[] = {&kPhysics2DModule};
    installer.Install(std::span<const EngineModuleRecord* const>(modules));
    CallNativeClassRegistrars();
    InitializeClassRegistry();
    CreateMessageDispatchTable();
    CallClassInitCallbacks();
    BuildMessageDispatchTable();
    benchmark::Initialize(&argc, argv);
    // Initialize takes the flags it knows out of argv, so anything left is unknown and ends the
    // run with exit code 1 before a benchmark starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    installer.Uninstall();
    return 0;
}
