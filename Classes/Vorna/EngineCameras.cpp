#include "Classes/Vorna/EngineCameras.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/LODManager.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Physics/PhysicsQueries.h"
#include "Runtime/Services/ScreenManager.h"

#include <cmath>

namespace
{
void RoundCameraRect(const Rectf& from, int rect[4])
{
    rect[0] = (int)std::lround(from.x);
    rect[1] = (int)std::lround(from.y);
    rect[2] = (int)std::lround(from.width);
    rect[3] = (int)std::lround(from.height);
}
} // namespace

EngineCameras::EngineCameras()
{
    SetFlareRaycast(&PhysicsRaycastTest);
}

EngineCameras::~EngineCameras()
{
    SetFlareRaycast(nullptr);
}

void EngineCameras::RenderOffscreenCameras()
{
    // The screen code owns the size; cameras read it through the render manager.
    if (const ScreenManager* screen = GetScreenManagerPtr())
    {
        const Rectf window(0.0f, 0.0f, static_cast<float>(screen->GetWidth()),
                           static_cast<float>(screen->GetHeight()));
        if (window != GetRenderManager().GetWindowRect())
            GetRenderManager().SetWindowRect(window);
    }
    GetRenderManager().RenderOffscreenCameras();
}

void EngineCameras::RenderOnscreenCameras()
{
    GetRenderManager().RenderCameras();
}

void EngineCameras::SetLODBias(float bias)
{
    GetLODManager().SetLODBias(bias);
}

void EngineCameras::SetMaximumLODLevel(int level)
{
    GetLODManager().SetMaximumLODLevel(level);
}

bool EngineCameras::GetWindowRect(int rect[4])
{
    RoundCameraRect(GetRenderManager().GetWindowRect(), rect);
    return true;
}

bool EngineCameras::GetCurrentCameraPixelRect(int rect[4])
{
    const Camera* camera = GetRenderManager().GetCurrentCamera();
    if (!camera)
        return false;
    RoundCameraRect(camera->GetPixelRect(), rect);
    return true;
}

void EngineCameras::MergeLoadedLightmapSettings(int32_t loadedInstanceID, const int32_t* loadedObjectIDs,
                                                int loadedObjectCount)
{
    LightmapSettings* current = GetLightmapSettingsPtr();
    const LightmapSettings* loaded = PPtr<LightmapSettings>(loadedInstanceID);
    if (current && loaded && current != loaded)
        MergeLightmapSettings(*current, *loaded, loadedObjectIDs, loadedObjectCount);
}
