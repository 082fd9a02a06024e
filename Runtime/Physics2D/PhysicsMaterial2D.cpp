/*
 * Gives a 2D material its defaults and keeps friction within 0 to 100000 and bounciness within 0
 * to 1.
 */
#include "Runtime/Physics2D/PhysicsMaterial2D.h"

#include "Runtime/Physics2D/Physics2DClamp.h"
#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS(PhysicsMaterial2D, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(PhysicsMaterial2D)

namespace
{
constexpr float kMaxFriction2D = 100000.0f;
} // namespace

PhysicsMaterial2D::PhysicsMaterial2D(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

PhysicsMaterial2D::~PhysicsMaterial2D() = default;

void PhysicsMaterial2D::Reset()
{
    Super::Reset();
    m_Friction = 0.4f;
    m_Bounciness = 0.0f;
}

// Applies the setters' limits to values that reached the fields without them, as serialized ones
// do.
void PhysicsMaterial2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Friction = ClampPhysics2D(m_Friction, 0.0f, kMaxFriction2D);
    m_Bounciness = ClampPhysics2D(m_Bounciness, 0.0f, 1.0f);
}

void PhysicsMaterial2D::SetFriction(float friction)
{
    m_Friction = ClampPhysics2D(friction, 0.0f, kMaxFriction2D);
}

// A bounciness of 1.5 is stored as 1, and -0.5 as 0.
void PhysicsMaterial2D::SetBounciness(float bounciness)
{
    m_Bounciness = ClampPhysics2D(bounciness, 0.0f, 1.0f);
}
