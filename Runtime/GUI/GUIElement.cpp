#include "Runtime/GUI/GUIElement.h"

#include "Runtime/GUI/GUIElementRegistry.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS(GUIElement, kAbstractClass)
VORNA_IMPLEMENT_SERIALIZE(GUIElement)

GUIElement::GUIElement(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

GUIElement::~GUIElement() = default;

void GUIElement::RegisterWithManager()
{
    GetGUIElementRegistry().QueueChange(true, GetInstanceID());
}

void GUIElement::UnregisterFromManager()
{
    GetGUIElementRegistry().QueueChange(false, GetInstanceID());
}

bool GUIElement::HitTest(const Vector2f& point, const Rectf& cameraRect)
{
    const Rectf rect = GetScreenRect(cameraRect);
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y &&
           point.y < rect.y + rect.height;
}

float GUIElement::GetDepth() const
{
    const GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
    return transform != nullptr ? transform->GetLocalPosition().z : 0.0f;
}
