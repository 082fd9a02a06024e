/*
 * Brings up the memory manager, static initializers and class registry once before the first test
 * of the binary, and shuts the caching manager and web streams down after the last.
 */
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Services/Web/CachingManager.h"
#include "Runtime/Services/Web/WebStream.h"

#include <gtest/gtest.h>

namespace
{
class HttpTestEnvironment : public ::testing::Environment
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
    void TearDown() override
    {
        DestroyCachingManager();
        StopAllWebStreamsForShutdown();
    }
};

// Registered during static initialization, before the tests run; GoogleTest owns the object and
// deletes it.
const auto* const s_HttpEnvironment = ::testing::AddGlobalTestEnvironment(new HttpTestEnvironment());
} // namespace
