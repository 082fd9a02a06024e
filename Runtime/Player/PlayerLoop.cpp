#include "Runtime/Player/PlayerLoop.h"

#include "Runtime/Core/Log/Log.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/EngineMemoryManager.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Strings/AbsoluteTime.h"
#include "Runtime/GfxDevice/GfxDevice.h"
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
#include "Runtime/Objects/BehaviourManager.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/FrameTimings.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/Internal/PlayerGraphics.h"
#include "Runtime/Player/PlayerGlue.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Services/InputEventQueue.h"
#include "Runtime/Services/InputManager.h"
#include "Runtime/Services/ScreenManager.h"
#include "Runtime/Services/TimeManager.h"
#include "Runtime/Services/Web/WebStream.h"

#include <cmath>
#include <vector>

namespace
{
float DefaultLoopTimeScale()
{
    return 1.0f;
}

bool DefaultLoopFixedStep()
{
    return false;
}

constexpr PlayerLoopClock kDefaultLoopClock = {&DefaultLoopTimeScale, &DefaultLoopFixedStep};
PlayerLoopClock s_LoopClock = kDefaultLoopClock;

struct PlayerLoopFlags
{
    bool insideLoop = false;
    bool frameRendered = false;
    bool timingsResetOnce = false;
};

PlayerLoopFlags s_Flags;
uint32_t s_FrameCount = 0;
void CallHook(PlayerLoopModuleHookSlot slot)
{
    if (PlayerLoopModuleHook hook = GetPlayerLoopModuleHooks().slots[slot])
        hook();
}

// Adds the time the step took to one accumulator.
class TimedStep
{
  public:
    explicit TimedStep(uint64_t& accumulator) : m_Accumulator(accumulator), m_Start(GetAbsoluteTime()) {}
    ~TimedStep() { m_Accumulator += GetAbsoluteTime() - m_Start; }
    TimedStep(const TimedStep&) = delete;
    TimedStep& operator=(const TimedStep&) = delete;

  private:
    uint64_t& m_Accumulator;
    uint64_t m_Start;
};

void RunBehaviourPass(BaseBehaviourManager& manager)
{
    manager.RunPass();
}

// The screen manager's cursor state: the mouse stands on the screen when neither coordinate is
// negative and neither passes the screen's size.
void UpdateMouseInsideScreen(const InputManager* input)
{
    ScreenManager* screen = GetScreenManagerPtr();
    if (screen == nullptr || input == nullptr)
        return;
    const Vector2f& mouse = input->GetMousePosition();
    screen->SetCursorInsideWindow(mouse.x >= 0.0f && mouse.y >= 0.0f &&
                                  mouse.x <= (float)screen->GetWidth() &&
                                  mouse.y <= (float)screen->GetHeight());
}

void FinishFrameTimings()
{
    ResetFrameTimings();
    s_Flags.timingsResetOnce = true;
}
} // namespace

uint32_t GetPlayerLoopFrameCount()
{
    return s_FrameCount;
}

void SendPluginRenderEvent(int eventID)
{
    // The device brackets each callback with Begin- and EndPluginRendering.
    if (GfxDevice* device = GetGfxDevicePtr())
        device->IssuePluginEvent(eventID);
}

void ResetFrameTimings()
{
    GfxPresentFrame();
    s_Flags.frameRendered = false;
    GetFrameTimings()->Zero();
}

void RenderFrame()
{
    // The devices of this build never report an invalid state; a few recovery attempts bound
    // the wait if one ever does.
    for (int attempt = 0;; ++attempt)
    {
        if (!IsGfxInsideFrame())
            GfxBeginFrame();
        if (IsGfxValidState())
            break;
        if (attempt >= 2 || !HandleGfxInvalidState())
        {
            LogString("Skipped rendering frame because GfxDevice is in invalid state (device lost)");
            return;
        }
    }
    GetCameras().RenderOffscreenCameras();
    GetCameras().RenderOnscreenCameras();
    CallHook(kCanvasAfterCamerasHook);
    GetGUI().Repaint();
    if (GetCameras().IsStereoscopicOutput())
    {
        GetCameras().SetStereoEye(1);
        GetGUI().Repaint();
        GetCameras().SetStereoEye(0);
    }
    s_Flags.frameRendered = true;
}

bool PlayerLoop()
{
    if (s_Flags.insideLoop)
    {
        ErrorString("PlayerLoop called recursively!");
        return true;
    }
    s_Flags.insideLoop = true;
    FrameTimings& timings = *GetFrameTimings();

    if (!IsGfxValidState() && !HandleGfxInvalidState())
    {
        LogString("Skipped frame because GfxDevice is in invalid state (device lost)");
        s_Flags.insideLoop = false;
        return false;
    }
    GetTextures().UpdateProceduralTextures();
    InputManager* input = GetInputManagerPtr();
    UpdateMouseInsideScreen(input);
    TimeManager* time = GetTimeManagerPtr();
    if (time)
        time->Update();
    CallHook(kAfterTimeUpdateHook);
    UpdateWebStreams();
    UpdateBackgroundLoading();
    GetRenderers().UpdateRendererVisibility();
    GetTextures().ReleaseUnusedTempRenderTextures(15);
    GetFonts().PurgeTextLayouts(5);
    CallHook(kCanvasEarlyHook);
    if (input)
        input->UpdateAxes();
    {
        TimedStep timed(timings.delayedCallsAndCoroutines);
        RunDelayedCalls(kRunStartupFrame);
    }
    const float timeScale = time ? time->GetTimeScale() : s_LoopClock.timeScale();
    if (std::fabs(timeScale) < 1e-6f)
        CallHook(kPhysicsTimeStoppedHook);
    DispatchPendingShellEvents();

    uint32_t fixedSteps = 0;
    while (time ? time->AdvanceFixedStep() : s_LoopClock.stepFixedTime())
    {
        if (fixedSteps == 0)
        {
            CallHook(kPhysicsFirstFixedStepHook);
        }
        ++fixedSteps;
        GetAudio().FixedUpdate();
        {
            TimedStep timed(timings.fixedBehaviourUpdate);
            RunBehaviourPass(GetFixedBehaviourManager());
        }
        {
            TimedStep timed(timings.animation);
            CallHook(kAnimatorFixedUpdateHook);
            CallHook(kLegacyAnimationHook);
        }
        {
            TimedStep timed(timings.fixedPhysics);
            CallHook(kPhysicsSimulationHook);
            CallHook(kPhysics2DSimulationHook);
        }
        CallHook(kAnimatorFixedStepEndHook);
        {
            TimedStep timed(timings.delayedCallsAndCoroutines);
            RunDelayedCalls(kRunFixedFrameRate);
        }
    }
    timings.fixedStepCount = fixedSteps;
    CallHook(kPhysicsInterpolationHook);
    CallHook(kPhysics2DInterpolationHook);

    auto textFieldFocused = [&]
    { return input ? input->GetTextFieldInput() : GetGUI().IsTextFieldFocused(); };
    bool textFieldHadFocus = textFieldFocused();
    GetGUI().DispatchEvents();
    BuildSettings* build = GetBuildSettingsPtr();
    if (build && build->usesOnMouseEvents)
        GetScripting().SendMouseEvents(GetGUI().GetMouseUsed(), 1);
    CallHook(kNavigationHook);
    {
        TimedStep timed(timings.behaviourUpdate);
        RunBehaviourPass(GetBehaviourManager());
    }
    {
        TimedStep timed(timings.delayedCallsAndCoroutines);
        RunDelayedCalls(kRunDynamicFrameRate);
    }
    {
        TimedStep timed(timings.animation);
        CallHook(kAnimatorAnimationHook);
        CallHook(kLegacyAnimationHook);
        CallHook(kAnimatorLateAnimationHook);
    }
    for (int slot : {(int)kNetworkManagerSlot, (int)kMasterServerInterfaceSlot})
        if (GameManager* manager = GetManagerFromTable(slot))
            manager->PollNetwork();
    GetParticles().BeginUpdate();
    {
        TimedStep timed(timings.behaviourUpdate);
        RunBehaviourPass(GetLateBehaviourManager());
    }
    {
        TimedStep timed(timings.delayedCallsAndCoroutines);
        RunDelayedCalls(kRunDynamicFrameRate);
    }
    GetAudio().Update();
    GetParticles().UpdateLegacyEmitters();
    if (IsGfxValidState())
        CallHook(kPhysicsLateHook);
    GetParticles().EndUpdate();
    GetRenderers().CompleteRendererUpdates();
    if (IsGfxValidState())
    {
        TimedStep timed(timings.skinning);
        GetRenderers().UpdateSkinnedMeshes();
    }
    GetScripting().DeliverPluginMessages();
    RunBehaviourPass(GetUpdateManager());
    if (IsGfxValidState())
        GetAudio().UpdateVideoTextures();
    CallHook(kCanvasBeforeRenderingHook);

    {
        // Added after the present: the rendering time handed out with a frame is that of the
        // frame before it.
        uint64_t renderStart = GetAbsoluteTime();
        RenderFrame();
        {
            TimedStep timed(timings.delayedCallsAndCoroutines);
            RunDelayedCalls(kEndOfFrame);
        }
        GfxEndFrame();
        FinishFrameTimings();
        timings.rendering += GetAbsoluteTime() - renderStart;
    }
    GetRenderers().ClearIntermediateRenderers();
    if (ScreenManager* screen = GetScreenManagerPtr())
    {
        if (screen->ApplyPendingResolution())
        {
            s_Flags.frameRendered = false;
            s_Flags.timingsResetOnce = false;
        }
    }
    if (input)
        input->ResetInputAfterFrame();
    GetInputEventQueue().Clear();
    ++s_FrameCount;
    GetShaders().ReleaseQueuedShaders();
    if (!textFieldHadFocus && textFieldFocused() && input)
        input->ResetInput();
    GetMemoryManager().TickAllocators(false); // no allocator here does any work, none is reset
    GetScripting().DeliverGameCenterCallback();
    GfxResetFrameStats();

    s_Flags.insideLoop = false;
    return true;
}

void SetPlayerLoopClock(const PlayerLoopClock* clock)
{
    s_LoopClock = clock != nullptr ? *clock : kDefaultLoopClock;
}
