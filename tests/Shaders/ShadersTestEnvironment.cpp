#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Shaders/ShadelineRuntime.h"

#include <gtest/gtest.h>

namespace
{
class ShadersTestEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        AttachCurrentThreadToMemoryManager();
        Shadeline::InitializeShadelineProperties();
    }
    void TearDown() override { Shadeline::ShutdownShadeline(); }
};

const auto* const s_ShadersEnvironment = ::testing::AddGlobalTestEnvironment(new ShadersTestEnvironment());
} // namespace
