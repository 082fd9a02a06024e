#include "Runtime/Services/Web/CachingManager.h"
#include "Runtime/Services/Web/WebStream.h"

#include <gtest/gtest.h>

namespace
{
// The web layer's process-wide state ends with the tests: the streams' spare blocks, the kept
// LZMA dictionary and the caching manager.
class WebTestEnvironment : public ::testing::Environment
{
  public:
    void TearDown() override
    {
        DestroyCachingManager();
        StopAllWebStreamsForShutdown();
    }
};

const auto* const s_WebTestEnvironment = ::testing::AddGlobalTestEnvironment(new WebTestEnvironment());
} // namespace
