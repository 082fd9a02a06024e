#pragma once

// A camera's own render target, drawn into when it has no target texture: one to four colour
// surfaces of one size and a depth surface, all the back buffer's or all render textures', and
// the render texture that becomes active with them. Each handle is kept with the render texture
// it belonged to and checked against it before use, so a texture released or destroyed since
// sends the camera back to the back buffer instead of to a freed surface. Main thread.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Objects/PPtr.h"

#include <string>

class GfxDevice;
class RenderTexture;

class CameraTargetBuffers
{
  public:
    static constexpr int kMaxColorBuffers = 4;

    // What a bind of the set gives the device: the live surfaces, or the back buffer's.
    struct Binding
    {
        int count = 1;
        RenderSurfaceHandle colors[kMaxColorBuffers] = {};
        RenderSurfaceHandle depth = nullptr;
        // The owning texture while the set is a texture's, else null.
        RenderTexture* texture = nullptr;
        // The first colour surface is a cube map's: a face is picked when bound.
        bool cube = false;
    };

    // Empty when the surfaces can be bound together on this device; else why not. Surfaces are
    // looked for first in the likely texture, then among all render textures.
    static std::string Check(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                             RenderTexture* likely);

    // Null surfaces stand for the back buffer; so do the back buffer's own handles, which are not
    // kept (a camera may outlive the device they belong to). Owners are found as Check finds them.
    void Set(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, RenderTexture* owner,
             RenderTexture* likely);
    bool Equals(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth) const;

    int GetCount() const { return m_Count; }
    // The kept handles (null: the back buffer), whether still live or not.
    RenderSurfaceHandle GetColor(int index) const;
    RenderSurfaceHandle GetDepth() const { return m_Depth.surface; }
    RenderTexture* GetOwner() const;

    // The first colour surface while it is a live render texture's, else null (the back buffer).
    RenderSurfaceHandle GetLiveColor() const;
    Binding Resolve(GfxDevice& device) const;

  private:
    struct Slot
    {
        RenderSurfaceHandle surface = nullptr;
        PPtr<RenderTexture> texture;
    };
    static Slot MakeSlot(RenderSurfaceHandle surface, RenderTexture* likely);
    static bool IsLive(const Slot& slot);

    Slot m_Colors[kMaxColorBuffers];
    int m_Count = 1;
    Slot m_Depth;
    PPtr<RenderTexture> m_Owner;
};
