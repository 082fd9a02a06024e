#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Objects/PlaceholderManagers.h"

#include <gtest/gtest.h>

namespace
{
// Brings the object model up once for the binary as start-up does: allocators, initializers,
// every class registrar linked in, the registry, the message table with the class init callbacks'
// handlers , and the manager table.
class TerrainTestEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        AttachCurrentThreadToMemoryManager();
        RunRegisteredInitializers();
        LinkPlaceholderManagerClasses();
        CallNativeClassRegistrars();
        InitializeClassRegistry();
        CreateMessageDispatchTable();
        InitializeManagerTable();
        CallClassInitCallbacks();
        BuildMessageDispatchTable();
    }
};

const auto* const s_TerrainEnvironment = ::testing::AddGlobalTestEnvironment(new TerrainTestEnvironment());
} // namespace
