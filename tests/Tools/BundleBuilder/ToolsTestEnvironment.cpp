#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Tools/BundleBuilder/Scripting/ToolScripting.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
// The engine as the tools bring it up, with the scripting runtime on the sample's assemblies.
// The runtime stays up until the process ends: it cannot start twice.
class ToolsTestEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        AttachCurrentThreadToMemoryManager();
        RunRegisteredInitializers();
        CallNativeClassRegistrars();
        InitializeClassRegistry();
        CallClassInitCallbacks();
        std::string error;
        ASSERT_TRUE(StartToolScripting(VORNA_SAMPLE_MANAGED_DIR, error)) << error;
    }
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new ToolsTestEnvironment());
} // namespace
