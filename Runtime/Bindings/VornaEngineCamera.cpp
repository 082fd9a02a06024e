// Native side of VornaEngine.Camera: the camera component's fields and conversions, the main
// camera and the render manager's camera lists.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/GameObjectManager.h"
#include "Runtime/Textures/RenderTexture.h"

namespace
{
// Common entry for the calls that act on one camera. The checked conversion yields a reference, so
// a bad self has to be dealt with inside it and the callers below go straight on to the camera.
// The calls without a self, such as the main camera lookup, bypass it.
Camera& SelfCamera(MonoObject* self)
{
    return ScriptingToObjectChecked<Camera>(self);
}

float Camera_get_fieldOfView(MonoObject* self)
{
    return SelfCamera(self).GetFov();
}

void Camera_set_fieldOfView(MonoObject* self, float value)
{
    // Passed on unchanged; any limit on the angle has to come from the camera itself.
    SelfCamera(self).SetFov(value);
}

float Camera_get_nearClipPlane(MonoObject* self)
{
    return SelfCamera(self).GetNear();
}

void Camera_set_nearClipPlane(MonoObject* self, float value)
{
    // Near and far are set by separate calls, and neither is compared with the other here, so a
    // script may move them in either order.
    SelfCamera(self).SetNear(value);
}

float Camera_get_farClipPlane(MonoObject* self)
{
    return SelfCamera(self).GetFar();
}

void Camera_set_farClipPlane(MonoObject* self, float value)
{
    SelfCamera(self).SetFar(value);
}

float Camera_get_orthographicSize(MonoObject* self)
{
    return SelfCamera(self).GetOrthographicSize();
}

void Camera_set_orthographicSize(MonoObject* self, float value)
{
    SelfCamera(self).SetOrthographicSize(value);
}

MonoBoolean Camera_get_orthographic(MonoObject* self)
{
    // Written out as 1 or 0 because the managed side receives a MonoBoolean, not a C++ bool.
    return SelfCamera(self).GetOrthographic() ? 1 : 0;
}

void Camera_set_orthographic(MonoObject* self, MonoBoolean value)
{
    // Any non-zero value selects orthographic, so the flag reaches the camera as a plain bool.
    SelfCamera(self).SetOrthographic(value != 0);
}

void Camera_set_transparencySortMode(MonoObject* self, int mode)
{
    // The mode crosses as a raw int and is not checked against a list of known modes here.
    SelfCamera(self).SetTransparencySortMode(mode);
}

float Camera_get_depth(MonoObject* self)
{
    return SelfCamera(self).GetDepth();
}

// The camera re-registers so that the render manager's depth order follows.
void Camera_set_depth(MonoObject* self, float value)
{
    SelfCamera(self).SetDepth(value);
}

// Static: the count belongs to the Camera class, not to one camera, so no self is resolved. The
// cast fits it to the int that the managed signature returns.
int Camera_get_depthChangeCount()
{
    return static_cast<int>(Camera::GetDepthChangeCount());
}

float Camera_get_aspect(MonoObject* self)
{
    // Read only from script as far as this table goes: there is a row for the getter and none for
    // a setter.
    return SelfCamera(self).GetAspect();
}

// The mask crosses to script as a signed int with the same 32 bits, so a mask with every bit set
// reads as -1. Scripts should test bits, not compare the size of the number.
int Camera_get_cullingMask(MonoObject* self)
{
    return static_cast<int>(SelfCamera(self).GetCullingMask());
}

void Camera_set_cullingMask(MonoObject* self, int mask)
{
    // The cast back to unsigned keeps the bit pattern: -1 from script becomes 0xFFFFFFFF, which is
    // every bit set, so a mask read by the getter can be written back without change.
    SelfCamera(self).SetCullingMask(static_cast<uint32_t>(mask));
}

int Camera_get_eventMask(MonoObject* self)
{
    // Converted to a signed int in the same way as the culling mask; this mask has no setter in
    // the table below.
    return static_cast<int>(SelfCamera(self).GetEventMask());
}

int Camera_get_clearFlags(MonoObject* self)
{
    return static_cast<int>(SelfCamera(self).GetClearFlags());
}

void Camera_set_clearFlags(MonoObject* self, int flags)
{
    // The flags are converted without a check, so a value outside the known set reaches the camera
    // as it is.
    SelfCamera(self).SetClearFlags(static_cast<uint32_t>(flags));
}

// Structures are handed back through a pointer supplied by the caller, here and in the other
// INTERNAL_get calls. The pointer is written without a null test, so it must refer to valid
// storage.
void Camera_INTERNAL_get_backgroundColor(MonoObject* self, ColorRGBAf* value)
{
    *value = SelfCamera(self).GetBackgroundColor();
}

void Camera_INTERNAL_set_backgroundColor(MonoObject* self, const ColorRGBAf* value)
{
    // The colour is read through the pointer during the call; nothing here holds on to the
    // address.
    SelfCamera(self).SetBackgroundColor(*value);
}

// This is the normalised viewport rectangle, the one a script can also set. The pixel rectangle
// further down is read only in this table.
void Camera_INTERNAL_get_rect(MonoObject* self, Rectf* value)
{
    *value = SelfCamera(self).GetNormalizedViewportRect();
}

void Camera_INTERNAL_set_rect(MonoObject* self, const Rectf* value)
{
    SelfCamera(self).SetNormalizedViewportRect(*value);
}

// The target's origin is kept.
void Camera_INTERNAL_get_pixelRect(MonoObject* self, Rectf* value)
{
    *value = SelfCamera(self).GetPixelRect(false);
}

// Takes the width from the same rectangle as the pixelRect getter, with the same false argument,
// so the two agree. Changing the argument in one place means changing it in all three pixel calls.
float Camera_get_pixelWidth(MonoObject* self)
{
    return SelfCamera(self).GetPixelRect(false).width;
}

// Asks for the whole rectangle again instead of sharing a result with the width call, so each read
// reflects the camera at that moment.
float Camera_get_pixelHeight(MonoObject* self)
{
    return SelfCamera(self).GetPixelRect(false).height;
}

// A camera without a target texture gives a null managed reference, since a null native pointer
// converts to null.
MonoObject* Camera_get_targetTexture(MonoObject* self)
{
    return GetOrCreateScriptingObject(SelfCamera(self).GetTargetTexture());
}

// The matrix is copied out whole, so a script that edits its copy doesn't touch the camera. No
// setter for this matrix is bound here.
void Camera_INTERNAL_get_worldToCameraMatrix(MonoObject* self, Matrix4x4f* value)
{
    *value = SelfCamera(self).GetWorldToCameraMatrix();
}

void Camera_INTERNAL_get_projectionMatrix(MonoObject* self, Matrix4x4f* value)
{
    *value = SelfCamera(self).GetProjectionMatrix();
}

// Replaces the whole projection matrix with the script's copy. Nothing here checks that it can be
// inverted or that it fits the camera's field of view or clip planes.
void Camera_INTERNAL_set_projectionMatrix(MonoObject* self, const Matrix4x4f* value)
{
    SelfCamera(self).SetProjectionMatrix(*value);
}

void Camera_INTERNAL_CALL_ResetProjectionMatrix(MonoObject* self)
{
    SelfCamera(self).ResetProjectionMatrix();
}

// The three conversions from here on return their result by value instead of through an output
// pointer, unlike the structure properties above. The input point is only read.
Vector3f Camera_INTERNAL_CALL_WorldToScreenPoint(MonoObject* self, const Vector3f* position)
{
    return SelfCamera(self).WorldToScreenPoint(*position);
}

Vector3f Camera_INTERNAL_CALL_ScreenToWorldPoint(MonoObject* self, const Vector3f* position)
{
    return SelfCamera(self).ScreenToWorldPoint(*position);
}

// Takes a full three-component position like its two neighbours, but answers with a Ray instead of
// a point.
Ray Camera_INTERNAL_CALL_ScreenPointToRay(MonoObject* self, const Vector3f* position)
{
    return SelfCamera(self).ScreenPointToRay(*position);
}

// Looks the camera up on every call and keeps no result here, so a change of main camera shows at
// the next read. If none is found, the null pointer becomes a null managed reference.
MonoObject* Camera_get_main()
{
    return GetOrCreateScriptingObject(FindMainCamera());
}

// The same count that GetAllCameras checks the array against, so a script can size its array from
// this value first.
int Camera_get_allCamerasCount()
{
    return GetRenderManager().GetAllCamerasCount();
}

// On-screen cameras first, then the off-screen ones, each list in its order; an entry that no
// longer resolves is written as null. Elements past the count are left as they were.
int Camera_GetAllCameras(MonoArray* cameras)
{
    // Must come before the length is read, because the length query below needs a real array.
    EnsureNotNull(cameras);
    const RenderManager& manager = GetRenderManager();
    // Checked before anything is written, so an array that is too short is left untouched. With
    // three cameras, a length of 2 raises, while lengths of 3 and 5 are accepted.
    if (GetScriptingArrayLength(cameras) < manager.GetAllCamerasCount())
        RaiseArgumentException(
            "Passed in array to fill with cameras is to small to hold the number of cameras. "
            "Use Camera.allCamerasCount to get the needed size.");
    // One index runs on across both lists, so the off-screen cameras follow without a gap. Two
    // on-screen cameras and one off-screen one fill elements 0, 1 and 2, and the call returns 3.
    int written = 0;
    for (const RenderManager::CameraList* list :
         {&manager.GetOnscreenCameras(), &manager.GetOffscreenCameras()})
        for (const PPtr<Camera>& entry : *list)
            SetScriptingArrayObject(cameras, written++,
                                    GetOrCreateScriptingObject(static_cast<Camera*>(entry)));
    // Counts entries written, including those written as null, so a caller still has to test each
    // element before using it.
    return written;
}

// Ties the managed names to the functions above. The names are plain strings that the C++ compiler
// can't check against the managed declarations, so renaming a method there means editing its row
// here as well. The INTERNAL_ prefixes are part of the names and must be kept.
const InternalCallBindingUnit s_CameraBindings(
    "Camera",
    {
        {"VornaEngine.Camera::get_fieldOfView", BindInternalCall<&Camera_get_fieldOfView>()},
        {"VornaEngine.Camera::set_fieldOfView", BindInternalCall<&Camera_set_fieldOfView>()},
        {"VornaEngine.Camera::get_nearClipPlane", BindInternalCall<&Camera_get_nearClipPlane>()},
        {"VornaEngine.Camera::set_nearClipPlane", BindInternalCall<&Camera_set_nearClipPlane>()},
        {"VornaEngine.Camera::get_farClipPlane", BindInternalCall<&Camera_get_farClipPlane>()},
        {"VornaEngine.Camera::set_farClipPlane", BindInternalCall<&Camera_set_farClipPlane>()},
        {"VornaEngine.Camera::get_orthographicSize", BindInternalCall<&Camera_get_orthographicSize>()},
        {"VornaEngine.Camera::set_orthographicSize", BindInternalCall<&Camera_set_orthographicSize>()},
        {"VornaEngine.Camera::get_orthographic", BindInternalCall<&Camera_get_orthographic>()},
        {"VornaEngine.Camera::set_orthographic", BindInternalCall<&Camera_set_orthographic>()},
        {"VornaEngine.Camera::set_transparencySortMode",
         BindInternalCall<&Camera_set_transparencySortMode>()},
        {"VornaEngine.Camera::get_depth", BindInternalCall<&Camera_get_depth>()},
        {"VornaEngine.Camera::set_depth", BindInternalCall<&Camera_set_depth>()},
        {"VornaEngine.Camera::get_depthChangeCount", BindInternalCall<&Camera_get_depthChangeCount>()},
        {"VornaEngine.Camera::get_aspect", BindInternalCall<&Camera_get_aspect>()},
        {"VornaEngine.Camera::get_cullingMask", BindInternalCall<&Camera_get_cullingMask>()},
        {"VornaEngine.Camera::set_cullingMask", BindInternalCall<&Camera_set_cullingMask>()},
        {"VornaEngine.Camera::get_eventMask", BindInternalCall<&Camera_get_eventMask>()},
        {"VornaEngine.Camera::get_clearFlags", BindInternalCall<&Camera_get_clearFlags>()},
        {"VornaEngine.Camera::set_clearFlags", BindInternalCall<&Camera_set_clearFlags>()},
        {"VornaEngine.Camera::INTERNAL_get_backgroundColor",
         BindInternalCall<&Camera_INTERNAL_get_backgroundColor>()},
        {"VornaEngine.Camera::INTERNAL_set_backgroundColor",
         BindInternalCall<&Camera_INTERNAL_set_backgroundColor>()},
        {"VornaEngine.Camera::INTERNAL_get_rect", BindInternalCall<&Camera_INTERNAL_get_rect>()},
        {"VornaEngine.Camera::INTERNAL_set_rect", BindInternalCall<&Camera_INTERNAL_set_rect>()},
        {"VornaEngine.Camera::INTERNAL_get_pixelRect", BindInternalCall<&Camera_INTERNAL_get_pixelRect>()},
        {"VornaEngine.Camera::get_pixelWidth", BindInternalCall<&Camera_get_pixelWidth>()},
        {"VornaEngine.Camera::get_pixelHeight", BindInternalCall<&Camera_get_pixelHeight>()},
        {"VornaEngine.Camera::get_targetTexture", BindInternalCall<&Camera_get_targetTexture>()},
        {"VornaEngine.Camera::INTERNAL_get_worldToCameraMatrix",
         BindInternalCall<&Camera_INTERNAL_get_worldToCameraMatrix>()},
        {"VornaEngine.Camera::INTERNAL_get_projectionMatrix",
         BindInternalCall<&Camera_INTERNAL_get_projectionMatrix>()},
        {"VornaEngine.Camera::INTERNAL_set_projectionMatrix",
         BindInternalCall<&Camera_INTERNAL_set_projectionMatrix>()},
        {"VornaEngine.Camera::INTERNAL_CALL_ResetProjectionMatrix",
         BindInternalCall<&Camera_INTERNAL_CALL_ResetProjectionMatrix>()},
        {"VornaEngine.Camera::INTERNAL_CALL_WorldToScreenPoint",
         BindInternalCall<&Camera_INTERNAL_CALL_WorldToScreenPoint>()},
        {"VornaEngine.Camera::INTERNAL_CALL_ScreenToWorldPoint",
         BindInternalCall<&Camera_INTERNAL_CALL_ScreenToWorldPoint>()},
        {"VornaEngine.Camera::INTERNAL_CALL_ScreenPointToRay",
         BindInternalCall<&Camera_INTERNAL_CALL_ScreenPointToRay>()},
        {"VornaEngine.Camera::get_main", BindInternalCall<&Camera_get_main>()},
        {"VornaEngine.Camera::get_allCamerasCount", BindInternalCall<&Camera_get_allCamerasCount>()},
        {"VornaEngine.Camera::GetAllCameras", BindInternalCall<&Camera_GetAllCameras>()},
    });
} // namespace
