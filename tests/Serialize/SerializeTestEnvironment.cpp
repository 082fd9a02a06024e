#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"

#include <gtest/gtest.h>

namespace
{
// The serializers need only the allocators and the registered initializers.
class SerializeTestEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        AttachCurrentThreadToMemoryManager();
        RunRegisteredInitializers();
    }
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new SerializeTestEnvironment());
} // namespace
