#pragma once
// The cameras subsystem as the player reaches it: the render manager's camera loops, with the
// window rect taken from the screen before each frame, and the level-of-detail manager with the
// quality level's settings, the lightmap merge of additive level loads, and the script
// components' OnRenderImage filters and OnRenderObject calls (through the scripting host's script
// components). One display, never stereoscopic. A trace frame prints that frame's draw list to the
// console. The cameras module's record (CameraModule.h) installs it.
#include "Runtime/Modules/ICameras.h"

#include <cstdint>
#include <string>

class EngineCameras final : public ICameras
{
  public:
    void RenderOffscreenCameras() override;
    void RenderOnscreenCameras() override;
    void MergeLoadedLightmapSettings(int32_t loadedInstanceID, const int32_t* loadedObjectIDs,
                                     int loadedObjectCount) override;
    bool HasLODManager() override { return true; }
    void SetLODBias(float bias) override;
    void SetMaximumLODLevel(int level) override;
    bool GetWindowRect(int rect[4]) override;
    bool GetCurrentCameraPixelRect(int rect[4]) override;
    void AddScriptImageFilter(Object& camera, Component& script, bool transformsToLDR,
                              bool opaqueStage) override;
    void RemoveScriptImageFilter(Object& camera, Component& script) override;
    void AddScriptRenderObject(Component& script) override;
    void RemoveScriptRenderObject(Component& script) override;

    // 1 is the first frame the cameras render; 0 traces nothing.
    void SetTraceFrame(int64_t frame) { m_TraceFrame = frame; }

  private:
    int64_t m_Frame = 0;
    int64_t m_TraceFrame = 0;
    std::string m_Trace;
};
