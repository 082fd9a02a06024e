/*
 * Runs PlayerLoop with recording fakes in place of the modules, shell, clock and device, and
 * checks which calls a frame makes and in what order. The fakes and hooks append text to
 * s_FrameCalls; hooks also log their slot number in s_Hooks, and presented statistics go to
 * s_PresentedStats. FrameClock decides how many fixed steps a frame runs. Because these lists, the
 * clock values and the installed modules are process-wide, the fixture clears them in SetUp and
 * puts the previous modules back in TearDown.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Strings/AbsoluteTime.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/Modules/IAudio.h"
#include "Runtime/Modules/ICameras.h"
#include "Runtime/Modules/IFonts.h"
#include "Runtime/Modules/IGUI.h"
#include "Runtime/Modules/IParticles.h"
#include "Runtime/Modules/IRenderers.h"
#include "Runtime/Modules/IScripting.h"
#include "Runtime/Modules/IShaders.h"
#include "Runtime/Modules/ITextures.h"
#include "Runtime/Modules/PlayerLoopModuleHooks.h"
#include "Runtime/Objects/FrameTimings.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/IPlayerShell.h"
#include "Runtime/Player/PlayerGlue.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Services/InputManager.h"
#include "Runtime/Services/ScreenManagerIPhone.h"
#include "tests/Player/PlayerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <utility>
#include <vector>

namespace
{
// Every call a frame makes through the seams, the hook slots and the device, in order.
std::vector<std::string> s_FrameCalls;
// The slot numbers alone, for tests that check hook order without the module calls in between.
std::vector<int> s_Hooks;
std::vector<VornaFrameStats> s_PresentedStats;

void RecordFrameCall(std::string call)
{
    s_FrameCalls.push_back(std::move(call));
}

// A hook is a plain function without arguments, so the slot number has to be part of its type:
// each slot gets its own instance that knows which one it is.
template <int Slot> void RecordHook()
{
    s_Hooks.push_back(Slot);
    RecordFrameCall("Hook " + std::to_string(Slot));
}

// Expands to one SetPlayerLoopModuleHook call per number in the sequence: for 0, 1, 2 it sets
// RecordHook<0>, RecordHook<1> and RecordHook<2>.
template <int... Slots> void FillHooks(std::integer_sequence<int, Slots...>)
{
    (SetPlayerLoopModuleHook(Slots, &RecordHook<Slots>), ...);
}

// Without a time manager: a set number of fixed steps per frame at a chosen time scale.
struct FrameClock
{
    static float TimeScale() { return timeScale; }
    // Counts down on each question: from 2 it answers true, true, false and ends at -1. Later
    // frames then get no fixed step until a test sets the count again.
    static bool StepFixedTime() { return stepsLeft-- > 0; }

    // Static because the loop reaches the clock through plain function pointers. Tests write these
    // through the fixture's clock member, but there is one copy for all tests, hence the reset in
    // SetUp.
    static inline int stepsLeft = 0;
    static inline float timeScale = 1.0f;
};

class FrameTextures : public ITextures
{
  public:
    void UpdateProceduralTextures() override { RecordFrameCall("Textures.UpdateProceduralTextures"); }
    void ReleaseUnusedTempRenderTextures(int idleFrames) override
    {
        RecordFrameCall("Textures.ReleaseUnusedTempRenderTextures " + std::to_string(idleFrames));
    }
};

class FrameFonts : public IFonts
{
  public:
    void PurgeTextLayouts(int idleFrames) override
    {
        RecordFrameCall("Fonts.PurgeTextLayouts " + std::to_string(idleFrames));
    }
};

class FrameRenderers : public IRenderers
{
  public:
    void UpdateRendererVisibility() override { RecordFrameCall("Renderers.UpdateRendererVisibility"); }
    void CompleteRendererUpdates() override { RecordFrameCall("Renderers.CompleteRendererUpdates"); }
    void UpdateSkinnedMeshes() override { RecordFrameCall("Renderers.UpdateSkinnedMeshes"); }
    void ClearIntermediateRenderers() override { RecordFrameCall("Renderers.ClearIntermediateRenderers"); }
};

class FrameAudio : public IAudio
{
  public:
    void FixedUpdate() override { RecordFrameCall("Audio.FixedUpdate"); }
    void Update() override { RecordFrameCall("Audio.Update"); }
    void UpdateVideoTextures() override { RecordFrameCall("Audio.UpdateVideoTextures"); }
};

class FrameParticles : public IParticles
{
  public:
    void BeginUpdate() override { RecordFrameCall("Particles.BeginUpdate"); }
    void EndUpdate() override { RecordFrameCall("Particles.EndUpdate"); }
    void UpdateLegacyEmitters() override { RecordFrameCall("Particles.UpdateLegacyEmitters"); }
};

class FrameGUI : public IGUI
{
  public:
    void DispatchEvents() override { RecordFrameCall("GUI.DispatchEvents"); }
    // Comes back as the first number of "Scripting.SendMouseEvents 1 1", which shows that the loop
    // passes the GUI's answer on.
    int GetMouseUsed() override { return 1; }
    void Repaint() override { RecordFrameCall("GUI.Repaint"); }
};

class FrameCameras : public ICameras
{
  public:
    void RenderOffscreenCameras() override { RecordFrameCall("Cameras.RenderOffscreenCameras"); }
    void RenderOnscreenCameras() override { RecordFrameCall("Cameras.RenderOnscreenCameras"); }
    // With true, the expected calls paint the GUI a second time between SetStereoEye 1 and
    // SetStereoEye 0.
    bool IsStereoscopicOutput() override { return stereo; }
    void SetStereoEye(int eye) override { RecordFrameCall("Cameras.SetStereoEye " + std::to_string(eye)); }

    bool stereo = false;
};

class FrameShaders : public IShaders
{
  public:
    void ReleaseQueuedShaders() override { RecordFrameCall("Shaders.ReleaseQueuedShaders"); }
};

class FrameScripting : public IScripting
{
  public:
    void SendMouseEvents(int mouseUsed, int second) override
    {
        RecordFrameCall("Scripting.SendMouseEvents " + std::to_string(mouseUsed) + " " +
                        std::to_string(second));
    }
    void InvokeStaticMethod(const char* className, const char* methodName) override
    {
        RecordFrameCall(std::string("Scripting.InvokeStaticMethod ") + className + "." + methodName);
    }
    void DeliverPluginMessages() override { RecordFrameCall("Scripting.DeliverPluginMessages"); }
    void DeliverGameCenterCallback() override { RecordFrameCall("Scripting.DeliverGameCenterCallback"); }
};

// Records each call and then passes it to the null device, so the device's own frame handling
// still takes place.
class FrameDevice : public GfxDeviceNull
{
  public:
    void BeginFrame() override
    {
        RecordFrameCall("Device.BeginFrame");
        GfxDeviceNull::BeginFrame();
    }
    void EndFrame() override
    {
        RecordFrameCall("Device.EndFrame");
        GfxDeviceNull::EndFrame();
    }
    void PresentFrame(int target) override
    {
        // Recorded before the base call, so the line stands ahead of whatever presenting sets off.
        RecordFrameCall("Device.PresentFrame");
        GfxDeviceNull::PresentFrame(target);
    }
    void ResetFrameStats() override
    {
        RecordFrameCall("Device.ResetFrameStats");
        GfxDeviceNull::ResetFrameStats();
    }
};

// The shell makes the device; a presented frame comes back to it with its statistics.
class FrameShell : public IPlayerShell
{
  public:
    void FramePresented(const VornaFrameStats& stats) override
    {
        // Stores a copy, because the loop's timings are zeroed when the frame is presented.
        s_PresentedStats.push_back(stats);
        // The step count is part of the text, so the call list also proves that the count was
        // still intact here: "Shell.FramePresented 2" after two fixed steps.
        RecordFrameCall("Shell.FramePresented " + std::to_string(stats.timings.fixedStepCount));
    }
    bool CreateMainContext(int& width, int& height, int& api) override
    {
        width = 320;
        height = 480;
        api = 2;
        return true;
    }
    GfxDevice* CreateDevice(int) override { return new FrameDevice(); }
};

// Every seam the frame reaches, recording; put back at the end.
class PlayerLoopTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        s_FrameCalls.clear();
        s_Hooks.clear();
        s_PresentedStats.clear();
        // Static, so that the clock's address stays valid after SetUp returns.
        static constexpr PlayerLoopClock kClock = {&FrameClock::TimeScale, &FrameClock::StepFixedTime};
        clock.stepsLeft = 0;
        clock.timeScale = 1.0f;
        SetPlayerLoopClock(&kClock);
        // Each setter returns the module it replaces, and the values fill Previous in the order of
        // its fields. A new module needs an entry at the same position in both, and a line in
        // TearDown.
        m_Previous =
            Previous{SetTextures(&m_Textures), SetFonts(&m_Fonts),         SetRenderers(&m_Renderers),
                     SetIAudio(&m_Audio),      SetParticles(&m_Particles), SetGUI(&m_GUI),
                     SetCameras(&cameras),     SetShaders(&m_Shaders),     SetScripting(&m_Scripting),
                     SetPlayerShell(&m_Shell)};
        // Starts the timings from nothing; the rendering time of a first frame would otherwise
        // come from an earlier test.
        GetFrameTimings()->Zero();
    }
    void TearDown() override
    {
        // Goes first, while the fakes are still installed and alive.
        DestroyGfxDevice();
        if (m_Build)
        {
            // The slot is emptied before the object is deleted, so that the table never points at
            // a deleted manager.
            SetManagerInTable(kBuildSettingsSlot, nullptr);
            DeleteObjectAndUnpersist(m_Build);
        }
        // Delivers events the test never dispatched to the fake scripting, which is still
        // installed, so the next test starts with none pending.
        DispatchPendingShellEvents();
        // A default table has no hooks, so none of this test's functions runs in a later frame.
        GetPlayerLoopModuleHooks() = PlayerLoopModuleHooks{};
        SetPlayerShell(m_Previous.shell);
        SetScripting(m_Previous.scripting);
        SetShaders(m_Previous.shaders);
        SetCameras(m_Previous.cameras);
        SetGUI(m_Previous.gui);
        SetParticles(m_Previous.particles);
        SetIAudio(m_Previous.audio);
        SetRenderers(m_Previous.renderers);
        SetFonts(m_Previous.fonts);
        SetTextures(m_Previous.textures);
        SetPlayerLoopClock(nullptr);
    }

    // The device the shell makes, as the player's graphics start makes it.
    void CreateShellDevice()
    {
        SetGfxDeviceCreator(&CreateDeviceForMainContext);
        // An assertion here ends the helper only, and the test goes on. The hook tests skip this
        // helper and still see the rendering hooks 14 and 15 run.
        ASSERT_TRUE(CreateGraphicsDevice());
    }
    void UseMouseEvents()
    {
        // Kept in m_Build, so that TearDown can take it out of the table and delete it; tests that
        // never call this have no build settings of their own.
        m_Build = CreateObjectFromCode<BuildSettings>();
        m_Build->usesOnMouseEvents = true;
        SetManagerInTable(kBuildSettingsSlot, m_Build);
    }

    FrameClock clock;
    FrameCameras cameras;

  private:
    struct Previous
    {
        ITextures* textures;
        IFonts* fonts;
        IRenderers* renderers;
        IAudio* audio;
        IParticles* particles;
        IGUI* gui;
        ICameras* cameras;
        IShaders* shaders;
        IScripting* scripting;
        IPlayerShell* shell;
    };
    Previous m_Previous = {};
    FrameTextures m_Textures;
    FrameFonts m_Fonts;
    FrameRenderers m_Renderers;
    FrameAudio m_Audio;
    FrameParticles m_Particles;
    FrameGUI m_GUI;
    FrameShaders m_Shaders;
    FrameScripting m_Scripting;
    FrameShell m_Shell;
    BuildSettings* m_Build = nullptr;
};
} // namespace

TEST_F(PlayerLoopTest, AFrameMakesItsCallsInOrder)
{
    CreateShellDevice();
    UseMouseEvents();
    // Fills each slot, so a hook missing from the expected list is one that must not run in this
    // frame.
    FillHooks(std::make_integer_sequence<int, PlayerLoopModuleHooks::kSlotCount>());
    cameras.stereo = true;
    // Raised before the display update, yet expected after it, which tests the fixed order of
    // events.
    NotifyBannerLoaded();
    UpdateDisplayList({});
    // Two steps, so that the list can tell calls made once per step from calls made once per
    // frame.
    clock.stepsLeft = 2;

    ASSERT_TRUE(PlayerLoop());
    // One fixed step: audio first, then five hooks. Hook 13 appears here and again later in the
    // frame, so with two steps it runs three times.
    const std::vector<std::string> fixedStep = {"Audio.FixedUpdate", "Hook 3", "Hook 13", "Hook 4",
                                                "Hook 10",           "Hook 0"};
    std::vector<std::string> expected = {
        "Textures.UpdateProceduralTextures",
        "Hook 17",
        "Renderers.UpdateRendererVisibility",
        "Textures.ReleaseUnusedTempRenderTextures 15",
        "Fonts.PurgeTextLayouts 5",
        "Hook 16",
        // The shell's events in their fixed order, whatever order they came in.
        "Scripting.InvokeStaticMethod Display.FireDisplaysUpdated",
        "Scripting.InvokeStaticMethod ADBannerView.FireBannerWasLoaded",
        "Hook 8",
    };
    // Inserted twice for the two steps. Hook 8 stands before the first only, at the end of the
    // list above.
    expected.insert(expected.end(), fixedStep.begin(), fixedStep.end());
    expected.insert(expected.end(), fixedStep.begin(), fixedStep.end());
    const std::vector<std::string> rest = {
        "Hook 5",
        "Hook 9",
        "GUI.DispatchEvents",
        "Scripting.SendMouseEvents 1 1",
        "Hook 11",
        "Hook 2",
        "Hook 13",
        "Hook 1",
        "Particles.BeginUpdate",
        "Audio.Update",
        "Particles.UpdateLegacyEmitters",
        "Hook 7",
        "Particles.EndUpdate",
        "Renderers.CompleteRendererUpdates",
        "Renderers.UpdateSkinnedMeshes",
        "Scripting.DeliverPluginMessages",
        "Audio.UpdateVideoTextures",
        "Hook 14",
        "Device.BeginFrame",
        "Cameras.RenderOffscreenCameras",
        "Cameras.RenderOnscreenCameras",
        "Hook 15",
        "GUI.Repaint",
        "Cameras.SetStereoEye 1",
        "GUI.Repaint",
        "Cameras.SetStereoEye 0",
        "Device.EndFrame",
        "Device.PresentFrame",
        "Shell.FramePresented 2",
        "Renderers.ClearIntermediateRenderers",
        "Shaders.ReleaseQueuedShaders",
        "Scripting.DeliverGameCenterCallback",
        "Device.ResetFrameStats",
    };
    expected.insert(expected.end(), rest.begin(), rest.end());
    // Compares the complete list, so an additional, missing or moved call fails the test.
    EXPECT_EQ(s_FrameCalls, expected);
    EXPECT_EQ(GetFrameTimings()->fixedStepCount, 0u) << "zeroed when the frame was presented";

    // The events were delivered once; the next frame has none.
    s_FrameCalls.clear();
    // The step count is below zero by now, so this frame also runs without fixed steps.
    ASSERT_TRUE(PlayerLoop());
    for (const std::string& call : s_FrameCalls)
        EXPECT_EQ(call.find("InvokeStaticMethod"), std::string::npos) << call;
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
    // The lists give the whole hook order. Without fixed steps hook 8 is absent along with 3, 4,
    // 10 and 0; at time scale zero hook 6 joins after 16. Hook 12 is filled but appears in no row,
    // so it must not run in these frames.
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
        // Each row compares a single frame, so the hooks of the row before have to go.
        s_Hooks.clear();
        clock.timeScale = row.timeScale;
        // Set for each row, because the previous frame has counted it down below zero.
        clock.stepsLeft = row.fixedSteps;
        ASSERT_TRUE(PlayerLoop());
        EXPECT_EQ(s_Hooks, row.hooks);
    }
}

TEST_F(PlayerLoopTest, EmptySlotsAreSkippedAndTheFrameCounterAdvances)
{
    // Hook 4 belongs to the fixed step, so one step is needed below for it to run at all.
    SetPlayerLoopModuleHook(4, &RecordHook<4>);
    // Compared as a difference, since the counter runs on across the frames of earlier tests.
    const uint32_t before = GetPlayerLoopFrameCount();
    clock.stepsLeft = 1;
    ASSERT_TRUE(PlayerLoop());
    EXPECT_EQ(s_Hooks, std::vector<int>{4});
    EXPECT_EQ(GetPlayerLoopFrameCount(), before + 1);
}

// Each frame tells the screen manager whether the mouse stands on the screen, its edges included.
TEST_F(PlayerLoopTest, TheScreenLearnsWhetherTheMouseIsOnIt)
{
    InitScreenManager();
    ScreenManager& screen = GetScreenManager();
    // Saved to be restored at the end, as the test sets a size of its own.
    const int width = screen.GetWidth(), height = screen.GetHeight();
    SetRenderingSize(320, 200);
    InputManager* input = CreateObjectFromCode<InputManager>();
    SetManagerInTable(kInputManagerSlot, input);
    // On a 320 by 200 screen both corners, (0, 0) and (320, 200), count as inside. Just past an
    // edge is outside: x of 321 or -1, and even y of -0.5, which rounding toward zero would
    // wrongly let in.
    const struct
    {
        Vector2f mouse;
        bool inside;
    } rows[] = {{{10, 10}, true},     {{320, 200}, true}, {{-1, 10}, false},
                {{10, -0.5f}, false}, {{321, 10}, false}, {{0, 0}, true}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.mouse.x << ", " << row.mouse.y);
        // Set before the frame, because the screen manager learns the answer during PlayerLoop.
        input->SetMousePosition(row.mouse);
        ASSERT_TRUE(PlayerLoop());
        EXPECT_EQ(screen.GetCursorInsideWindow(), row.inside);
    }
    // Out of the table first, then deleted, so that no slot points at freed memory.
    SetManagerInTable(kInputManagerSlot, nullptr);
    DeleteObjectAndUnpersist(input);
    // Has to come before the release, while the screen manager whose size was changed still
    // exists.
    SetRenderingSize(width, height);
    ReleaseScreenManager();
}

TEST_F(PlayerLoopTest, WithoutOnMouseEventsNoManagedMouseCallIsMade)
{
    UseMouseEvents();
    SetPlayerLoopModuleHook(4, &RecordHook<4>);
    // Both values run with build settings present, so the flag alone makes the difference.
    for (bool uses : {false, true})
    {
        SCOPED_TRACE(uses);
        GetBuildSettingsPtr()->usesOnMouseEvents = uses;
        // Without this the second pass would also count calls from the first.
        s_FrameCalls.clear();
        ASSERT_TRUE(PlayerLoop());
        EXPECT_EQ(std::count(s_FrameCalls.begin(), s_FrameCalls.end(), "Scripting.SendMouseEvents 1 1"),
                  uses ? 1 : 0);
    }
}

namespace
{
// Spends at least one tick of the host clock, so that the step around it is timed above zero.
void SpendOneClockTick()
{
    const uint64_t start = GetAbsoluteTime();
    // Waits for the reading to change, not for a set duration, which keeps the delay as short as
    // the clock allows.
    while (GetAbsoluteTime() == start)
    {
    }
}
} // namespace

TEST_F(PlayerLoopTest, TheShellGetsTheFrameTimingsWithEachPresentedFrame)
{
    CreateShellDevice();
    // One busy hook lies in the fixed step and one in rendering, so both timings have something to
    // measure; an empty hook could finish within one tick and read as 0.
    SetPlayerLoopModuleHook(kPhysicsSimulationHook, &SpendOneClockTick);
    SetPlayerLoopModuleHook(kCanvasAfterCamerasHook, &SpendOneClockTick);
    clock.stepsLeft = 3;
    ASSERT_TRUE(PlayerLoop());
    // Without steps the physics hook does not run, so the second frame must report no physics
    // time, while the rendering hook runs in both frames.
    clock.stepsLeft = 0;
    ASSERT_TRUE(PlayerLoop());

    // Fatal, because the entries are indexed below.
    ASSERT_EQ(s_PresentedStats.size(), 2u);
    const FrameTimings& first = s_PresentedStats[0].timings;
    const FrameTimings& second = s_PresentedStats[1].timings;
    EXPECT_EQ(first.fixedStepCount, 3u);
    EXPECT_GT(first.fixedPhysics, 0u);
    // The rendering time handed out with a frame is the frame before it's.
    EXPECT_EQ(first.rendering, 0u);
    EXPECT_EQ(second.fixedStepCount, 0u);
    // Zero shows that the first frame's physics time was not carried over.
    EXPECT_EQ(second.fixedPhysics, 0u);
    // This is the time spent in the first frame's rendering hook, delivered one frame late.
    EXPECT_GT(second.rendering, 0u);
}

namespace
{
// Starts false, so a true afterwards also proves that the hook ran.
bool s_NestedResult = false;
void RunNestedFrame()
{
    s_NestedResult = PlayerLoop();
}
} // namespace

TEST_F(PlayerLoopTest, ANestedFrameIsRefused)
{
    // Slot 11 runs once per frame even without fixed steps, so exactly one nested call is made.
    SetPlayerLoopModuleHook(11, &RunNestedFrame);
    LogCapture capture;
    const uint32_t before = GetPlayerLoopFrameCount();
    ASSERT_TRUE(PlayerLoop());
    // The refused call still returns true; the log message and the frame counter are what show the
    // refusal. A false result belongs to a frame skipped for a lost device.
    EXPECT_TRUE(s_NestedResult);
    EXPECT_EQ(GetPlayerLoopFrameCount(), before + 1) << "only the outer frame counted";
    // Checked before the frame below, whose own nested call would add to the log.
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].message, "PlayerLoop called recursively!");
    // The outer frame cleared the guard: the next frame runs.
    ASSERT_TRUE(PlayerLoop());
}

namespace
{
// Reports an invalid state and also fails to recover from it, which are the two answers that make
// the loop give up the frame.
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
    // A frame that ran in spite of the device would take this step and leave calls such as
    // "Audio.FixedUpdate" in the list, so an empty list proves that nothing ran.
    clock.stepsLeft = 1;
    EXPECT_FALSE(PlayerLoop());
    EXPECT_TRUE(s_FrameCalls.empty());
    // A skipped frame is not counted.
    EXPECT_EQ(GetPlayerLoopFrameCount(), before);
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].message,
              "Skipped frame because GfxDevice is in invalid state (device lost)");
}
