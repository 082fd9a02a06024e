/*
 * Runs the benchmarks with the object system up. Memory comes first, then the class registry, the
 * message table and a null graphics device, since the benchmarks create game objects. An
 * unrecognized argument returns 1 before any benchmark starts.
 */
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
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
    SetGfxDevice(new GfxDeviceNull());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SetGfxDevice(nullptr);
    CallClassCleanupCallbacks();
    return 0;
}
