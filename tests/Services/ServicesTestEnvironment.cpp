#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Services/KeyNames.h"

#include <gtest/gtest.h>

namespace
{
// Brings the object core up once, as engine start-up does, and builds the key-name table.
class ServicesTestEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        AttachCurrentThreadToMemoryManager();
        RunRegisteredInitializers();
        CallNativeClassRegistrars();
        InitializeClassRegistry();
        CallClassInitCallbacks();
        InitKeyNames();
    }
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new ServicesTestEnvironment());
} // namespace
