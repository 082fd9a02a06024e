#pragma once
// Brings the engine up once for a whole test binary through the player's own start-up without
// graphics, with the per-class message tables built as the graphics half does. A binary
// registers it once:
//
//     const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new PlayerTestEnvironment());
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Player/PlayerInitialization.h"

#include <gtest/gtest.h>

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
