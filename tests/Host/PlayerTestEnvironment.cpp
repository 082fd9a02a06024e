#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Player/PlayerInitialization.h"

#include <gtest/gtest.h>

namespace
{
// Brings the engine up once for the whole binary through the player's own start-up, with the
// per-class message tables built as the graphics half does.
class PlayerTestEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        AttachCurrentThreadToMemoryManager();
        RunRegisteredInitializers();
        ASSERT_TRUE(InitializeEngine());
        BuildMessageDispatchTable();
    }
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new PlayerTestEnvironment());
} // namespace
