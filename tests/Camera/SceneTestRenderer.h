/*
 * Lets scene tests observe how a renderer is treated without drawing anything. A test sets the
 * bounds, calls AddToScene, and then reads the counters, the event list and the handle. The
 * optional hooks run inside the callbacks, so a test can act in the middle of the scene's work.
 */
#pragma once

// A renderer for scene tests: fixed world bounds, a layer, and a record of the events and handle
// changes the scene gives it.

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/RendererScene.h"

#include <functional>
#include <string>
#include <vector>

class SceneTestRenderer : public BaseRenderer
{
  public:
    SceneTestRenderer(const AABB& bounds, int layer = 0) : BaseRenderer(kRendererMesh), m_Layer(layer)
    {
        // With an identity matrix, local and world bounds can be the same box.
        m_TransformInfo.worldMatrix.SetIdentity();
        SetBoundsForTest(bounds);
    }

    void SetBoundsForTest(const AABB& bounds)
    {
        m_Bounds = bounds;
        // The new box reaches m_TransformInfo only through UpdateTransformInfo, so both flags are
        // raised to show that the old values are stale.
        m_TransformDirty = m_BoundsDirty = true;
    }
    void Render(int, const VertexChannelBindings&) override {}
    void UpdateTransformInfo() override
    {
        m_TransformInfo.worldAABB = m_Bounds;
        m_TransformInfo.localAABB = m_Bounds;
        ++updates;
    }
    void RendererBecameVisible() override
    {
        BaseRenderer::RendererBecameVisible();
        events.push_back("visible");
        // The event is recorded before the hook runs, so the hook already sees it. Calling an
        // empty std::function would throw, hence the test.
        if (onVisible)
            onVisible();
    }
    void RendererBecameInvisible() override
    {
        BaseRenderer::RendererBecameInvisible();
        events.push_back("invisible");
    }
    int GetLayer() const override { return m_Layer; }
    int GetMaterialCount() const override { return 0; }
    int32_t GetMaterialInstanceID(int) const override { return 0; }
    void SetSceneHandle(int h) override { handle = h; }
    void SendWillRenderObject() override
    {
        ++willRenderCalls;
        if (onWillRender)
            onWillRender();
    }

    // Joins the scene and remembers its handle.
    void AddToScene() { handle = GetRendererScene().AddRenderer(this); }

    // Stays -1 until the renderer joins a scene.
    int handle = -1;
    int updates = 0;
    int willRenderCalls = 0;
    std::vector<std::string> events;
    std::function<void()> onVisible;
    std::function<void()> onWillRender;

  private:
    AABB m_Bounds;
    int m_Layer;
};
