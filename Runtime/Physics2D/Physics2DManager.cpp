#include "Runtime/Physics2D/Physics2DManager.h"

#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/ManagedCollision2D.h"
#include "Runtime/Physics2D/Physics2DClamp.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Physics2DWorld.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Services/TimeManager.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

namespace
{
void RemoveFromList2D(dynamic_array<Rigidbody2D*>& list, const Rigidbody2D* body)
{
    auto found = std::find(list.begin(), list.end(), body);
    if (found != list.end())
        list.erase(found);
}

bool BodyActive2D(Rigidbody2D* body)
{
    return body->GetBody() != nullptr && body->GetBody()->IsEnabled();
}

// Writes a pose the manager computed, so the body does not take it for a script's move.
void WritePose2D(Rigidbody2D& body, Transform& transform, const Vector3f& position,
                 const Quaternionf& rotation)
{
    InterpolationState2D& state = body.GetInterpolationState();
    state.writing = true;
    transform.SetPositionAndRotation(position, rotation);
    state.writing = false;
    state.lastWrittenPosition = position;
}

Quaternionf RotationAboutZ2D(float angle)
{
    return EulerToQuaternion(Vector3f(0.0f, 0.0f, angle));
}
} // namespace

Physics2DManager::Physics2DManager() : m_InterpolationList(MemoryLabel::Physics)
{
    for (dynamic_array<Rigidbody2D*>& list : m_DepthLists)
        list = dynamic_array<Rigidbody2D*>(MemoryLabel::Physics);
    CollectDerivedClassIDs(Collider2D::kClassID, m_ColliderClasses, true);
}

void Physics2DManager::AddRigidbody(Rigidbody2D& body)
{
    Transform* transform = body.GetTransform();
    const int depth = std::min(transform != nullptr ? transform->GetDepth() : 0, kDepthListCount - 1);
    for (dynamic_array<Rigidbody2D*>& list : m_DepthLists)
        RemoveFromList2D(list, &body);
    m_DepthLists[depth].push_back(&body);
    m_ListsChanged = true;
}

void Physics2DManager::RemoveRigidbody(Rigidbody2D& body)
{
    for (dynamic_array<Rigidbody2D*>& list : m_DepthLists)
        RemoveFromList2D(list, &body);
    RemoveFromList2D(m_InterpolationList, &body);
    m_ListsChanged = true;
}

void Physics2DManager::SetColliderTransformMessagesEnabled(bool enabled)
{
    if (MessageDispatchTable* table = GetMessageDispatchTable(); table != nullptr && table->IsBuilt())
        for (int classID : m_ColliderClasses)
            table->SetMessageCallbackBit(classID, kOnTransformChanged, enabled);
    m_ColliderMessagesEnabled = enabled;
}

void Physics2DManager::Simulate()
{
    b2World* world = GetPhysics2DWorld();
    TimeManager* time = GetTimeManagerPtr();
    if (world == nullptr || time == nullptr)
        return;
    for (Rigidbody2D* body : m_InterpolationList)
    {
        if (!BodyActive2D(body))
            continue;
        if (body->GetInterpolation() != kRigidbody2DInterpolateNone)
            body->RecordPreviousPose();
        else
            body->GetInterpolationState().previousPoseValid = false;
    }
    const Physics2DSettings* settings = GetPhysics2DSettings();
    world->Step(time->GetFixedDeltaTime(), settings != nullptr ? settings->GetVelocityIterations() : 8,
                settings != nullptr ? settings->GetPositionIterations() : 3);

    SetColliderTransformMessagesEnabled(false);
    WriteBackPoses();
    m_ListsChanged = false;
    SetColliderTransformMessagesEnabled(true);

    const bool forbidden = IsImmediateDestroyForbidden();
    SetImmediateDestroyForbidden(true);
    GetCollisionListener2D().DispatchContacts();
    SetImmediateDestroyForbidden(forbidden);
}

void Physics2DManager::WriteBackPoses()
{
    if (m_ListsChanged)
        m_InterpolationList.clear();
    for (dynamic_array<Rigidbody2D*>& list : m_DepthLists)
    {
        // A handler may add or remove bodies while poses are written: walk by index.
        for (size_t i = 0; i < list.size(); ++i)
        {
            Rigidbody2D& body = *list[i];
            if (!BodyActive2D(&body))
                continue;
            body.RestoreLinearVelocity();
            body.RestoreAngularVelocity();
            if (m_ListsChanged && body.GetInterpolation() != kRigidbody2DInterpolateNone)
                m_InterpolationList.push_back(&body);
            b2Body* b2 = body.GetBody();
            Transform* transform = body.GetTransform();
            if (b2 == nullptr || !b2->IsAwake() || transform == nullptr)
                continue;
            if (!std::isfinite(b2->GetPosition().x) || !std::isfinite(b2->GetPosition().y) ||
                !std::isfinite(b2->GetAngle()))
                body.ResetInvalidPose();
            Vector3f position = transform->GetPosition();
            position.x = b2->GetPosition().x;
            position.y = b2->GetPosition().y;
            Vector3f euler;
            QuaternionToEuler(euler, transform->GetRotation());
            euler.z = b2->GetAngle();
            WritePose2D(body, *transform, position, EulerToQuaternion(euler));
        }
    }
}

void Physics2DManager::InterpolateTransforms()
{
    TimeManager* time = GetTimeManagerPtr();
    if (m_InterpolationList.empty() || time == nullptr)
        return;
    SetColliderTransformMessagesEnabled(false);
    MessageDispatchTable* table = GetMessageDispatchTable();
    const bool tableBuilt = table != nullptr && table->IsBuilt();
    if (tableBuilt)
        table->SetMessageCallbackBit(Rigidbody2D::kClassID, kOnTransformChanged, false);

    const float elapsed = float(time->GetCurTime()) - float(time->GetFixedTime());
    const float fixedStep = time->GetFixedDeltaTime();
    float t = fixedStep > 0.0f ? elapsed / fixedStep : 1.0f;
    t = t < 0.0f ? 0.0f : std::min(t, 1.0f);
    for (Rigidbody2D* body : m_InterpolationList)
    {
        b2Body* b2 = body->GetBody();
        InterpolationState2D& state = body->GetInterpolationState();
        Transform* transform = body->GetTransform();
        if (!BodyActive2D(body) || !state.previousPoseValid || transform == nullptr || !b2->IsAwake())
            continue;
        const Vector3f current = body->GetBodyPosition();
        if (body->GetInterpolation() == kRigidbody2DInterpolate)
        {
            const Vector3f position = current * t + state.previousPosition * (1.0f - t);
            WritePose2D(*body, *transform, position,
                        Slerp(state.previousRotation, body->GetBodyRotation(), t));
        }
        else if (body->GetInterpolation() == kRigidbody2DExtrapolate)
        {
            const b2Vec2 velocity = b2->GetLinearVelocity();
            const Vector3f position(current.x + velocity.x * elapsed, current.y + velocity.y * elapsed,
                                    current.z);
            const float angularDegrees = b2->GetAngularVelocity() * kRadiansToDegrees2D;
            const Quaternionf rotation =
                std::fabs(angularDegrees) < 0.000001f
                    ? body->GetBodyRotation()
                    : RotationAboutZ2D(b2->GetAngle() + b2->GetAngularVelocity() * elapsed);
            WritePose2D(*body, *transform, position, rotation);
        }
    }
    if (tableBuilt)
        table->SetMessageCallbackBit(Rigidbody2D::kClassID, kOnTransformChanged, true);
    SetColliderTransformMessagesEnabled(true);
}

MonoObject* Physics2DManager::ConvertNativeCollision2DToMono(const void* record)
{
    if (record == nullptr)
        return nullptr;
    return CreateCollision2D(*static_cast<const ContactRecord2D*>(record));
}
