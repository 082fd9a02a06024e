#pragma once
// What the engine asks of the cameras, render loops and lighting subsystem. The interface is its
// null form: no cameras, no stereo output, no level-of-detail manager, no script render hooks.
#include <cstdint>

class Component;
class Object;

class ICameras
{
  public:
    virtual ~ICameras() = default;

    virtual void RenderOffscreenCameras() {}
    virtual void RenderOnscreenCameras() {}
    virtual bool IsStereoscopicOutput() { return false; }
    // 0 or 1: the eye the next pass renders for.
    virtual void SetStereoEye(int /*eye*/) {}
    // Merges a loaded lightmap-settings object into the current one (additive loads); the loaded
    // level's objects are given so their renderers' lightmap indices can follow.
    virtual void MergeLoadedLightmapSettings(int32_t /*loadedInstanceID*/, const int32_t* /*loadedObjectIDs*/,
                                             int /*loadedObjectCount*/)
    {
    }
    // The level-of-detail manager, which may be absent, and the quality level's settings for it.
    virtual bool HasLODManager() { return false; }
    virtual void SetLODBias(float /*bias*/) {}
    virtual void SetMaximumLODLevel(int /*level*/) {}
    // The render manager's window rectangle in pixels (x, y, width, height); false without one.
    virtual bool GetWindowRect(int /*rect*/[4]) { return false; }
    // The pixel rectangle of the render manager's current camera; false when there is none.
    virtual bool GetCurrentCameraPixelRect(int /*rect*/[4]) { return false; }
    // A script's OnRenderImage as an image filter of the camera component given, in the opaque
    // stage or the final one; removing takes every entry of that script.
    virtual void AddScriptImageFilter(Object& /*camera*/, Component& /*script*/, bool /*transformsToLDR*/,
                                      bool /*opaqueStage*/)
    {
    }
    virtual void RemoveScriptImageFilter(Object& /*camera*/, Component& /*script*/) {}
    // A script's OnRenderObject, called after each camera's geometry in the order scripts joined.
    virtual void AddScriptRenderObject(Component& /*script*/) {}
    virtual void RemoveScriptRenderObject(Component& /*script*/) {}
};

// The installed cameras module, or the null form while there is none.
ICameras& GetCameras();
// Installs the cameras module (null: the null form again); returns the previous one (null for the
// null form). It must outlive its installation.
ICameras* SetCameras(ICameras* cameras);
