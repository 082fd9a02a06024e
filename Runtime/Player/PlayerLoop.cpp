#include "Runtime/Player/PlayerLoop.h"

#include "Runtime/Core/Log/Log.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/AbsoluteTime.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Objects/BehaviourManager.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/FrameTimings.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerLoopModuleHooks.h"
#include "Runtime/Player/PlayerServices.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Services/InputEventQueue.h"
#include "Runtime/Services/InputManager.h"
#include "Runtime/Services/ScreenManager.h"
#include "Runtime/Services/TimeManager.h"

#include <cmath>
#include <vector>

namespace
{
struct PlayerLoopFlags
{
    bool insideLoop = false;
    bool frameRendered = false;
    bool timingsResetOnce = false;
};

PlayerLoopFlags s_Flags;
uint32_t s_FrameCount = 0;
PlayerLoopStageObserver s_Observer = nullptr;

void Stage(const char* name)
{
    if (s_Observer)
        s_Observer(name);
}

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

void UpdateMouseInsideScreen(PlayerServices& services)
{
    ScreenManager* screen = GetScreenManagerPtr();
    float x = 0.0f, y = 0.0f;
    if (!screen || !services.GetMousePosition(x, y))
        return;
    bool inside = x >= 0.0f && y >= 0.0f && x <= (float)screen->GetWidth() && y <= (float)screen->GetHeight();
    services.SetCursorInsideWindow(inside);
}

void RunBehaviourPass(BaseBehaviourManager& manager)
{
    manager.RunPass();
}

void FinishFrameTimings()
{
    ResetFrameTimings();
    s_Flags.timingsResetOnce = true;
}
} // namespace

PlayerLoopStageObserver SetPlayerLoopStageObserver(PlayerLoopStageObserver observer)
{
    PlayerLoopStageObserver previous = s_Observer;
    s_Observer = observer;
    return previous;
}

uint32_t GetPlayerLoopFrameCount()
{
    return s_FrameCount;
}

void SendPluginRenderEvent(int eventID)
{
    if (!GetPlayerServices().HasGraphicsDevice())
        return;
    // The device brackets each callback with Begin- and EndPluginRendering.
    if (GfxDevice* device = GetGfxDevicePtr())
        device->IssuePluginEvent(eventID);
}

void ResetFrameTimings()
{
    GetPlayerServices().GfxPresentFrame();
    s_Flags.frameRendered = false;
    GetFrameTimings()->Zero();
}

void RenderFrame()
{
    PlayerServices& services = GetPlayerServices();
    Stage("RenderFrame.BeginFrame");
    // The devices of this build never report an invalid state; a few recovery attempts bound
    // the wait if one ever does.
    for (int attempt = 0;; ++attempt)
    {
        if (!services.IsGfxInsideFrame())
            services.GfxBeginFrame();
        if (services.IsGfxValidState())
            break;
        if (attempt >= 2 || !services.HandleGfxInvalidState())
        {
            LogString("Skipped rendering frame because GfxDevice is in invalid state (device lost)");
            return;
        }
    }
    Stage("RenderFrame.OffscreenCameras");
    services.RenderOffscreenCameras();
    Stage("RenderFrame.OnscreenCameras");
    services.RenderOnscreenCameras();
    Stage("RenderFrame.ModuleHook15");
    CallHook(kCanvasAfterCamerasHook);
    Stage("RenderFrame.GUIRepaint");
    services.RepaintGUI();
    if (services.IsStereoscopicOutput())
    {
        services.SetStereoEye(1);
        services.RepaintGUI();
        services.SetStereoEye(0);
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
    PlayerServices& services = GetPlayerServices();
    FrameTimings& timings = *GetFrameTimings();

    Stage("DeviceCheck");
    if (!services.IsGfxValidState() && !services.HandleGfxInvalidState())
    {
        LogString("Skipped frame because GfxDevice is in invalid state (device lost)");
        s_Flags.insideLoop = false;
        return false;
    }
    Stage("ProceduralTextures");
    services.UpdateProceduralTextures();
    Stage("MouseInsideScreen");
    UpdateMouseInsideScreen(services);
    Stage("TimeUpdate");
    TimeManager* time = GetTimeManagerPtr();
    if (time)
        time->Update();
    services.UpdateTime();
    Stage("ModuleHook17");
    CallHook(kAfterTimeUpdateHook);
    Stage("WebStreams");
    services.UpdateWebStreams();
    Stage("BackgroundLoading");
    UpdateBackgroundLoading();
    Stage("RendererVisibility");
    services.UpdateRendererVisibility();
    Stage("ReleaseTemporaryResources");
    services.ReleaseUnusedTempRenderTextures(15);
    services.PurgeTextLayouts(5);
    Stage("ModuleHook16");
    CallHook(kCanvasEarlyHook);
    Stage("InputAxes");
    InputManager* input = GetInputManagerPtr();
    if (input)
        input->UpdateAxes();
    services.UpdateInputAxes();
    Stage("DelayedCalls.Input");
    {
        TimedStep timed(timings.delayedCallsAndCoroutines);
        RunDelayedCalls(kRunStartupFrame);
    }
    const float timeScale = time ? time->GetTimeScale() : services.GetTimeScale();
    if (std::fabs(timeScale) < 1e-6f)
    {
        Stage("ModuleHook6");
        CallHook(kPhysicsTimeStoppedHook);
    }
    Stage("PendingShellEvents");
    services.DispatchPendingShellEvents();

    uint32_t fixedSteps = 0;
    Stage("FixedSteps");
    while (time ? time->AdvanceFixedStep() : services.StepFixedTime())
    {
        if (fixedSteps == 0)
        {
            Stage("FixedStep.ModuleHook8");
            CallHook(kPhysicsFirstFixedStepHook);
        }
        ++fixedSteps;
        Stage("FixedStep.Audio");
        services.AudioFixedUpdate();
        Stage("FixedStep.FixedUpdate");
        {
            TimedStep timed(timings.fixedBehaviourUpdate);
            RunBehaviourPass(GetFixedBehaviourManager());
            services.FixedBehaviourUpdate();
        }
        Stage("FixedStep.Animation");
        {
            TimedStep timed(timings.animation);
            CallHook(kAnimatorFixedUpdateHook);
            CallHook(kLegacyAnimationHook);
        }
        Stage("FixedStep.Physics");
        {
            TimedStep timed(timings.fixedPhysics);
            CallHook(kPhysicsSimulationHook);
            CallHook(kPhysics2DSimulationHook);
        }
        Stage("FixedStep.ModuleHook0");
        CallHook(kAnimatorFixedStepEndHook);
        Stage("FixedStep.DelayedCalls");
        {
            TimedStep timed(timings.delayedCallsAndCoroutines);
            RunDelayedCalls(kRunFixedFrameRate);
        }
    }
    timings.fixedStepCount = fixedSteps;
    Stage("ModuleHooks5And9");
    CallHook(kPhysicsInterpolationHook);
    CallHook(kPhysics2DInterpolationHook);

    Stage("GUIInputEvents");
    auto textFieldFocused = [&]
    { return input ? input->GetTextFieldInput() : services.IsTextFieldFocused(); };
    bool textFieldHadFocus = textFieldFocused();
    services.DispatchGUIEvents();
    Stage("MouseEvents");
    BuildSettings* build = GetBuildSettingsPtr();
    if (build && build->usesOnMouseEvents)
        services.SendMouseEvents(services.GetGUIMouseUsed(), 1);
    Stage("ModuleHook11");
    CallHook(kNavigationHook);
    Stage("Update");
    {
        TimedStep timed(timings.behaviourUpdate);
        RunBehaviourPass(GetBehaviourManager());
        services.BehaviourUpdate();
    }
    Stage("DelayedCalls.Update");
    {
        TimedStep timed(timings.delayedCallsAndCoroutines);
        RunDelayedCalls(kRunDynamicFrameRate);
    }
    Stage("Animation");
    {
        TimedStep timed(timings.animation);
        CallHook(kAnimatorAnimationHook);
        CallHook(kLegacyAnimationHook);
        CallHook(kAnimatorLateAnimationHook);
    }
    Stage("NetworkManagers");
    for (int slot : {(int)kNetworkManagerSlot, (int)kMasterServerInterfaceSlot})
        if (GameManager* manager = GetManagerFromTable(slot))
            manager->PollNetwork();
    Stage("ParticlesBegin");
    services.BeginParticleUpdate();
    Stage("LateUpdate");
    {
        TimedStep timed(timings.behaviourUpdate);
        RunBehaviourPass(GetLateBehaviourManager());
        services.LateBehaviourUpdate();
    }
    Stage("DelayedCalls.LateUpdate");
    {
        TimedStep timed(timings.delayedCallsAndCoroutines);
        RunDelayedCalls(kRunDynamicFrameRate);
    }
    Stage("Audio");
    services.AudioUpdate();
    Stage("LegacyEmitters");
    services.UpdateLegacyEmitters();
    if (services.IsGfxValidState())
        CallHook(kPhysicsLateHook);
    Stage("ParticlesEnd");
    services.EndParticleUpdate();
    services.CompleteRendererUpdates();
    Stage("Skinning");
    if (services.IsGfxValidState())
    {
        TimedStep timed(timings.skinning);
        services.UpdateSkinnedMeshes();
    }
    Stage("PluginMessages");
    services.DeliverPluginMessages();
    Stage("UpdateManager");
    RunBehaviourPass(GetUpdateManager());
    Stage("MovieTextures");
    if (services.IsGfxValidState())
        services.UpdateMovieTextures();
    Stage("ModuleHook14");
    CallHook(kCanvasBeforeRenderingHook);

    Stage("Rendering");
    {
        // Added after the present: the rendering time handed out with a frame is that of the
        // frame before it.
        uint64_t renderStart = GetAbsoluteTime();
        RenderFrame();
        Stage("DelayedCalls.EndOfFrame");
        {
            TimedStep timed(timings.delayedCallsAndCoroutines);
            RunDelayedCalls(kEndOfFrame);
        }
        Stage("EndFrame");
        services.GfxEndFrame();
        Stage("Present");
        FinishFrameTimings();
        timings.rendering += GetAbsoluteTime() - renderStart;
    }
    Stage("ClearIntermediateRenderers");
    services.ClearIntermediateRenderers();
    Stage("PendingResolution");
    if (ScreenManager* screen = GetScreenManagerPtr())
    {
        const bool pending = screen->HasPendingResolution();
        screen->ApplyPendingChanges();
        if (pending)
        {
            s_Flags.frameRendered = false;
            s_Flags.timingsResetOnce = false;
        }
    }
    Stage("InputReset");
    if (input)
        input->ResetInputAfterFrame();
    GetInputEventQueue().Clear();
    Stage("FrameCounter");
    ++s_FrameCount;
    services.ReleaseQueuedShaders();
    Stage("TextFieldFocus");
    if (!textFieldHadFocus && textFieldFocused() && input)
        input->ResetInput();
    Stage("AllocatorMaintenance");
    services.AllocatorFrameMaintenance();
    Stage("GameCenterCallback");
    services.DeliverGameCenterCallback();
    Stage("ResetFrameStats");
    services.GfxResetFrameStats();

    s_Flags.insideLoop = false;
    return true;
}
