#pragma once

// The base of the screen-space GUI elements (GUIText, GUITexture): a behaviour that a camera's
// GUI layer draws over the camera's image. Enabling and disabling only queue a change in the
// element registry; the registry takes it in when a layer next renders. Main thread.

#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Objects/Behaviour.h"

class GUIElement : public Behaviour
{
    VORNA_DECLARE_OBJECT_CLASS(GUIElement, Behaviour, 133)
  public:
    GUIElement(MemoryLabel label, ObjectCreationMode mode);

    // Draws the element for a camera of the given pixel rectangle.
    virtual void RenderGUIElement(const Rectf& cameraRect) = 0;
    // The element's rectangle in the pixel space of hit tests.
    virtual Rectf GetScreenRect(const Rectf& cameraRect) = 0;

    // The point inside the screen rectangle, its right and top edges excluded.
    bool HitTest(const Vector2f& point, const Rectf& cameraRect);
    // The drawing order: the local z of the game object's transform (0 without one).
    float GetDepth() const;

    VORNA_DECLARE_SERIALIZE(GUIElement)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
    }

  protected:
    ~GUIElement() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;
};
VORNA_DECLARE_CLASS_REGISTRAR(GUIElement)
