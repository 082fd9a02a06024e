#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/NativeClassRegistrars.h"

#include <benchmark/benchmark.h>

// The binding and manager benchmarks build game objects and animators: the object core comes up
// first, with the animation module (the animator manager) and the engine messages.
int main(int argc, char** argv)
{
    AttachCurrentThreadToMemoryManager();
    RunRegisteredInitializers();
    ModuleInstaller installer;
    installer.Install(kAnimationModule);
    CallNativeClassRegistrars();
    InitializeClassRegistry();
    CallClassInitCallbacks();
    CreateMessageDispatchTable();
    BuildMessageDispatchTable();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
