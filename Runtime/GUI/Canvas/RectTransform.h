#pragma once

// The layout component of the canvas UI (class 224), beside the game object's Transform: a
// rectangle relative to the parent game object's rect transform, given by anchors (fractions of
// the parent rectangle), a size added to the anchored span, an offset of the pivot and the pivot
// (a fraction of the own rectangle). Laying out moves the transform's local position to the
// pivot point, keeps the rectangles of the descendants current and tells the hierarchy
// "OnRectTransformDimensionsChange" when something changed. Main thread.

#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/Component.h"

class Transform;

namespace UI
{
class RectTransform : public Component
{
    VORNA_DECLARE_OBJECT_CLASS(RectTransform, Component, 224)
  public:
    enum UpdateResult : int
    {
        kLocalPositionChanged = 1,
        kRectChanged = 2,
    };

    RectTransform(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void Reset() override;
    void ResetAfterAdd() override;
    void Deactivate(DeactivateOperation operation) override;

    // The cached rectangle in the transform's local space, relative to the pivot; laid out first
    // while it is all zeros.
    Rectf GetRect();
    // The rectangle in the parent's local space.
    Rectf CalculateRect();
    // Moves the transform to the pivot point and caches the rectangle; UpdateResult bits.
    int UpdateRect();
    // Lays out the descendants whose rectangles depend on a changed one.
    void UpdateChildren();
    // UpdateRect, the children when the rectangle changed, and "OnRectTransformDimensionsChange" to
    // the game object and its descendants when anything changed.
    void UpdateAndNotify();

    // Around a reparenting that keeps the world placement: the rectangle keeps its size and place.
    void SaveForReparent(Rectf& rect, Vector3f& worldPosition);
    void RestoreAfterReparent(const Rectf& rect, const Vector3f& worldPosition);

    const Vector2f& GetAnchorMin() const { return m_AnchorMin; }
    const Vector2f& GetAnchorMax() const { return m_AnchorMax; }
    const Vector2f& GetPosition() const { return m_Position; }
    const Vector2f& GetSizeDelta() const { return m_SizeDelta; }
    const Vector2f& GetPivot() const { return m_Pivot; }
    // Each stores the value only; UpdateAndNotify applies it.
    void SetAnchorMin(const Vector2f& value) { m_AnchorMin = value; }
    void SetAnchorMax(const Vector2f& value) { m_AnchorMax = value; }
    void SetPosition(const Vector2f& value) { m_Position = value; }
    void SetSizeDelta(const Vector2f& value) { m_SizeDelta = value; }
    void SetPivot(const Vector2f& value) { m_Pivot = value; }

    // The rect transform (of this class or a derived one) of a transform's game object, or null.
    static RectTransform* Of(const Transform* transform);

    VORNA_DECLARE_SERIALIZE(RectTransform)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~RectTransform() override;

  private:
    Transform* GetTransform() const;

    Rectf m_Rect{0.0f, 0.0f, 0.0f, 0.0f};
    Vector2f m_AnchorMin{0.5f, 0.5f};
    Vector2f m_AnchorMax{0.5f, 0.5f};
    Vector2f m_Position{0.0f, 0.0f};
    Vector2f m_SizeDelta{100.0f, 100.0f};
    Vector2f m_Pivot{0.5f, 0.5f};
};

template <class TransferFunction> void RectTransform::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    if constexpr (TransferFunction::kIsRemapping)
        return;
    transfer.Transfer(m_AnchorMin, "m_AnchorMin");
    transfer.Transfer(m_AnchorMax, "m_AnchorMax");
    transfer.Transfer(m_Position, "m_Position");
    transfer.Transfer(m_SizeDelta, "m_SizeDelta");
    transfer.Transfer(m_Pivot, "m_Pivot");
}

VORNA_DECLARE_CLASS_REGISTRAR(RectTransform)
} // namespace UI
