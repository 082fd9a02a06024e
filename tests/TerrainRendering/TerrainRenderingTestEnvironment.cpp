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
// every linked class, the registry, the message handlers (meshes tell their particle renderers
// when they go) and the shader runtime (the frames draw with the sample particle shader).
class TerrainRenderingTestEnvironment : public ::testing::Environment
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

const auto* const s_TerrainRenderingEnvironment =
    ::testing::AddGlobalTestEnvironment(new TerrainRenderingTestEnvironment());
} // namespace
