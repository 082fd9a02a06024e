#include "Runtime/Camera/FlareLayer.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS(FlareLayer, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(FlareLayer)

FlareLayer::FlareLayer(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

FlareLayer::~FlareLayer() = default;

void FlareLayer::RegisterWithManager()
{
    const GameObject* gameObject = GetGameObject();
    const Component* camera = gameObject ? gameObject->FindComponentOfExactClass(Camera::kClassID) : nullptr;
    m_RegisteredCameraID = camera ? camera->GetInstanceID() : 0;
    if (m_RegisteredCameraID != 0)
        GetFlareManager().AddCamera(m_RegisteredCameraID);
}

void FlareLayer::UnregisterFromManager()
{
    // The entry it made, even when its camera is gone by now: a dead camera's brightness must
    // not linger for a later camera.
    if (m_RegisteredCameraID != 0)
        GetFlareManager().RemoveCamera(m_RegisteredCameraID);
    m_RegisteredCameraID = 0;
}
