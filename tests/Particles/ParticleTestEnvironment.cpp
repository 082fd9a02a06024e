#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Particles/ParticleEmitter.h"
#include "Runtime/Particles/XorShiftRandom.h"
#include "Runtime/Shaders/ShadelineRuntime.h"

#include <gtest/gtest.h>

namespace
{
// Start-up as the player does it, once for the binary: allocators, the registered initialisers,
// every linked class, the registry, the message handlers (meshes tell their particle renderers
// when they go) and the shader runtime (the frames draw with the sample particle shader).
class ParticleTestEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        AttachCurrentThreadToMemoryManager();
        RunRegisteredInitializers();
        CallNativeClassRegistrars();
        InitializeClassRegistry();
        CreateMessageDispatchTable();
        CallClassInitCallbacks();
        BuildMessageDispatchTable();
        Shadeline::InitializeShadeline();
    }
    void TearDown() override { Shadeline::ShutdownShadeline(); }
};

// Every test starts from the first system seed and the legacy emitters' first generator states,
// so that it draws and counts the same alone, in any order and under any filter.
class ParticleSeedReset : public ::testing::EmptyTestEventListener
{
  public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        ResetParticleSystemSeeds();
        ParticleEmitter::ResetRandomGenerators();
    }
};

const auto* const s_ParticleEnvironment = ::testing::AddGlobalTestEnvironment(new ParticleTestEnvironment());
const bool s_SeedResetInstalled = []
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new ParticleSeedReset());
    return true;
}();
} // namespace
