/*
 * Builds, tears down and rebuilds the Box2D fixtures behind a collider. A rebuild runs through
 * Recreate: DestroyFixtures tells the collision listener what to do with the pair records, then
 * the subclass's CreateFixtures finds a body, maps its shape into that body's frame and ends in
 * CreateFixturesFromDefinition. Transform changes, loading and trigger changes all lead into
 * Recreate. The collider and its fixtures point at each other, through m_Fixtures and the fixture
 * user data, so both links have to be set up and dropped together.
 */
#include "Runtime/Physics2D/Collider2D.h"

#include "Runtime/Camera/RendererBounds.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Physics2DWorld.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(Collider2D, kAbstractClass, &Collider2D::InitializeClass, nullptr,
                                            nullptr)
VORNA_IMPLEMENT_SERIALIZE(Collider2D)

Vector2f MapPoint2D(const Matrix4x4f& matrix, const Vector2f& point)
{
    const Vector3f mapped = matrix.MultiplyPoint3(Vector3f(point.x, point.y, 0.0f));
    return Vector2f(mapped.x, mapped.y);
}

Collider2D::Collider2D(MemoryLabel label, ObjectCreationMode mode)
    : Super(label, mode), m_Fixtures(MemoryLabel::DynamicArray)
{
}

// Fixtures go first, while this object can still be read: destroying them makes Box2D call
// EndContact, which reaches the collider through the fixture's user data. The listener's records
// hold raw collider pointers, so they are erased afterwards.
Collider2D::~Collider2D()
{
    DestroyFixtures(false);
    GetCollisionListener2D().RemoveColliderContacts(this);
}

void Collider2D::InitializeClass()
{
    // The handler is registered with an int parameter because the message carries the
    // Transform2DChange bits that TransformChanged tests.
    RegisterEngineMessageHandler(kClassID, kOnTransformChanged, &Collider2D::OnTransformChangedMessage,
                                 kIntParameter);
    RegisterEngineMessageHandler(kClassID, kOnLayersChanged, &Collider2D::OnLayersChangedMessage);
}

bool Collider2D::GetFitBounds(AABB& bounds) const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && CalculateLocalBoundsForComponentFit(*gameObject, bounds);
}

Transform* Collider2D::GetTransform() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
}

void Collider2D::Reset()
{
    Super::Reset();
    m_Material = nullptr;
    m_IsTrigger = false;
}

void Collider2D::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // Modes 0 and 4 rebuild and drop the contacts, 16 rebuilds and keeps them, and other modes
    // leave the fixtures as they are.
    if (GetGameObject() != nullptr && IsActiveInHierarchy() && (mode == 0 || mode == 4 || mode == 16))
        Recreate(mode == 16);
}

void Collider2D::RegisterWithManager()
{
    // CreateFixturesFromDefinition appends to m_Fixtures, so building over existing fixtures would
    // double them.
    if (m_Fixtures.empty())
        CreateFixtures(nullptr);
}

void Collider2D::UnregisterFromManager()
{
    DestroyFixtures(false);
}

// The pair records are erased here rather than marked as ended, so deactivation sends no exit
// message for them.
void Collider2D::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    DestroyFixtures(false);
    GetCollisionListener2D().RemoveColliderContacts(this);
}

void Collider2D::SetIsTrigger(bool trigger)
{
    // A rebuild drops the contacts, so setting the same value again must not cause one.
    if (trigger == m_IsTrigger)
        return;
    m_IsTrigger = trigger;
    // The sensor flag is set when a fixture is created, and a pair's record fixes its message kind
    // at first touch. Dropping the contacts lets the pair begin again as the new kind.
    Recreate(false);
}

void Collider2D::Recreate(bool keepContacts, const Rigidbody2D* skip)
{
    if (GetGameObject() == nullptr || !IsActiveInHierarchy())
    {
        DestroyFixtures(false);
        return;
    }
    // A disabled collider gets no new fixtures, so there is nothing for kept contacts to continue
    // with and they are dropped.
    DestroyFixtures(GetEnabled() && keepContacts);
    if (GetEnabled())
        CreateFixtures(skip);
}

// With keepContacts, a pair that still touches after the rebuild goes on as a continuing contact:
// its next message is a stay, not an exit followed by an enter. Without it, the records are
// dropped silently.
void Collider2D::DestroyFixtures(bool keepContacts)
{
    if (m_Fixtures.empty())
        return;
    // This has to precede DestroyFixture, which calls EndContact for touching fixtures; EndContact
    // leaves dropped and kept-alive records alone, but would mark others as ended.
    GetCollisionListener2D().SetColliderContactsState(this,
                                                      keepContacts ? kContact2DKeptAlive : kContact2DDropped);
    // All fixtures of a collider sit on one body, so the first one identifies it. The pointer is
    // taken now because the fixtures are gone by the time the owner is looked up.
    b2Body* body = m_Fixtures[0]->GetBody();
    for (b2Fixture* fixture : m_Fixtures)
        body->DestroyFixture(fixture);
    m_Fixtures.clear();
    if (Rigidbody2D* owner = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer))
        owner->ApplyMassData();
}

Rigidbody2D* Collider2D::GetAttachedRigidbody() const
{
    if (m_Fixtures.empty())
        return nullptr;
    b2Body* body = m_Fixtures[0]->GetBody();
    // A static body yields null even when a Rigidbody2D owns it; kinematic and dynamic bodies
    // yield their owner.
    if (body->GetType() == b2_staticBody)
        return nullptr;
    return reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer);
}

// The point is in world space, as Box2D's TestPoint expects. A collider without fixtures contains
// no point.
bool Collider2D::OverlapPoint(const Vector2f& point) const
{
    if (GetGameObject() == nullptr || !IsActiveInHierarchy())
        return false;
    for (const b2Fixture* fixture : m_Fixtures)
        if (fixture->TestPoint(b2Vec2(point.x, point.y)))
            return true;
    return false;
}

b2Body* Collider2D::FindFixtureBody(const Rigidbody2D* skip, Matrix4x4f& toBody) const
{
    if (GetGameObject() == nullptr || !IsActiveInHierarchy())
        return nullptr;
    return FindAttachedBody(skip, toBody);
}

// Tries the collider's own game object, then each ancestor from the nearest up, and falls back to
// the ground body. A rigidbody equal to skip, inactive or without a Box2D body is passed over.
b2Body* Collider2D::FindAttachedBody(const Rigidbody2D* skip, Matrix4x4f& toBody) const
{
    Transform* transform = GetTransform();
    GameObject* gameObject = GetGameObject();
    if (transform == nullptr || gameObject == nullptr)
        return nullptr;
    Component* own = gameObject->FindComponentDerivedFrom(Rigidbody2D::kClassID);
    Rigidbody2D* ownBody = static_cast<Rigidbody2D*>(own);
    if (ownBody != nullptr && ownBody != skip && gameObject->IsActiveInHierarchy() &&
        ownBody->GetBody() != nullptr)
    {
        // The body sits at the transform's position and rotation.
        toBody.SetScale(transform->GetLossyScale());
        return ownBody->GetBody();
    }
    for (Transform* ancestor = transform->GetParent(); ancestor != nullptr; ancestor = ancestor->GetParent())
    {
        GameObject* owner = ancestor->GetGameObject();
        Component* found =
            owner != nullptr ? owner->FindComponentDerivedFrom(Rigidbody2D::kClassID) : nullptr;
        Rigidbody2D* body = static_cast<Rigidbody2D*>(found);
        if (body == nullptr || body == skip || !owner->IsActiveInHierarchy() || body->GetBody() == nullptr)
            continue;
        Matrix4x4f inverse;
        // Only the ancestor's position and rotation are undone, since a Box2D body has no scale;
        // its scale stays in the shape. With an unrotated ancestor at (10, 0) of scale 2 and a
        // collider at local (1, 0), the collider's origin is (12, 0) in the world and (2, 0) in
        // the body's frame.
        inverse.SetTRInverse(ancestor->GetPosition(), ancestor->GetRotation());
        const Matrix4x4f localToWorld = transform->GetLocalToWorldMatrix();
        MultiplyMatrices4x4(&inverse, &localToWorld, &toBody);
        return body->GetBody();
    }
    // On the ground body the shapes are given in world coordinates.
    toBody = transform->GetLocalToWorldMatrix();
    return GetStaticGroundBody();
}

void Collider2D::CreateFixturesFromDefinition(b2Body* body, const b2Shape* const* shapes, int count)
{
    if (body == nullptr || GetGameObject() == nullptr || !IsActiveInHierarchy() || !GetEnabled())
        return;
    b2FixtureDef def;
    def.friction = 0.4f;
    def.restitution = 0.0f;
    const Physics2DSettings* settings = GetPhysics2DSettings();
    // Friction and bounciness come from the collider's own material, else the settings' default
    // material, else the 0.4 and 0 set above.
    const PhysicsMaterial2D* material = m_Material.Dereference();
    if (material == nullptr && settings != nullptr)
        material = settings->GetDefaultMaterial();
    if (material != nullptr)
    {
        def.friction = material->GetFriction();
        def.restitution = material->GetBounciness();
    }
    def.restitutionThreshold = GetPhysics2DVelocityThreshold();
    def.density = 1.0f;
    // The collision listener and the contact filter read the collider back from this pointer, so
    // the fixtures must not outlive it.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    def.isSensor = m_IsTrigger;
    for (int i = 0; i < count; ++i)
    {
        // One definition serves all the shapes. Box2D clones the shape in CreateFixture, so the
        // caller's shapes may be temporaries.
        def.shape = shapes[i];
        m_Fixtures.push_back(body->CreateFixture(&def));
    }
    if (Rigidbody2D* owner = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer))
        owner->ApplyMassData();
}

void Collider2D::OnTransformChangedMessage(Object* receiver, int, MessageData& data)
{
    if (const Physics2DManager* manager = GetPhysics2DManager();
        manager != nullptr && !manager->GetColliderTransformMessagesEnabled())
        return;
    static_cast<Collider2D*>(receiver)->TransformChanged(uint32_t(data.GetInt()));
}

void Collider2D::TransformChanged(uint32_t flags)
{
    // A new parent alone forces a rebuild only if it changes the rigidbody the collider belongs
    // to.
    if ((flags & kTransform2DParentChanged) != 0 &&
        FindAttachedRigidbody2D(GetGameObject(), nullptr) != GetAttachedRigidbody())
        Recreate(true);
    // Position, rotation and scale are baked into the shape, so any of them calls for a rebuild.
    // Contacts are kept, so a moved collider that still touches its partner does not leave and
    // re-enter.
    if ((flags & (kTransform2DPositionChanged | kTransform2DRotationChanged | kTransform2DScaleChanged)) != 0)
        Recreate(true);
}

void Collider2D::OnLayersChangedMessage(Object* receiver, int, MessageData&)
{
    static_cast<Collider2D*>(receiver)->LayersChanged();
}

void Collider2D::LayersChanged()
{
    if (!m_Fixtures.empty())
        m_Fixtures[0]->Refilter();
}
