/*
 * Keeps two depth-sorted camera lists and walks them to cull and render each enabled camera.
 * Adding or removing a camera edits the lists at once, except during a walk, when the change goes
 * to a pending queue that is replayed after the walk ends. Both walks share the culling output,
 * the current camera and the inside-loop flag. Renderables and render-object listeners are
 * registered here as raw pointers that the manager does not own.
 */
#include "Runtime/Camera/RenderManager.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/RendererScene.h"

#include <algorithm>
#include <cstring>

namespace
{
RenderManager* s_RenderManager = nullptr;
} // namespace

RenderManager& GetRenderManager()
{
    if (s_RenderManager == nullptr)
        s_RenderManager = new RenderManager();
    return *s_RenderManager;
}

void ResetRenderManager()
{
    delete s_RenderManager;
    s_RenderManager = nullptr;
}

RenderManager::~RenderManager()
{
    delete m_CullingOutput;
}

void RenderManager::CullAndRender(Camera* camera)
{
    if (m_CullingOutput == nullptr)
        m_CullingOutput = new CullingOutput(MemoryLabel::Culling);
    CullingOutput& output = *m_CullingOutput;
    // Emptied before culling so that nothing carries over from the previous camera, and again
    // after rendering so that no results linger between cameras.
    output.Clear();
    camera->Cull(output);
    // Both callers have tested this already; the second test catches a camera that became disabled
    // during Cull.
    if (camera->GetEnabled())
        camera->Render(output, kRenderFlagSetRenderTarget);
    output.Clear();
}

Camera* RenderManager::GetCurrentCamera() const
{
    return m_CurrentCamera;
}

void RenderManager::SetCurrentCamera(Camera* camera)
{
    m_CurrentCamera = PPtr<Camera>(camera);
}

void RenderManager::AddOnRenderObject(RenderObjectCallback callback, void* userData)
{
    // Duplicates are not filtered: a pair added twice is called twice, and one
    // RemoveOnRenderObject drops both.
    m_OnRenderObject.emplace_back(callback, userData);
}

void RenderManager::RemoveOnRenderObject(RenderObjectCallback callback, void* userData)
{
    m_OnRenderObject.erase(
        std::remove(m_OnRenderObject.begin(), m_OnRenderObject.end(), std::make_pair(callback, userData)),
        m_OnRenderObject.end());
}

void RenderManager::InvokeOnRenderObjectCallbacks()
{
    // The pass walks the listeners of its start: one that joins waits for the next pass, one that
    // leaves during it is not called.
    if (m_OnRenderObject.empty())
        return;
    // The copy keeps the iteration valid when a callback adds or removes listeners, which changes
    // the member vector.
    const std::vector<std::pair<RenderObjectCallback, void*>> listeners = m_OnRenderObject;
    for (const auto& listener : listeners)
        if (std::find(m_OnRenderObject.begin(), m_OnRenderObject.end(), listener) != m_OnRenderObject.end())
            listener.first(listener.second);
}

void RenderManager::RemoveID(std::vector<PPtr<Camera>>& queue, int instanceID)
{
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [instanceID](const PPtr<Camera>& entry)
                               { return entry.GetInstanceID() == instanceID; }),
                queue.end());
}

void RenderManager::RemoveCameraFromLists(int instanceID)
{
    auto matches = [instanceID](const PPtr<Camera>& entry) { return entry.GetInstanceID() == instanceID; };
    m_Cameras.remove_if(matches);
    m_OffscreenCameras.remove_if(matches);
}

void RenderManager::AddCamera(Camera* camera)
{
    const int id = camera != nullptr ? camera->GetInstanceID() : 0;
    if (m_InsideRenderLoop)
    {
        // An add during a loop cancels a pending removal of the same camera, so the later request
        // wins.
        RemoveID(m_CamerasToRemove, id);
        m_CamerasToAdd.push_back(PPtr<Camera>(camera));
        return;
    }
    // Taking the camera out of every list first means a repeated add never lists it twice: it
    // moves to the place its present depth and target texture call for.
    RemoveID(m_CamerasToAdd, id);
    RemoveID(m_CamerasToRemove, id);
    RemoveCameraFromLists(id);
    if (camera == nullptr)
        return;
    CameraList& list = camera->HasTargetTexture() ? m_OffscreenCameras : m_Cameras;
    auto where = list.begin();
    for (; where != list.end(); ++where)
    {
        Camera* other = *where;
        // Strictly greater, so a new camera of depth 1 added to depths 0, 1, 2 lands between the
        // existing 1 and the 2. Entries whose camera is gone are passed over.
        if (other != nullptr && other->GetDepth() > camera->GetDepth())
            break;
    }
    list.insert(where, PPtr<Camera>(camera));
}

void RenderManager::RemoveCamera(Camera* camera)
{
    const int id = camera != nullptr ? camera->GetInstanceID() : 0;
    RemoveID(m_CamerasToAdd, id);
    RemoveID(m_CamerasToRemove, id);
    if (m_InsideRenderLoop)
        m_CamerasToRemove.push_back(PPtr<Camera>(camera));
    else
        RemoveCameraFromLists(id);
    // The test against 0 keeps a null argument from replacing the current camera.
    if (m_CurrentCamera.GetInstanceID() == id && id != 0)
        m_CurrentCamera = m_Cameras.empty() ? PPtr<Camera>() : m_Cameras.front();
}

void RenderManager::AddRemovePendingCameras()
{
    std::vector<PPtr<Camera>> toRemove;
    // Swapped into a local first, because RemoveCamera and AddCamera edit the pending queues
    // themselves and would invalidate a loop over the member.
    toRemove.swap(m_CamerasToRemove);
    for (const PPtr<Camera>& entry : toRemove)
        if (Camera* camera = entry)
            RemoveCamera(camera);
    std::vector<PPtr<Camera>> toAdd;
    toAdd.swap(m_CamerasToAdd);
    for (const PPtr<Camera>& entry : toAdd)
        if (Camera* camera = entry)
            AddCamera(camera);
}

void RenderManager::RenderOffscreenCameras()
{
    m_InsideRenderLoop = true;
    int savedViewport[4];
    // Put back after the loop, so a viewport set while rendering to a texture does not reach
    // whoever reads it next.
    std::memcpy(savedViewport, m_CurrentViewport, sizeof(savedViewport));
    RendererScene& scene = GetRendererScene();
    for (const PPtr<Camera>& entry : m_OffscreenCameras)
    {
        Camera* camera = entry;
        m_CurrentCamera = PPtr<Camera>(camera);
        if (camera != nullptr && camera->GetEnabled())
            CullAndRender(camera);
        // Off-screen cameras too: a deferred removal must not outlive the camera it was made in.
        scene.ApplyPendingRemovals();
    }
    std::memcpy(m_CurrentViewport, savedViewport, sizeof(savedViewport));
    // Cleared before the queues are applied: with the flag still set, the replayed calls would
    // only queue themselves again.
    m_InsideRenderLoop = false;
    AddRemovePendingCameras();
}

void RenderManager::RenderCameras()
{
    m_InsideRenderLoop = true;
    RendererScene& scene = GetRendererScene();
    for (const PPtr<Camera>& entry : m_Cameras)
    {
        scene.RebuildIfNeeded();
        Camera* camera = entry;
        m_CurrentCamera = PPtr<Camera>(camera);
        if (camera != nullptr && camera->GetEnabled())
            CullAndRender(camera);
        scene.ApplyPendingRemovals();
    }
    m_InsideRenderLoop = false;
    AddRemovePendingCameras();
}

void RenderManager::SetWindowRect(const Rectf& rect)
{
    // Stored before the cameras are told, so one that asks for the window rect in its handler gets
    // the new value. Cameras in the off-screen list are not told.
    m_WindowRect = rect;
    for (const PPtr<Camera>& entry : m_Cameras)
        if (Camera* camera = entry)
            camera->WindowSizeHasChanged();
}

void RenderManager::SetCurrentViewport(const int viewport[4])
{
    std::memcpy(m_CurrentViewport, viewport, sizeof(m_CurrentViewport));
}

void RenderManager::AddRenderable(Renderable* renderable, int queue)
{
    // Equal keys keep their insertion order.
    m_Renderables.insert(m_Renderables.upper_bound(queue), std::make_pair(queue, renderable));
}

void RenderManager::RemoveRenderable(Renderable* renderable)
{
    // Removes the renderable at every queue it was added to; erase returns the following iterator,
    // so the walk goes on past a removed node.
    for (auto it = m_Renderables.begin(); it != m_Renderables.end();)
        it = it->second == renderable ? m_Renderables.erase(it) : std::next(it);
}
