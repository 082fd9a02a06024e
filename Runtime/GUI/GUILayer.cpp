#include "Runtime/GUI/GUILayer.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GUI/GUIElement.h"
#include "Runtime/GUI/GUIElementRegistry.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <algorithm>
#include <limits>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(GUILayer, kConcreteClass, &GUILayer::InitializeClass, nullptr,
                                            &GUILayer::CleanupClass)
VORNA_IMPLEMENT_SERIALIZE(GUILayer)

namespace
{
constexpr uint32_t kIgnoreRaycastLayerBit = 1u << 2;

bool CameraSeesLayer(uint32_t cullingMask, const GUIElement& element)
{
    const GameObject* gameObject = element.GetGameObject();
    const uint32_t layer = gameObject != nullptr ? gameObject->GetLayer() : 0;
    return layer < 32 && (cullingMask & (1u << layer)) != 0;
}

struct DepthOrder
{
    GUIElement* element;
    float depth;
};
} // namespace

GUILayer::GUILayer(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

GUILayer::~GUILayer() = default;

void GUILayer::InitializeClass()
{
    GetGUIElementRegistry().Clear();
}

void GUILayer::CleanupClass()
{
    GetGUIElementRegistry().Clear();
}

Camera* GUILayer::GetCamera() const
{
    const GameObject* gameObject = GetGameObject();
    return gameObject != nullptr
               ? static_cast<Camera*>(gameObject->FindComponentOfExactClass(Camera::kClassID))
               : nullptr;
}

void GUILayer::CollectElementsByDepth(dynamic_array<GUIElement*>& elements)
{
    const dynamic_array<int32_t>& registered = GetGUIElementRegistry().GetRegistered();
    dynamic_array<DepthOrder> order(MemoryLabel::TempAlloc);
    order.reserve(registered.size());
    for (int32_t instanceID : registered)
        if (GUIElement* element = PPtr<GUIElement>(instanceID).Dereference())
            order.push_back(DepthOrder{element, element->GetDepth()});
    std::sort(order.begin(), order.end(),
              [](const DepthOrder& a, const DepthOrder& b) { return a.depth < b.depth; });
    elements.resize_uninitialized(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        elements[i] = order[i].element;
}

void GUILayer::Render()
{
    GUIElementRegistry& registry = GetGUIElementRegistry();
    registry.ApplyPendingChanges();
    if (registry.GetRegistered().empty())
        return;
    Camera* camera = GetCamera();
    if (camera == nullptr)
        return;
    // Every registered ID is live: destroying or disabling an element queues its removal.
    dynamic_array<GUIElement*> elements(MemoryLabel::TempAlloc);
    CollectElementsByDepth(elements);
    const uint32_t cullingMask = camera->GetCullingMask();
    const Rectf cameraRect = camera->GetPixelRect();
    for (GUIElement* element : elements)
        if (CameraSeesLayer(cullingMask, *element))
            element->RenderGUIElement(cameraRect);
}

GUIElement* GUILayer::HitTest(const Vector3f& screenPosition)
{
    Camera* camera = GetCamera();
    if (camera == nullptr)
        return nullptr;
    const Rectf cameraRect = camera->GetPixelRect();
    const float vx = (screenPosition.x - cameraRect.x) / cameraRect.width;
    const float vy = (screenPosition.y - cameraRect.y) / cameraRect.height;
    if (!(vx >= 0.0f && vx < 1.0f && vy >= 0.0f && vy < 1.0f))
        return nullptr;
    const Rectf& window = GetRenderManager().GetWindowRect();
    const Vector2f point(vx * window.width, vy * window.height);
    const uint32_t layerMask = camera->GetCullingMask() & ~kIgnoreRaycastLayerBit;
    GUIElement* result = nullptr;
    float bestDepth = -std::numeric_limits<float>::infinity();
    for (int32_t instanceID : GetGUIElementRegistry().GetRegistered())
    {
        GUIElement* element = PPtr<GUIElement>(instanceID).Dereference();
        if (element == nullptr || !CameraSeesLayer(layerMask, *element))
            continue;
        if (!element->HitTest(point, cameraRect))
            continue;
        const float depth = element->GetDepth();
        if (depth > bestDepth)
        {
            bestDepth = depth;
            result = element;
        }
    }
    return result;
}

GUILayer* FindEnabledGUILayer(const Camera& camera)
{
    const GameObject* gameObject = camera.GetGameObject();
    auto* layer = gameObject != nullptr
                      ? static_cast<GUILayer*>(gameObject->FindComponentOfExactClass(GUILayer::kClassID))
                      : nullptr;
    return layer != nullptr && layer->GetEnabled() ? layer : nullptr;
}
