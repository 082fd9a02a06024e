#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Shaders/ShadelineRuntime.h"

#include <gtest/gtest.h>

namespace
{
// Start-up as the player does it, once for the binary: allocators, the registered initialisers,
// every linked class (the physics manager's start-up makes the kit's SDK and scenes), the
// registry, the message handlers (colliders hear their transforms) and the shader runtime.
class PhysicsRenderingTestEnvironment : public ::testing::Environment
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

const auto* const s_PhysicsRenderingEnvironment =
    ::testing::AddGlobalTestEnvironment(new PhysicsRenderingTestEnvironment());
} // namespace
