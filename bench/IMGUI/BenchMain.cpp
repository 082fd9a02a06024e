/*
 * Sets up the memory manager, the class registry and the message dispatch table in the order of
 * the calls in main, runs the benchmarks on top of them, and calls the class cleanup callbacks
 * once benchmarking has ended.
 */
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/NativeClassRegistrars.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    AttachCurrentThreadToMemoryManager();
    RunRegisteredInitializers();
    CallNativeClassRegistrars();
    InitializeClassRegistry();
    CreateMessageDispatchTable();
    CallClassInitCallbacks();
    BuildMessageDispatchTable();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CallClassCleanupCallbacks();
    return 0;
}
