/*
 * Connects the engine's frame to the render manager: it feeds in the window size and settings,
 * renders the cameras, and registers script image filters and render callbacks.
 * RenderOffscreenCameras comes first in a frame, since it refreshes the settings, advances the
 * frame counter and may begin a draw list trace that RenderOnscreenCameras ends and prints.
 * Scripts that render objects are registered by instance ID, while image filters hold the
 * component pointer.
 */
#include "Runtime/Camera/EngineCameras.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/LODManager.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/RenderLoopSettings.h"
#include "Runtime/Camera/RenderLoopTrace.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/ScriptComponentHost.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Services/ScreenManager.h"
#include "Runtime/Services/TimeManager.h"
#include "Runtime/Textures/RenderTexture.h"

#include <cstdio>

namespace
{
// What the render loops read of the quality level, the player settings and the clock.
void UpdateRenderLoopSettings()
{
    RenderLoopSettings& settings = GetRenderLoopSettings();
    // Each source is optional. When one is missing, its settings keep the values they had, so a
    // frame without it still renders with the last known ones.
    if (const QualitySettings* quality = GetQualitySettingsPtr())
    {
        settings.pixelLightCount = quality->GetCurrent().pixelLightCount;
        settings.softVegetation = quality->GetCurrent().softVegetation;
        settings.shadowDistance = quality->GetCurrentShadowDistance();
        settings.shadows = quality->GetCurrent().shadows;
        settings.shadowResolution = quality->GetCurrent().shadowResolution;
        settings.shadowProjection = quality->GetCurrent().shadowProjection;
        settings.shadowCascades = quality->GetCurrent().shadowCascades;
        settings.antiAliasing = quality->GetCurrent().antiAliasing;
        settings.softParticles = quality->GetCurrent().softParticles;
    }
    if (const PlayerSettings* player = GetPlayerSettingsPtr())
    {
        settings.mobileRenderingPath = player->GetMobileRenderingPath();
        settings.linearColorSpace = player->GetDesiredColorSpace() == 1;
    }
    if (const BuildSettings* build = GetBuildSettingsPtr())
        settings.enableDynamicBatching = build->enableDynamicBatching;
    if (const TimeManager* time = GetTimeManagerPtr())
    {
        settings.time = static_cast<float>(time->GetCurTime());
        settings.deltaTime = time->GetDeltaTime();
        settings.smoothDeltaTime = time->GetSmoothDeltaTime();
    }
}
} // namespace

#include <cmath>

namespace
{
// Adding and removing a filter both name this function together with the script, so the two calls
// describe the same filter.
void RunScriptImageFilter(Component* script, RenderTexture* source, RenderTexture* destination)
{
    if (script)
        GetScriptComponentHost().RenderImageFilter(*script, source, destination);
}

// Listed by instance ID: a script's OnRenderObject may destroy another listed script.
void* RenderObjectKey(const Component& script)
{
    // The ID travels inside the pointer value and is never dereferenced. CallScriptRenderObject
    // reverses the same casts.
    return reinterpret_cast<void*>(static_cast<intptr_t>(script.GetInstanceID()));
}

void CallScriptRenderObject(void* key)
{
    // The lookup happens at call time: a script destroyed earlier in the same pass gives null and
    // is skipped. The class is tested before the cast because an ID alone does not say what kind
    // of object it names.
    Object* object = Object::IDToPointer(static_cast<int32_t>(reinterpret_cast<intptr_t>(key)));
    if (object && object->IsDerivedFrom(kMonoBehaviourClassID))
        GetScriptComponentHost().CallOnRenderObject(*static_cast<Component*>(object));
}

Camera* AsCamera(Object& object)
{
    return object.IsDerivedFrom(kCameraClassID) ? static_cast<Camera*>(&object) : nullptr;
}

void RoundCameraRect(const Rectf& from, int rect[4])
{
    // Halves round away from zero, so 10.5 becomes 11. Position and size are rounded separately: x
    // 10.4 with width 20.4 gives 10 and 20, a right edge of 30, although the exact edge at 30.8
    // would round to 31.
    rect[0] = (int)std::lround(from.x);
    rect[1] = (int)std::lround(from.y);
    rect[2] = (int)std::lround(from.width);
    rect[3] = (int)std::lround(from.height);
}
} // namespace

void EngineCameras::RenderOffscreenCameras()
{
    // The screen code owns the size; cameras read it through the render manager.
    if (const ScreenManager* screen = GetScreenManagerPtr())
    {
        const Rectf window(0.0f, 0.0f, static_cast<float>(screen->GetWidth()),
                           static_cast<float>(screen->GetHeight()));
        // The render manager is told only of a real change, so an unchanged window costs one
        // comparison a frame.
        if (window != GetRenderManager().GetWindowRect())
            GetRenderManager().SetWindowRect(window);
    }
    // Has to run before the first camera of the frame renders, because the render loops read these
    // settings.
    UpdateRenderLoopSettings();
    // The counter goes up on each call, traced or not. The trace starts before the offscreen
    // cameras, so their draws are recorded along with the onscreen ones.
    if (++m_Frame == m_TraceFrame)
    {
        m_Trace.clear();
        BeginRenderLoopTrace(&m_Trace);
    }
    GetRenderManager().RenderOffscreenCameras();
}

void EngineCameras::RenderOnscreenCameras()
{
    GetRenderManager().RenderCameras();
    // The frame number still matches if this is called again before the next frame, so the second
    // test keeps the trace from being ended and printed twice.
    if (m_Frame == m_TraceFrame && IsRenderLoopTracing())
    {
        EndRenderLoopTrace();
        std::printf("Draw list of frame %lld:\n%s", static_cast<long long>(m_Frame), m_Trace.c_str());
        std::fflush(stdout);
    }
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
    // The window rectangle exists without a camera, so this succeeds each time, whereas
    // GetCurrentCameraPixelRect returns false and leaves rect unwritten when no camera is current.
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
    // Nothing is merged when either side is missing, or when the loaded object is already the
    // current one, which would merge it into itself.
    if (current && loaded && current != loaded)
        MergeLightmapSettings(*current, *loaded, loadedObjectIDs, loadedObjectCount);
}

void EngineCameras::AddScriptImageFilter(Object& camera, Component& script, bool transformsToLDR,
                                         bool opaqueStage)
{
    // An object that is not a camera is ignored without any report to the caller.
    if (Camera* target = AsCamera(camera))
        target->AddImageFilter(ImageFilter{&script, &RunScriptImageFilter, transformsToLDR, opaqueStage});
}

void EngineCameras::RemoveScriptImageFilter(Object& camera, Component& script)
{
    // The flags the filter was added with are not known here, so both are given as false; the
    // script and the function identify it.
    if (Camera* target = AsCamera(camera))
        target->RemoveImageFilter(ImageFilter{&script, &RunScriptImageFilter, false, false});
}

void EngineCameras::AddScriptRenderObject(Component& script)
{
    GetRenderManager().AddOnRenderObject(&CallScriptRenderObject, RenderObjectKey(script));
}

void EngineCameras::RemoveScriptRenderObject(Component& script)
{
    // Removal passes the same function and key as the add. The key is rebuilt from the instance
    // ID, so nothing has to be stored between the two calls.
    GetRenderManager().RemoveOnRenderObject(&CallScriptRenderObject, RenderObjectKey(script));
}
