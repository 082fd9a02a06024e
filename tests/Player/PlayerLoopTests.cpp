#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/Objects/FrameTimings.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerLoopModuleHooks.h"
#include "Runtime/Services/IPlatformServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> s_Stages;
std::vector<int> s_Hooks;

void RecordStage(const char* stage)
{
    s_Stages.push_back(stage);
}

template <int Slot> void RecordHook()
{
    s_Hooks.push_back(Slot);
}

template <int... Slots> void FillHooks(std::integer_sequence<int, Slots...>)
{
    (SetPlayerLoopModuleHook(Slots, &RecordHook<Slots>), ...);
}

// Without a time manager: a set number of fixed steps per frame at a chosen time scale.
class FrameServices : public IPlatformServices
{
  public:
    bool StepFixedTime() override { return m_StepsLeft-- > 0; }
    float GetTimeScale() override { return timeScale; }
    void StartFrame(int steps) { m_StepsLeft = steps; }

    float timeScale = 1.0f;

  private:
    int m_StepsLeft = 0;
};

class PlayerLoopTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        s_Stages.clear();
        s_Hooks.clear();
        m_Previous = SetPlatformServices(&services);
        SetPlayerLoopStageObserver(&RecordStage);
    }
    void TearDown() override
    {
        SetPlayerLoopStageObserver(nullptr);
        SetPlatformServices(m_Previous);
        GetPlayerLoopModuleHooks() = PlayerLoopModuleHooks{};
    }

    FrameServices services;
    IPlatformServices* m_Previous = nullptr;
};
} // namespace

TEST_F(PlayerLoopTest, OneFrameRunsEveryStageInOrder)
{
    services.StartFrame(2);
    ASSERT_TRUE(PlayerLoop());
    const std::vector<std::string> fixedStep = {"FixedStep.Audio",       "FixedStep.FixedUpdate",
                                                "FixedStep.Animation",   "FixedStep.Physics",
                                                "FixedStep.ModuleHook0", "FixedStep.DelayedCalls"};
    std::vector<std::string> expected = {
        "DeviceCheck",        "ProceduralTextures", "MouseInsideScreen",
        "TimeUpdate",         "ModuleHook17",       "WebStreams",
        "BackgroundLoading",  "RendererVisibility", "ReleaseTemporaryResources",
        "ModuleHook16",       "InputAxes",          "DelayedCalls.Input",
        "PendingShellEvents", "FixedSteps",         "FixedStep.ModuleHook8"};
    expected.insert(expected.end(), fixedStep.begin(), fixedStep.end());
    expected.insert(expected.end(), fixedStep.begin(), fixedStep.end());
    const std::vector<std::string> rest = {"ModuleHooks5And9",
                                           "GUIInputEvents",
                                           "MouseEvents",
                                           "ModuleHook11",
                                           "Update",
                                           "DelayedCalls.Update",
                                           "Animation",
                                           "NetworkManagers",
                                           "ParticlesBegin",
                                           "LateUpdate",
                                           "DelayedCalls.LateUpdate",
                                           "Audio",
                                           "LegacyEmitters",
                                           "ParticlesEnd",
                                           "Skinning",
                                           "PluginMessages",
                                           "UpdateManager",
                                           "MovieTextures",
                                           "ModuleHook14",
                                           "Rendering",
                                           "RenderFrame.BeginFrame",
                                           "RenderFrame.OffscreenCameras",
                                           "RenderFrame.OnscreenCameras",
                                           "RenderFrame.ModuleHook15",
                                           "RenderFrame.GUIRepaint",
                                           "DelayedCalls.EndOfFrame",
                                           "EndFrame",
                                           "Present",
                                           "ClearIntermediateRenderers",
                                           "PendingResolution",
                                           "InputReset",
                                           "FrameCounter",
                                           "TextFieldFocus",
                                           "AllocatorMaintenance",
                                           "GameCenterCallback",
                                           "ResetFrameStats"};
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(s_Stages, expected);
    EXPECT_EQ(GetFrameTimings()->fixedStepCount, 0u) << "zeroed when the frame was presented";
}

TEST_F(PlayerLoopTest, ModuleHooksRunInTheirSlotsOrder)
{
    struct Row
    {
        const char* name;
        int fixedSteps;
        float timeScale;
        std::vector<int> hooks;
    };
    const Row rows[] = {
        {"no fixed step", 0, 1.0f, {17, 16, 5, 9, 11, 2, 13, 1, 7, 14, 15}},
        {"two fixed steps, hook 8 before the first only", 2, 1.0f, {17, 16, 8, 3, 13, 4, 10, 0, 3, 13, 4,
                                                                    10, 0,  5, 9, 11, 2, 13, 1, 7, 14, 15}},
        {"time scale zero", 0, 0.0f, {17, 16, 6, 5, 9, 11, 2, 13, 1, 7, 14, 15}},
    };
    FillHooks(std::make_integer_sequence<int, PlayerLoopModuleHooks::kSlotCount>());
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        s_Hooks.clear();
        services.timeScale = row.timeScale;
        services.StartFrame(row.fixedSteps);
        ASSERT_TRUE(PlayerLoop());
        EXPECT_EQ(s_Hooks, row.hooks);
    }
}

TEST_F(PlayerLoopTest, EmptySlotsAreSkippedAndTheFrameCounterAdvances)
{
    SetPlayerLoopModuleHook(4, &RecordHook<4>);
    const uint32_t before = GetPlayerLoopFrameCount();
    services.StartFrame(1);
    ASSERT_TRUE(PlayerLoop());
    EXPECT_EQ(s_Hooks, std::vector<int>{4});
    EXPECT_EQ(GetPlayerLoopFrameCount(), before + 1);
}

namespace
{
bool s_NestedResult = false;
void RunNestedFrame()
{
    s_NestedResult = PlayerLoop();
}
} // namespace

TEST_F(PlayerLoopTest, ANestedFrameIsRefused)
{
    SetPlayerLoopModuleHook(11, &RunNestedFrame);
    LogCapture capture;
    const uint32_t before = GetPlayerLoopFrameCount();
    ASSERT_TRUE(PlayerLoop());
    EXPECT_TRUE(s_NestedResult);
    EXPECT_EQ(GetPlayerLoopFrameCount(), before + 1) << "only the outer frame counted";
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].message, "PlayerLoop called recursively!");
    // The outer frame cleared the guard: the next frame runs.
    ASSERT_TRUE(PlayerLoop());
}

namespace
{
class LostDevice : public GfxDeviceNull
{
  public:
    bool IsValidState() override { return false; }
    bool HandleInvalidState() override { return false; }
};
} // namespace

TEST_F(PlayerLoopTest, AFrameOnALostDeviceIsSkippedEntirely)
{
    SetGfxDevice(new LostDevice());
    LogCapture capture;
    const uint32_t before = GetPlayerLoopFrameCount();
    EXPECT_FALSE(PlayerLoop());
    EXPECT_EQ(s_Stages, std::vector<std::string>{"DeviceCheck"});
    EXPECT_EQ(GetPlayerLoopFrameCount(), before);
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].message,
              "Skipped frame because GfxDevice is in invalid state (device lost)");
    DestroyGfxDevice();
}
