#pragma once

// The registry of cameras and the entry of frame rendering: off-screen cameras (those with a
// target texture) then on-screen ones, each list in depth order, cameras of equal depth in the
// order they were added. While a camera loop runs, changes to the lists wait in queues that are
// applied after the loop, so a loop never sees its list change. Cameras are held by instance ID:
// an entry whose camera was destroyed is skipped. Main thread only.

#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Objects/PPtr.h"

#include <list>
#include <map>
#include <vector>

class Camera;
struct CullingOutput;

// Drawn by the render loops at a render-queue position.
class Renderable
{
  public:
    virtual ~Renderable() = default;
    virtual void RenderRenderable(const struct CullingOutput& output) = 0;
};

class RenderManager
{
  public:
    RenderManager() = default;
    ~RenderManager();
    RenderManager(const RenderManager&) = delete;
    RenderManager& operator=(const RenderManager&) = delete;

    typedef std::list<PPtr<Camera>> CameraList;

    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    void AddRemovePendingCameras();

    void RenderOffscreenCameras();
    void RenderCameras();

    void SetWindowRect(const Rectf& rect);
    const Rectf& GetWindowRect() const { return m_WindowRect; }
    // The pixel rect of the camera being rendered (x, y, width, height).
    const int* GetCurrentViewport() const { return m_CurrentViewport; }
    void SetCurrentViewport(const int viewport[4]);

    Camera* GetCurrentCamera() const;
    // The camera whose matrices drawing uses (set by the camera loops, and by explicit renders).
    void SetCurrentCamera(Camera* camera);
    // OnRenderObject of every listener, in the order they were added.
    typedef void (*RenderObjectCallback)(void* userData);
    void AddOnRenderObject(RenderObjectCallback callback, void* userData);
    void RemoveOnRenderObject(RenderObjectCallback callback, void* userData);
    void InvokeOnRenderObjectCallbacks();
    const CameraList& GetOnscreenCameras() const { return m_Cameras; }
    const CameraList& GetOffscreenCameras() const { return m_OffscreenCameras; }
    bool IsInsideRenderLoop() const { return m_InsideRenderLoop; }
    // Entries of both lists, dead ones included.
    int GetAllCamerasCount() const { return static_cast<int>(m_Cameras.size() + m_OffscreenCameras.size()); }

    void AddRenderable(Renderable* renderable, int queue);
    void RemoveRenderable(Renderable* renderable);
    const std::multimap<int, Renderable*>& GetRenderables() const { return m_Renderables; }

  private:
    void RemoveCameraFromLists(int instanceID);
    void CullAndRender(Camera* camera);
    static void RemoveID(std::vector<PPtr<Camera>>& queue, int instanceID);

    PPtr<Camera> m_CurrentCamera;
    CameraList m_Cameras;
    CameraList m_OffscreenCameras;
    std::vector<PPtr<Camera>> m_CamerasToAdd;
    std::vector<PPtr<Camera>> m_CamerasToRemove;
    bool m_InsideRenderLoop = false;
    Rectf m_WindowRect{0.0f, 0.0f, 128.0f, 128.0f};
    int m_CurrentViewport[4] = {0, 0, 128, 128};
    std::multimap<int, Renderable*> m_Renderables;
    std::vector<std::pair<RenderObjectCallback, void*>> m_OnRenderObject;
    // One output for every camera of every frame, so a steady frame allocates nothing for it.
    CullingOutput* m_CullingOutput = nullptr;
};

RenderManager& GetRenderManager();
// Frees the lists (exit, and between tests).
void ResetRenderManager();
