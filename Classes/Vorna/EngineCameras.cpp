#include "Classes/Vorna/EngineCameras.h"

#include "Runtime/Camera/LODManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Services/ScreenManager.h"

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
