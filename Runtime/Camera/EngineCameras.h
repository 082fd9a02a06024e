#pragma once
// The cameras subsystem as this program provides it to the player: the render manager's camera
// loops, with the window rect taken from the screen before each frame, and the level-of-detail
// manager with the quality level's settings, the lightmap merge of additive level loads and the
// physics raycast that hides flares, and the script components' OnRenderImage filters and
// OnRenderObject calls. One display, never stereoscopic. A trace frame prints that frame's draw
// list to the console.
#include "Runtime/Modules/ICameras.h"

#include <cstdint>
#include <string>

class EngineCameras final : public ICameras
{
  public:
    // Flares hide behind the colliders of the physics scene while this is installed.
    EngineCameras();
    ~EngineCameras() override;

    void RenderOffscreenCameras() override;
    void RenderOnscreenCameras() override;
    void MergeLoadedLightmapSettings(int32_t loadedInstanceID, const int32_t* loadedObjectIDs,
                                     int loadedObjectCount) override;
    bool HasLODManager() override { return true; }
    void SetLODBias(float bias) override;
    void SetMaximumLODLevel(int level) override;
    bool GetWindowRect(int rect[4]) override;
    bool GetCurrentCameraPixelRect(int rect[4]) override;
    void AddScriptImageFilter(Object& camera, MonoBehaviour& script, bool transformsToLDR,
                              bool opaqueStage) override;
    void RemoveScriptImageFilter(Object& camera, MonoBehaviour& script) override;
    void AddScriptRenderObject(MonoBehaviour& script) override;
    void RemoveScriptRenderObject(MonoBehaviour& script) override;

    // 1 is the first frame the cameras render; 0 traces nothing.
    void SetTraceFrame(int64_t frame) { m_TraceFrame = frame; }

  private:
    int64_t m_Frame = 0;
    int64_t m_TraceFrame = 0;
    std::string m_Trace;
};
