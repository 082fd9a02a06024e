#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Shaders/ShadelineRuntime.h"

#include <gtest/gtest.h>

namespace
{
// The engine's classes and the shader runtime, once for the binary; devices, shaders and
// materials belong to the tests that make them.
class ShadersTestEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        AttachCurrentThreadToMemoryManager();
        RunRegisteredInitializers();
        CallNativeClassRegistrars();
        InitializeClassRegistry();
        CallClassInitCallbacks();
        Shadeline::InitializeShadeline();
    }
    void TearDown() override { Shadeline::ShutdownShadeline(); }
};

const auto* const s_ShadersEnvironment = ::testing::AddGlobalTestEnvironment(new ShadersTestEnvironment());
} // namespace
