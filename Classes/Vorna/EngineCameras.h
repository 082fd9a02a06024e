#pragma once
// The cameras subsystem as this program provides it to the player: the render manager's camera
// loops, with the window rect taken from the screen before each frame, and the level-of-detail
// manager with the quality level's settings, the lightmap merge of additive level loads and the
// physics raycast that hides flares. One display, never stereoscopic.
#include "Runtime/Modules/ICameras.h"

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
};
