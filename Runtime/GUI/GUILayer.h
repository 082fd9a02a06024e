#pragma once

// A camera's layer of GUI elements: after the camera has drawn its scene the layer draws every
// registered element whose layer the camera sees, in ascending depth (the local z of the
// element's transform), and answers which element lies under a screen point. It is kept in no
// list; the camera finds it on its game object. Main thread.

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/Behaviour.h"

class Camera;
class GUIElement;

class GUILayer : public Behaviour
{
    VORNA_DECLARE_OBJECT_CLASS(GUILayer, Behaviour, 92)
  public:
    GUILayer(MemoryLabel label, ObjectCreationMode mode);

    // Takes in the queued element changes, then draws for the camera on the layer's game object.
    void Render();
    // The element of greatest depth under the screen point (pixels; z unused), of equal depths the
    // one of smaller instance ID; null outside the camera's viewport. Queued changes are not
    // taken in first.
    GUIElement* HitTest(const Vector3f& screenPosition);
    // The camera on the layer's game object (exact class), or null.
    Camera* GetCamera() const;
    // The registered elements (queued changes left as they are) by ascending depth; equal depths
    // in no defined order.
    static void CollectElementsByDepth(dynamic_array<GUIElement*>& elements);

    static void InitializeClass();
    static void CleanupClass();

    VORNA_DECLARE_SERIALIZE(GUILayer)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
    }

  protected:
    ~GUILayer() override;
    void RegisterWithManager() override {}
    void UnregisterFromManager() override {}
};
VORNA_DECLARE_CLASS_REGISTRAR(GUILayer)

// The enabled layer on a camera's game object, or null.
GUILayer* FindEnabledGUILayer(const Camera& camera);
