#include "Runtime/Physics2D/AnchoredJoint2D.h"

#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <cmath>

VORNA_IMPLEMENT_OBJECT_CLASS(AnchoredJoint2D, kAbstractClass)
VORNA_IMPLEMENT_SERIALIZE(AnchoredJoint2D)

namespace
{
void FiniteAnchor2D(Vector2f& anchor)
{
    if (!std::isfinite(anchor.x) || !std::isfinite(anchor.y))
        anchor = Vector2f();
}

Vector3f LossyScale2D(const Component* component)
{
    const GameObject* gameObject = component != nullptr ? component->GetGameObject() : nullptr;
    const Transform* transform = gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
    return transform != nullptr ? transform->GetLossyScale() : Vector3f(1.0f, 1.0f, 1.0f);
}
} // namespace

AnchoredJoint2D::AnchoredJoint2D(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

AnchoredJoint2D::~AnchoredJoint2D() = default;

void AnchoredJoint2D::Reset()
{
    Super::Reset();
    m_Anchor = Vector2f();
    m_ConnectedAnchor = Vector2f();
}

void AnchoredJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    FiniteAnchor2D(m_Anchor);
    FiniteAnchor2D(m_ConnectedAnchor);
}

void AnchoredJoint2D::SetAnchor(const Vector2f& anchor)
{
    m_Anchor = anchor;
    if (GetJoint() != nullptr)
        ReCreate();
}

void AnchoredJoint2D::SetConnectedAnchor(const Vector2f& anchor)
{
    m_ConnectedAnchor = anchor;
    if (GetJoint() != nullptr)
        ReCreate();
}

void AnchoredJoint2D::GetScaledAnchors(Vector2f& anchor, Vector2f& connectedAnchor) const
{
    const Vector3f own = LossyScale2D(this);
    const Rigidbody2D* connected = ResolveConnectedBody();
    const Vector3f other = connected != nullptr ? LossyScale2D(connected) : Vector3f(1.0f, 1.0f, 1.0f);
    anchor = Vector2f(m_Anchor.x * own.x, m_Anchor.y * own.y);
    connectedAnchor = Vector2f(m_ConnectedAnchor.x * other.x, m_ConnectedAnchor.y * other.y);
}
