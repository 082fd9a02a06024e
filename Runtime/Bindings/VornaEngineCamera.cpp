// Native side of VornaEngine.Camera: the clip planes, masks, viewport and clear settings that
// pointer events read, rays through screen points, and the list of all cameras.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Textures/Texture.h"

namespace
{
Camera& SelfCamera(MonoObject* self)
{
    return ScriptingToObjectChecked<Camera>(self);
}

float Camera_get_farClipPlane(MonoObject* self)
{
    return SelfCamera(self).GetFar();
}

void Camera_set_farClipPlane(MonoObject* self, float value)
{
    SelfCamera(self).SetFar(value);
}

float Camera_get_depth(MonoObject* self)
{
    return SelfCamera(self).GetDepth();
}

void Camera_set_depth(MonoObject* self, float value)
{
    SelfCamera(self).SetDepth(value);
}

int Camera_get_cullingMask(MonoObject* self)
{
    return static_cast<int>(SelfCamera(self).GetCullingMask());
}

void Camera_set_cullingMask(MonoObject* self, int value)
{
    SelfCamera(self).SetCullingMask(static_cast<uint32_t>(value));
}

int Camera_get_eventMask(MonoObject* self)
{
    return static_cast<int>(SelfCamera(self).GetEventMask());
}

void Camera_INTERNAL_get_rect(MonoObject* self, Rectf* value)
{
    *value = SelfCamera(self).GetNormalizedViewportRect();
}

void Camera_INTERNAL_set_rect(MonoObject* self, const Rectf* value)
{
    SelfCamera(self).SetNormalizedViewportRect(*value);
}

void Camera_INTERNAL_get_pixelRect(MonoObject* self, Rectf* value)
{
    *value = SelfCamera(self).GetPixelRect(false);
}

MonoObject* Camera_get_targetTexture(MonoObject* self)
{
    return GetOrCreateScriptingObject(SelfCamera(self).GetTargetTexture());
}

int Camera_get_clearFlags(MonoObject* self)
{
    return static_cast<int>(SelfCamera(self).GetClearFlags());
}

void Camera_set_clearFlags(MonoObject* self, int value)
{
    SelfCamera(self).SetClearFlags(static_cast<uint32_t>(value));
}

Ray Camera_INTERNAL_CALL_ScreenPointToRay(MonoObject* self, const Vector3f* position)
{
    return SelfCamera(self).ScreenPointToRay(*position);
}

int Camera_get_allCamerasCount()
{
    return GetRenderManager().GetAllCamerasCount();
}

// On-screen cameras first, then the off-screen ones, each list in its order; entries of
// destroyed cameras are left out, so fewer than the count may be written.
int Camera_GetAllCameras(MonoArray* cameras)
{
    EnsureNotNullReference(reinterpret_cast<ScriptingObjectPtr>(cameras));
    RenderManager& manager = GetRenderManager();
    if (GetScriptingArrayLength(cameras) < manager.GetAllCamerasCount())
        RaiseArgumentException(
            "Passed in array to fill with cameras is to small to hold the number of cameras. "
            "Use Camera.allCamerasCount to get the needed size.");
    int written = 0;
    for (const RenderManager::CameraList* list :
         {&manager.GetOnscreenCameras(), &manager.GetOffscreenCameras()})
        for (const PPtr<Camera>& entry : *list)
            if (Camera* camera = entry)
                SetScriptingArrayObject(cameras, written++, ComponentToScriptingObject(camera));
    return written;
}

const InternalCallBindingUnit s_CameraBindings(
    "Camera",
    {
        {"VornaEngine.Camera::get_farClipPlane", BindInternalCall<&Camera_get_farClipPlane>()},
        {"VornaEngine.Camera::set_farClipPlane", BindInternalCall<&Camera_set_farClipPlane>()},
        {"VornaEngine.Camera::get_depth", BindInternalCall<&Camera_get_depth>()},
        {"VornaEngine.Camera::set_depth", BindInternalCall<&Camera_set_depth>()},
        {"VornaEngine.Camera::get_cullingMask", BindInternalCall<&Camera_get_cullingMask>()},
        {"VornaEngine.Camera::set_cullingMask", BindInternalCall<&Camera_set_cullingMask>()},
        {"VornaEngine.Camera::get_eventMask", BindInternalCall<&Camera_get_eventMask>()},
        {"VornaEngine.Camera::INTERNAL_get_rect", BindInternalCall<&Camera_INTERNAL_get_rect>()},
        {"VornaEngine.Camera::INTERNAL_set_rect", BindInternalCall<&Camera_INTERNAL_set_rect>()},
        {"VornaEngine.Camera::INTERNAL_get_pixelRect", BindInternalCall<&Camera_INTERNAL_get_pixelRect>()},
        {"VornaEngine.Camera::get_targetTexture", BindInternalCall<&Camera_get_targetTexture>()},
        {"VornaEngine.Camera::get_clearFlags", BindInternalCall<&Camera_get_clearFlags>()},
        {"VornaEngine.Camera::set_clearFlags", BindInternalCall<&Camera_set_clearFlags>()},
        {"VornaEngine.Camera::INTERNAL_CALL_ScreenPointToRay",
         BindInternalCall<&Camera_INTERNAL_CALL_ScreenPointToRay>()},
        {"VornaEngine.Camera::get_allCamerasCount", BindInternalCall<&Camera_get_allCamerasCount>()},
        {"VornaEngine.Camera::GetAllCameras", BindInternalCall<&Camera_GetAllCameras>()},
    });
} // namespace
