#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Objects/PlaceholderManagers.h"

#include <gtest/gtest.h>

namespace
{
// Brings the engine up once for the whole binary as start-up does: allocators, the registered
// initializers, every class registrar linked in, the registry, the class init callbacks and
// the manager table's class IDs.
class PlayerTestEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        AttachCurrentThreadToMemoryManager();
        RunRegisteredInitializers();
        LinkPlaceholderManagerClasses();
        // Linked in, so its registrar joins the list.
        [[maybe_unused]] volatile NativeClassRegistrar link = &RegisterClass_DelayedCallManager;
        CallNativeClassRegistrars();
        InitializeClassRegistry();
        CallClassInitCallbacks();
        InitializeManagerTable();
    }
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new PlayerTestEnvironment());
} // namespace
