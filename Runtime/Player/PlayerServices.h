#pragma once
// What the player's start-up, frame and level loading ask of subsystems that live elsewhere
// (time, input, graphics device, audio, GUI, rendering, scripting, the global managers). The
// base answers "nothing there": every step is an empty, named call, so the frame keeps its full
// order while a subsystem is missing. The program installs the working form at start-up.
#include <cstdint>
#include <string>
#include <vector>

class PlayerServices
{
  public:
    virtual ~PlayerServices() = default;

    // Start-up and shutdown.
    virtual bool StartScriptingRuntime(const std::string& /*managedFolder*/) { return true; }
    virtual void ShutdownScriptingRuntime() {}
    // Empty text on success.
    virtual std::string PreloadGlobalManagers(const std::string& /*path*/) { return std::string(); }
    virtual std::string LoadGlobalManagers(const std::string& /*path*/) { return std::string(); }
    virtual void RebindManagersToLoadedObjects() {}
    virtual void DestroyLevelManagers() {}
    virtual void CreateGUIManager() {}
    virtual void DestroyGUIManager() {}
    virtual void InitializeShaderRuntime() {}
    virtual void ReleaseShaderRuntime() {}
    virtual void RegisterBuiltinResources() {}
    virtual void LoadErrorShader() {}
    virtual void SelectDefaultFont() {}
    // Empty when the GPU is supported.
    virtual std::string GetGPUUnsupportedReason() { return std::string(); }
    virtual void SendHardwareStatistics() {}
    virtual void ReleaseHardwareStatisticsRequest() {}
    virtual void SynchronizePreferences() {}
    virtual void ResetTouchInput() {}
    virtual void StartMotionSensors() {}
    // The frame's sensors and touches, before the frame runs.
    virtual void ProcessFrameInput() {}

    // Pause and quit.
    virtual bool HasAudio() { return false; }
    virtual void SetAudioPaused(bool) {}
    virtual void ShutdownAudio() {}
    // The next frame advances time by a nominal step instead of the real elapsed time.
    virtual void TimeDidChangePauseState() {}
    virtual bool GetQuitRequested() { return false; }
    virtual void SetQuitRequested(bool) {}

    // Graphics device.
    virtual bool HasGraphicsDevice() { return false; }
    virtual bool IsGfxValidState() { return true; }
    virtual bool HandleGfxInvalidState() { return true; }
    virtual bool IsGfxInsideFrame() { return false; }
    virtual void GfxBeginFrame() {}
    virtual void GfxEndFrame() {}
    virtual void GfxPresentFrame() {}
    virtual void GfxResetFrameStats() {}
    virtual void GfxFinish() {}
    virtual void GfxResetCachedState() {}

    // Frame.
    virtual void UpdateProceduralTextures() {}
    // False when there is no mouse position.
    virtual bool GetMousePosition(float& /*x*/, float& /*y*/) { return false; }
    // Without a time manager (tests, tools): the frame's time step, scale and fixed steps.
    virtual void UpdateTime() {}
    virtual float GetTimeScale() { return 1.0f; }
    virtual bool StepFixedTime() { return false; }
    virtual void UpdateWebStreams() {}
    virtual void UpdateRendererVisibility() {}
    virtual void ReleaseUnusedTempRenderTextures(int /*idleFrames*/) {}
    virtual void PurgeTextLayouts(int /*idleFrames*/) {}
    virtual void UpdateInputAxes() {}
    virtual void DispatchPendingShellEvents() {}
    virtual void AudioFixedUpdate() {}
    // The behaviour passes' managed side (the native passes run from the loop).
    virtual void FixedBehaviourUpdate() {}
    virtual bool IsTextFieldFocused() { return false; }
    virtual void DispatchGUIEvents() {}
    virtual void SendMouseEvents(int /*mouseUsed*/, int /*second*/) {}
    virtual int GetGUIMouseUsed() { return 0; }
    virtual void BehaviourUpdate() {}
    virtual void BeginParticleUpdate() {}
    virtual void LateBehaviourUpdate() {}
    virtual void AudioUpdate() {}
    virtual void UpdateLegacyEmitters() {}
    virtual void EndParticleUpdate() {}
    virtual void CompleteRendererUpdates() {}
    virtual void UpdateSkinnedMeshes() {}
    virtual void DeliverPluginMessages() {}
    virtual void UpdateMovieTextures() {}
    virtual void RenderOffscreenCameras() {}
    virtual void RenderOnscreenCameras() {}
    virtual void RepaintGUI() {}
    virtual void SetStereoEye(int) {}
    virtual bool IsStereoscopicOutput() { return false; }
    // The screen's cursor state (desktop-style cursors only).
    virtual void SetCursorInsideWindow(bool) {}
    virtual void ClearIntermediateRenderers() {}
    virtual void ReleaseQueuedShaders() {}
    virtual void AllocatorFrameMaintenance() {}
    virtual void DeliverGameCenterCallback() {}

    // Level loading.
    virtual void UploadQueuedTextures() {}
    virtual void CollectUnusedAssets() {}
    virtual void ClearTextLayoutCache() {}
    virtual void ReleaseAllTempRenderBuffers() {}
    virtual void CollectScriptingGarbage() {}
    virtual void ResetPhysicsInterpolation() {}
    virtual void ApplyQualityLevel() {}
    virtual void NotifyMovieTexturesOfSceneChange() {}
    virtual void TimeDidFinishLevelLoad() {}
    virtual void UpdateParticlesAndRenderersAfterLoad() {}
    // Merges a loaded lightmap-settings object into the current one (additive loads).
    virtual void MergeLoadedLightmapSettings(int32_t /*loadedInstanceID*/) {}
    virtual void ResetTime() {}
};

// The installed services, or the empty base.
PlayerServices& GetPlayerServices();
// Installs services (null puts the empty base back); returns the previous ones. They must
// outlive their installation.
PlayerServices* SetPlayerServices(PlayerServices* services);
