#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/NativeClassRegistrars.h"

#include <gtest/gtest.h>

namespace
{
// Brings the engine up once for the whole binary as start-up does: allocators, the registered
// initializers (class registry, ID map), every class registrar linked in, the registry.
class PersistenceTestEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        AttachCurrentThreadToMemoryManager();
        RunRegisteredInitializers();
        CallNativeClassRegistrars();
        InitializeClassRegistry();
        CallClassInitCallbacks();
    }
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new PersistenceTestEnvironment());
} // namespace
