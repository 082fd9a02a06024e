/*
 * Attaches the thread that sets up the test run to the memory manager before any test starts.
 */
#include "Runtime/Core/Memory/MemoryManager.h"

#include <gtest/gtest.h>

namespace
{
class ModulesTestEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override { AttachCurrentThreadToMemoryManager(); }
};

// GoogleTest takes ownership of the environment, so it is not deleted here. Registering it from a
// static initializer puts it in place before main runs the tests.
const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new ModulesTestEnvironment());
} // namespace
