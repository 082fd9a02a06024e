// Runs the value types' C# tests of VornaEngine.ValueTests.dll inside this process, where the
// runtime is up with every internal call registered; one NUnit fixture per test.
#include "Runtime/Bindings/VornaEngineRandom.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingRuntime.h"

#include <gtest/gtest.h>
#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <string>
#include <vector>

namespace
{
void NativeRandom_SetState(uint32_t x, uint32_t y, uint32_t z, uint32_t w)
{
    SetScriptingRandomState({x, y, z, w});
}

uint32_t NativeRandom_GetW()
{
    return GetScriptingRandomState().w;
}

void NativeRandom_Seed(uint32_t seconds)
{
    SetScriptingRandomState(SeedScriptingRandomState(seconds));
}

const InternalCallBindingUnit s_TestRandomCalls(
    "ValueTests.NativeRandom",
    {
        {"VornaEngine.ValueTests.NativeRandom::SetState", BindInternalCall<&NativeRandom_SetState>()},
        {"VornaEngine.ValueTests.NativeRandom::GetW", BindInternalCall<&NativeRandom_GetW>()},
        {"VornaEngine.ValueTests.NativeRandom::Seed", BindInternalCall<&NativeRandom_Seed>()},
    });

std::string ManagedFolder()
{
    return std::string(VORNA_VALUES_TEST_DATA) + "/Managed";
}

class RuntimeEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        AttachCurrentThreadToMemoryManager();
        RunRegisteredInitializers();
        ASSERT_TRUE(StartScriptingRuntime({ManagedFolder()}, ManagedFolder()));
    }
    // The runtime stays up until the process ends: it cannot start twice.
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new RuntimeEnvironment());

int RunNUnitFixture(const std::string& fixture)
{
    const std::string tests = ManagedFolder() + "/VornaEngine.ValueTests.dll";
    const std::string run = "-run:VornaEngine.ValueTests." + fixture;
    const std::string result = "-xml:" + std::string(VORNA_VALUES_TEST_DATA) + "/TestResult-" + fixture + ".xml";
    MonoDomain* domain = GetScriptingRootDomain();
    // The console runner reads its own configuration file.
    mono_domain_set_config(domain, "/usr/lib/nunit/", VORNA_NUNIT_CONSOLE ".config");
    MonoAssembly* console = mono_domain_assembly_open(domain, VORNA_NUNIT_CONSOLE);
    if (console == nullptr)
        return -1;
    std::vector<std::string> args = {VORNA_NUNIT_CONSOLE, "-nologo", "-noshadow", "-domain:None", run, result, tests};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    return mono_jit_exec(domain, console, static_cast<int>(argv.size()), argv.data());
}

class ValueTypeTests : public ::testing::TestWithParam<const char*>
{
};
} // namespace

TEST_P(ValueTypeTests, NUnitFixturePasses)
{
    EXPECT_EQ(RunNUnitFixture(GetParam()), 0);
}

INSTANTIATE_TEST_SUITE_P(VornaEngineValueTests, ValueTypeTests,
                         ::testing::Values("MathfTests", "VectorTests", "ColorAndRectTests", "QuaternionTests",
                                           "Matrix4x4Tests", "GeometryTests", "RandomTests", "SupportClassTests"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
