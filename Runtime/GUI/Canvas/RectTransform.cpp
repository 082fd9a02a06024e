/*
 * Turns anchors, pivot, position and size delta into a rectangle and writes the pivot point into
 * the transform's local position. The rectangle is computed in the parent's pivot-relative space,
 * then cached relative to its own pivot, so children can build on it the same way. Changes flow
 * downward: a setter stores a value, and UpdateAndNotify applies it, lays out the dependent
 * children and then broadcasts. GetRect and UpdateRect may move the transform but send no
 * dimensions message themselves.
 */
#include "Runtime/GUI/Canvas/RectTransform.h"

#include "Runtime/Camera/SpriteRenderer.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Textures/Sprite.h"

#include <cmath>

namespace UI
{
VORNA_IMPLEMENT_OBJECT_CLASS(RectTransform, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(RectTransform)

namespace
{
bool IsZeroRect(const Rectf& rect)
{
    return rect.x == 0.0f && rect.y == 0.0f && rect.width == 0.0f && rect.height == 0.0f;
}

void BroadcastToHierarchy(Transform* transform, const EngineMessage& message)
{
    if (transform == nullptr)
        return;
    MessageData data;
    transform->BroadcastEngineMessage(message, data);
}
} // namespace

RectTransform::RectTransform(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

RectTransform::~RectTransform() = default;

RectTransform* RectTransform::Of(const Transform* transform)
{
    const GameObject* gameObject = transform != nullptr ? transform->GetGameObject() : nullptr;
    return gameObject != nullptr ? static_cast<RectTransform*>(gameObject->FindComponentDerivedFrom(kClassID))
                                 : nullptr;
}

Transform* RectTransform::GetTransform() const
{
    const GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
}

// All zeros stands for "not laid out yet". A rectangle of zero size also caches as zeros, so it is
// laid out again on every call.
Rectf RectTransform::GetRect()
{
    if (IsZeroRect(m_Rect))
        UpdateRect();
    return m_Rect;
}

// The anchors pick a span of the parent's rectangle and the size delta widens it, shared out by
// the pivot. With parent x -100 and width 200, anchors 0.25 and 0.75, size delta 10, pivot 0.5 and
// position 0, left is -50, x is -55 and the width is 10 + 100 = 110. Without a parent rect
// transform the span is zero.
Rectf RectTransform::CalculateRect()
{
    const Transform* transform = GetTransform();
    RectTransform* parent = transform != nullptr ? Of(transform->GetParent()) : nullptr;
    const Rectf p = parent != nullptr ? parent->GetRect() : Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    const float left = p.x + p.width * m_AnchorMin.x;
    const float bottom = p.y + p.height * m_AnchorMin.y;
    Rectf rect;
    rect.x = left + m_Position.x - m_SizeDelta.x * m_Pivot.x;
    rect.y = bottom + m_Position.y - m_SizeDelta.y * m_Pivot.y;
    rect.width = m_SizeDelta.x + ((p.x + p.width * m_AnchorMax.x) - left);
    rect.height = m_SizeDelta.y + ((p.y + p.height * m_AnchorMax.y) - bottom);
    return rect;
}

int RectTransform::UpdateRect()
{
    const Rectf r = CalculateRect();
    const float px = r.x + r.width * m_Pivot.x;
    const float py = r.y + r.height * m_Pivot.y;
    int result = 0;
    if (Transform* transform = GetTransform())
    {
        const Vector3f local = transform->GetLocalPosition();
        if (local.x != px || local.y != py || std::isnan(local.z))
        {
            transform->SetLocalPosition(Vector3f(px, py, local.z));
            result |= kLocalPositionChanged;
        }
    }
    // Relative to the pivot, so a pure move leaves it equal and does not set kRectChanged; the
    // children are measured from this pivot and need no new layout then.
    const Rectf cached(r.x - px, r.y - py, r.width, r.height);
    if (!(cached == m_Rect))
    {
        m_Rect = cached;
        result |= kRectChanged;
    }
    return result;
}

void RectTransform::UpdateChildren()
{
    Transform* transform = GetTransform();
    if (transform == nullptr)
        return;
    // A child whose rectangle stayed the same ends the descent there.
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
        if (RectTransform* child = Of(transform->GetChild(i)))
            if ((child->UpdateRect() & kRectChanged) != 0)
                child->UpdateChildren();
}

void RectTransform::UpdateAndNotify()
{
    const int result = UpdateRect();
    // Children come first, so that receivers of the broadcast read current rectangles.
    if ((result & kRectChanged) != 0)
        UpdateChildren();
    if (result != 0)
        BroadcastToHierarchy(GetTransform(), kOnRectTransformDimensionsChange);
}

void RectTransform::SaveForReparent(Rectf& rect, Vector3f& worldPosition)
{
    rect = GetRect();
    const Transform* transform = GetTransform();
    worldPosition = transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
}

void RectTransform::RestoreAfterReparent(const Rectf& rect, const Vector3f& worldPosition)
{
    // The cached size still belongs to the old parent. The size delta adds to the anchor span one
    // for one, so a saved width of 100 against a new width of 150 takes 50 off the delta.
    UpdateRect();
    m_SizeDelta.x += rect.width - m_Rect.width;
    m_SizeDelta.y += rect.height - m_Rect.height;
    UpdateRect();
    if (Transform* transform = GetTransform())
    {
        // Measured after the size is settled, since resizing can move the pivot point too. The
        // offset is a direction, so only the matrix's upper 3x3 is applied, without its
        // translation.
        const Vector3f d = worldPosition - transform->GetPosition();
        const Transform* parent = transform->GetParent();
        const Matrix4x4f m =
            parent != nullptr ? parent->GetWorldToLocalMatrix() : transform->GetWorldToLocalMatrix();
        m_Position.x += d.x * m.Get(0, 0) + d.y * m.Get(0, 1) + d.z * m.Get(0, 2);
        m_Position.y += d.x * m.Get(1, 0) + d.y * m.Get(1, 1) + d.z * m.Get(1, 2);
    }
    UpdateAndNotify();
}

void RectTransform::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    Transform* transform = GetTransform();
    if (GetGameObject() == nullptr)
        return;
    // Takes over the transform's place, which the layout would otherwise overwrite from the old
    // m_Position.
    if ((mode & kFinishLoadingFromCode) != 0 && transform != nullptr)
        m_Position = Vector2f(transform->GetLocalPosition().x, transform->GetLocalPosition().y);
    UpdateAndNotify();
}

void RectTransform::Reset()
{
    Super::Reset();
    m_AnchorMin = Vector2f(0.5f, 0.5f);
    m_AnchorMax = Vector2f(0.5f, 0.5f);
    m_Position = Vector2f(0.0f, 0.0f);
    m_SizeDelta = Vector2f(100.0f, 100.0f);
    m_Pivot = Vector2f(0.5f, 0.5f);
}

void RectTransform::ResetAfterAdd()
{
    Super::ResetAfterAdd();
    GameObject* gameObject = GetGameObject();
    auto* sprites =
        gameObject != nullptr
            ? static_cast<SpriteRenderer*>(gameObject->FindComponentDerivedFrom(SpriteRenderer::kClassID))
            : nullptr;
    if (sprites == nullptr)
        return;
    const Sprite* sprite = sprites->GetSprite().Dereference();
    if (sprite == nullptr)
    {
        if (!(m_SizeDelta == Vector2f(1.0f, 1.0f)))
        {
            m_SizeDelta = Vector2f(1.0f, 1.0f);
            UpdateAndNotify();
        }
        return;
    }
    const Rectf& area = sprite->GetRect();
    const float pixelsToUnits = sprite->GetPixelsToUnits();
    const Vector2f size(area.width / pixelsToUnits, area.height / pixelsToUnits);
    if (!(size == m_SizeDelta))
    {
        m_SizeDelta = size;
        UpdateAndNotify();
    }
    // Guards the division. The pivot is the fraction of the bounds at which the origin lies: size
    // 2, extent 1 and centre 0.5 span -0.5 to 1.5 and give 0.25.
    if (size.x != 0.0f && size.y != 0.0f)
    {
        const AABB bounds = sprite->GetBounds();
        const Vector2f pivot((bounds.m_Extent.x - bounds.m_Center.x) / size.x,
                             (bounds.m_Extent.y - bounds.m_Center.y) / size.y);
        if (!(pivot == m_Pivot))
        {
            m_Pivot = pivot;
            UpdateAndNotify();
        }
    }
}

void RectTransform::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    // Only the component's own destruction is announced, not other deactivations.
    if (operation == kDeactivateComponentDestroy)
        BroadcastToHierarchy(GetTransform(), kOnRectTransformRemoved);
}
} // namespace UI
