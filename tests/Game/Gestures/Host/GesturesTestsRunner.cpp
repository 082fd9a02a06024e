// Runs the C# tests of GesturesTests.dll inside this process, one NUnit fixture per test: the
// object core and the runtime are up, with a scripting manager that has loaded the gesture
// library's assembly and the tests' script classes. The tests step a time manager of their own
// frame by frame, at exact times, and set the device generation.
#include "Runtime/Bindings/VornaEngineDebug.h"
#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Particles/ParticleEmitter.h"
#include "Runtime/Services/SystemInfo.h"
#include "tests/Support/NUnitFixtureRunner.h"
#include "tests/Support/ScriptedTestEngine.h"
#include "tests/Support/SteppedTestClock.h"

#include <gtest/gtest.h>
#include <string>

// A point emitter for the demos' tests: particles at the origin with the emitter's velocity and no
// random spread, so the checks read exact values.
class GesturesTestEmitter : public ParticleEmitter
{
    VORNA_DECLARE_OBJECT_CLASS(GesturesTestEmitter, ParticleEmitter, 204)
  public:
    GesturesTestEmitter(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode)
    {
        sizeMax = 0.1f;
        lifeMax = 1.0f;
    }

  protected:
    ~GesturesTestEmitter() override = default;
    void SetupParticles(dynamic_array<Particle>& particles, size_t first, const Vector3f& velocity,
                        const Matrix3x3f&) override
    {
        for (size_t i = first; i < particles.size(); ++i)
            particles[i] = Particle{Vector3f::zero, velocity, sizeMax, 0.0f,
                                    0.0f,           lifeMax,  lifeMax, ColorRGBA32(255, 255, 255, 255)};
    }
};
VORNA_IMPLEMENT_OBJECT_CLASS(GesturesTestEmitter, kConcreteClass)

namespace
{
int Native_EmitterParticleCount(MonoObject* emitter)
{
    return (int)ScriptingToObjectChecked<ParticleEmitter>(emitter).GetParticles().size();
}

MonoBoolean Native_EmitterEmitting(MonoObject* emitter)
{
    return ScriptingToObjectChecked<ParticleEmitter>(emitter).GetEmit();
}

void Native_SetDebugBuild(MonoBoolean debugBuild)
{
    SetScriptingDebugBuildFlag(debugBuild != 0);
}

// Delayed destruction needs its stage's manager before anything is destroyed.
void Native_RunDelayedCalls()
{
    if (GetDelayedCallManagerPtr() == nullptr)
        SetManagerInTable(kDelayedCallManagerSlot,
                          CreateObjectFromCode<DelayedCallManager>(MemoryLabel::Manager));
    GetDelayedCallManager().Update(kRunDynamicFrameRate);
}

void Native_SetDeviceGeneration(int generation)
{
    GetSystemInfoSettings().deviceGeneration = generation;
}

const InternalCallBindingUnit s_GesturesTestCalls(
    "GesturesTests.Native",
    {
        {"GesturesTests.Native::SetDebugBuild", BindInternalCall<&Native_SetDebugBuild>()},
        {"GesturesTests.Native::RunDelayedCalls", BindInternalCall<&Native_RunDelayedCalls>()},
        {"GesturesTests.Native::StartClock", BindInternalCall<&SteppedTestClock::Start>()},
        {"GesturesTests.Native::StopClock", BindInternalCall<&SteppedTestClock::Stop>()},
        {"GesturesTests.Native::StepTo", BindInternalCall<&SteppedTestClock::StepTo>()},
        {"GesturesTests.Native::SetDeviceGeneration", BindInternalCall<&Native_SetDeviceGeneration>()},
        {"GesturesTests.Native::EmitterParticleCount", BindInternalCall<&Native_EmitterParticleCount>()},
        {"GesturesTests.Native::EmitterEmitting", BindInternalCall<&Native_EmitterEmitting>()},
    });

std::string ManagedFolder()
{
    return std::string(VORNA_GESTURES_TEST_DATA) + "/Managed";
}

class GesturesTestEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        ASSERT_TRUE(
            StartScriptedTestEngine({ManagedFolder(),
                                     VORNA_GESTURES_TEST_DATA,
                                     {"VornaEngine.dll", "", "TvxRestKit.dll",
                                      "Assembly-CSharp-firstpass.dll", "GesturesTests.Scripts.dll"}}));
    }
    // The runtime stays up until the process ends: it cannot start twice.
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new GesturesTestEnvironment());

const NUnitTestsBundle kBundle = {VORNA_GESTURES_TEST_DATA, "GesturesTests.dll", "GesturesTests"};

class GesturesTests : public ::testing::TestWithParam<std::string>
{
};
} // namespace

TEST_P(GesturesTests, NUnitFixturePasses)
{
    EXPECT_EQ(RunNUnitFixture(kBundle, GetParam()), 0);
    EXPECT_GT(ReportedNUnitTestCount(kBundle, GetParam()), 0);
}

INSTANTIATE_TEST_SUITE_P(GesturesTests, GesturesTests,
                         ::testing::ValuesIn(SplitNUnitFixtureList(VORNA_NUNIT_FIXTURES)),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
