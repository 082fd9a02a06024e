#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/NativeClassRegistrars.h"

#include <gtest/gtest.h>

namespace
{
// The object core once for the whole binary, as engine start-up brings it up: allocators, the
// registered initializers, every class linked in, the registry and the class init callbacks.
class TexturesTestEnvironment : public ::testing::Environment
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

const auto* const s_TexturesEnvironment = ::testing::AddGlobalTestEnvironment(new TexturesTestEnvironment());
} // namespace
