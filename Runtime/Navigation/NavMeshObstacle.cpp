/*
 * Keeps one obstacle in step with navigation by one of two routes: a cylinder in the crowd or a
 * record with the carving manager. Enabling registers with the manager, tries the crowd, and then
 * lets the carve flag swap the crowd entry for a carve record. Transform messages write straight
 * into a live crowd entry, but for carving they only collect change bits, which
 * HasChangedForCarving weighs against the pose FillCarveData last stored. The three indices are -1
 * while the matching registration does not exist.
 */
#include "Runtime/Navigation/NavMeshObstacle.h"

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Navigation/Crowd/Crowd.h"
#include "Runtime/Navigation/DrawnBoundsFit.h"
#include "Runtime/Navigation/NavMeshCarving.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <cmath>
#include <cstring>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(NavMeshObstacle, kConcreteClass,
                                            &NavMeshObstacle::InitializeClass, nullptr, nullptr)
VORNA_IMPLEMENT_SERIALIZE(NavMeshObstacle)

namespace
{
constexpr float kObstacleMinimumSize = 0.00001f;

Transform* ObstacleTransform(const NavMeshObstacle& obstacle)
{
    GameObject* gameObject = obstacle.GetGameObject();
    return gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
}

// Fetched anew at each use and not kept, so no pointer here can outlive a crowd. Null without a
// manager or while the manager holds no crowd.
Crowd* ObstacleCrowd()
{
    NavMeshManager* manager = GetNavMeshManager();
    return manager != nullptr ? manager->GetCrowd() : nullptr;
}
} // namespace

NavMeshObstacle::NavMeshObstacle(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

NavMeshObstacle::~NavMeshObstacle() = default;

void NavMeshObstacle::InitializeClass()
{
    RegisterEngineMessageHandler(kClassID, kOnTransformChanged, &NavMeshObstacle::OnTransformChangedMessage,
                                 kIntParameter);
    RegisterEngineMessageHandler(kClassID, kOnDidVelocityChange, &NavMeshObstacle::OnVelocityChangedMessage,
                                 kVelocityChangeParameter);
}

void NavMeshObstacle::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // Loading may have changed m_Carve on an obstacle that is already registered. One that is not
    // registered yet gets this call from RegisterWithManager.
    if (m_ManagerIndex != -1)
        UpdateCarveRegistration();
    // A live crowd entry still holds the values from before loading, so position and size are
    // written again. If the call above has just switched the obstacle to carving, the handle is -1
    // and this is skipped.
    Crowd* crowd = ObstacleCrowd();
    if (crowd != nullptr && m_CrowdHandle != -1)
        if (CrowdObstacle* obstacle = crowd->GetObstacle(m_CrowdHandle))
        {
            if (Transform* transform = ObstacleTransform(*this))
            {
                const Vector3f position = transform->GetPosition();
                std::memcpy(obstacle->position, &position.x, sizeof(obstacle->position));
            }
            RefreshCrowdObstacleSize();
        }
}

void NavMeshObstacle::CheckConsistency()
{
    Super::CheckConsistency();
    // Testing for "greater than" also sends NaN to the minimum, since every comparison with NaN is
    // false.
    m_Radius = m_Radius > kObstacleMinimumSize ? m_Radius : kObstacleMinimumSize;
    m_Height = m_Height > kObstacleMinimumSize ? m_Height : kObstacleMinimumSize;
    m_MoveThreshold = m_MoveThreshold < 0.0f ? 0.0f : m_MoveThreshold;
}

void NavMeshObstacle::Reset()
{
    Super::Reset();
    m_MoveThreshold = 0.0f;
    m_Radius = 0.5f;
    m_Height = 2.0f;
    m_Carve = false;
}

void NavMeshObstacle::ResetAfterAdd()
{
    Super::ResetAfterAdd();
    // Fitted to what the game object draws; the defaults without it.
    DrawnCylinder drawn;
    if (GetDrawnCylinder(*this, drawn))
    {
        // The setters clamp, so a drawn radius or height of 0 still ends as the minimum size.
        SetRadius(drawn.radius);
        SetHeight(drawn.height);
        return;
    }
    SetRadius(0.5f);
    SetHeight(2.0f);
}

// The cylinder stays round under uneven scale by taking the larger horizontal factor, and signs
// are dropped so mirroring cannot make a size negative. Radius 0.5 and height 2 at scale (2, 3,
// -4) give radius 0.5 * 4 = 2 and height 2 * 3 = 6.
Vector3f NavMeshObstacle::ScaledCylinder() const
{
    Vector3f scale(1, 1, 1);
    if (Transform* transform = ObstacleTransform(*this))
        scale = transform->GetLossyScale();
    return Vector3f(m_Radius * std::fmax(std::fabs(scale.x), std::fabs(scale.z)),
                    m_Height * std::fabs(scale.y), 0);
}

// Does nothing without a live crowd entry, so the setters can call it at any time. The members
// stay unscaled; only the crowd's copy carries the transform's scale.
void NavMeshObstacle::RefreshCrowdObstacleSize()
{
    Crowd* crowd = ObstacleCrowd();
    CrowdObstacle* obstacle =
        crowd != nullptr && m_CrowdHandle != -1 ? crowd->GetObstacle(m_CrowdHandle) : nullptr;
    if (obstacle == nullptr)
        return;
    const Vector3f size = ScaledCylinder();
    obstacle->radius = size.x;
    obstacle->height = size.y;
}

void NavMeshObstacle::SetRadius(float radius)
{
    m_Radius = radius > kObstacleMinimumSize ? radius : kObstacleMinimumSize;
    RefreshCrowdObstacleSize();
}

void NavMeshObstacle::SetHeight(float height)
{
    m_Height = height > kObstacleMinimumSize ? height : kObstacleMinimumSize;
    RefreshCrowdObstacleSize();
}

void NavMeshObstacle::RegisterWithManager()
{
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->RegisterObstacle(this, &m_ManagerIndex);
    // Tried whatever m_Carve says; the next call takes the entry out again once a carve record
    // exists. Without a carving manager that call returns early and the obstacle stays a crowd
    // cylinder.
    AddCrowdObstacle();
    UpdateCarveRegistration();
}

void NavMeshObstacle::UnregisterFromManager()
{
    RemoveCrowdObstacle();
    NavMeshManager* manager = GetNavMeshManager();
    if (manager != nullptr && m_ManagerIndex != -1)
        manager->UnregisterObstacle(&m_ManagerIndex);
    // Decided by the record index and not by m_Carve, because SetCarve may have cleared the flag
    // while the record still exists.
    if (m_CarveRecordIndex != -1 && manager != nullptr && manager->GetCarving() != nullptr)
        manager->GetCarving()->RemoveCarveData(&m_CarveRecordIndex);
}

void NavMeshObstacle::AddCrowdObstacle()
{
    NavMeshManager* manager = GetNavMeshManager();
    Crowd* crowd = ObstacleCrowd();
    // An entry needs a running game, a mesh query and a crowd. The handle test makes a repeated
    // call harmless: a second entry would overwrite the only handle to the first.
    if (!IsGamePlaying() || manager == nullptr || manager->GetInternalNavMeshQuery() == nullptr ||
        crowd == nullptr || m_CrowdHandle != -1)
        return;
    if (!crowd->AddObstacle(m_CrowdHandle))
        return;
    CrowdObstacle* obstacle = crowd->GetObstacle(m_CrowdHandle);
    if (Transform* transform = ObstacleTransform(*this))
    {
        const Vector3f position = transform->GetPosition();
        std::memcpy(obstacle->position, &position.x, sizeof(obstacle->position));
    }
    // Velocity messages are remembered even while there is no entry, so a new one starts with the
    // last known velocity.
    std::memcpy(obstacle->velocity, &m_Velocity.x, sizeof(obstacle->velocity));
    RefreshCrowdObstacleSize();
}

void NavMeshObstacle::RemoveCrowdObstacle()
{
    if (m_CrowdHandle == -1)
        return;
    if (Crowd* crowd = ObstacleCrowd())
        crowd->RemoveObstacle(m_CrowdHandle);
    // Cleared even when no crowd is left to ask; a stale handle would make AddCrowdObstacle return
    // early from then on.
    m_CrowdHandle = -1;
}

// Compares the wanted mode (m_Carve) with the one in force (whether a record index is held) and
// switches only when they differ, so repeated calls do not add a second record.
void NavMeshObstacle::UpdateCarveRegistration()
{
    NavMeshManager* manager = GetNavMeshManager();
    NavMeshCarving* carving = manager != nullptr ? manager->GetCarving() : nullptr;
    if (carving == nullptr)
        return;
    if (m_Carve && m_CarveRecordIndex == -1)
    {
        m_CarveRecordIndex = carving->AddCarveData(this);
        RemoveCrowdObstacle();
    }
    else if (!m_Carve && m_CarveRecordIndex != -1)
    {
        carving->RemoveCarveData(&m_CarveRecordIndex);
        AddCrowdObstacle();
    }
    // Set even when the mode did not change: newly loaded values leave no trace in the transform
    // bits, so the next check must not depend on the move threshold.
    m_ChangeFlags |= kCarveUnconditionally;
}

// The change bits are a cheap filter; only what they name is measured, against the pose of the
// last carve and not of the last call.
bool NavMeshObstacle::HasChangedForCarving() const
{
    if (m_ChangeFlags == 0)
        return false;
    if ((m_ChangeFlags & kCarveUnconditionally) != 0)
        return true;
    Transform* transform = ObstacleTransform(*this);
    if (transform == nullptr)
        return false;
    // Distances are compared squared. A move within the threshold leaves its bit set and the
    // stored pose alone, so small steps add up: with threshold 1, steps of 0.4 along a line pass
    // at the third, at 1.2.
    const float t = m_MoveThreshold;
    if ((m_ChangeFlags & kPositionChanged) != 0 &&
        SqrMagnitude(transform->GetPosition() - m_LastCarvePosition) > t * t)
        return true;
    if ((m_ChangeFlags & kRotationChanged) != 0)
    {
        // The absolute dot product treats q and -q as the same rotation, and the cap at 1 keeps
        // rounding from making acos return NaN. Angle times size estimates how far the box's
        // corners swing: half sizes (1, 1, 1) at scale (1, 1, 1) give 3 * 3 = 9, so 0.1 radians
        // gives 0.09 and passes any threshold below 0.3.
        const float angle =
            2.0f * std::acos(std::fmin(std::fabs(Dot(m_LastCarveRotation, transform->GetRotation())), 1.0f));
        if (angle * angle * m_CarveSizeSqr * SqrMagnitude(m_LastCarveScale) > t * t)
            return true;
    }
    if ((m_ChangeFlags & kScaleChanged) != 0 &&
        m_CarveSizeSqr * SqrMagnitude(m_LastCarveScale - transform->GetLossyScale()) > t * t)
        return true;
    return false;
}

// Writes the box to carve and, in the same call, takes the baseline for the next
// HasChangedForCarving. Without a transform it returns before touching either, so pending change
// bits survive.
void NavMeshObstacle::FillCarveData(CarveData& record)
{
    Transform* transform = ObstacleTransform(*this);
    if (transform == nullptr)
        return;
    const Matrix4x4f matrix = transform->GetLocalToWorldMatrix();
    for (int i = 0; i < 16; ++i)
        record.matrix[i] = matrix[i];
    // The box of what the game object draws, centred on the transform origin; the cylinder's
    // without one.
    AABB bounds;
    if (GetDrawnBounds(*this, bounds))
    {
        record.halfSize[0] = bounds.m_Extent.x;
        record.halfSize[1] = bounds.m_Extent.y;
        record.halfSize[2] = bounds.m_Extent.z;
    }
    else
    {
        record.halfSize[0] = m_Radius;
        record.halfSize[1] = m_Height;
        record.halfSize[2] = m_Radius;
    }
    // Pose, size and cleared bits belong together: clearing the bits without storing the pose
    // would lose a move. The size is the squared half diagonal before scaling; half sizes 0.5, 2
    // and 0.5 give 0.25 + 4 + 0.25 = 4.5.
    m_LastCarvePosition = transform->GetPosition();
    m_LastCarveRotation = transform->GetRotation();
    m_LastCarveScale = transform->GetLossyScale();
    m_CarveSizeSqr = record.halfSize[0] * record.halfSize[0] + record.halfSize[1] * record.halfSize[1] +
                     record.halfSize[2] * record.halfSize[2];
    m_ChangeFlags = 0;
}

// The message's bits are numbered differently from ChangeFlags, so they are translated one by one:
// 9 (position and scale) becomes 1 | 4 = 5. Copied as they are, a scale change (8) would read as
// kCarveUnconditionally.
void NavMeshObstacle::OnTransformChangedMessage(Object* receiver, int, MessageData& data)
{
    NavMeshObstacle& self = *static_cast<NavMeshObstacle*>(receiver);
    const int flags = data.GetInt();
    if ((flags & 1) != 0)
        self.m_ChangeFlags |= kPositionChanged;
    if ((flags & 2) != 0)
        self.m_ChangeFlags |= kRotationChanged;
    if ((flags & 8) != 0)
        self.m_ChangeFlags |= kScaleChanged;
    Crowd* crowd = ObstacleCrowd();
    CrowdObstacle* obstacle =
        crowd != nullptr && self.m_CrowdHandle != -1 ? crowd->GetObstacle(self.m_CrowdHandle) : nullptr;
    if (obstacle == nullptr)
        return;
    // Rotation needs no step here, since the crowd entry is given only a position, a velocity, a
    // radius and a height.
    if ((flags & 1) != 0)
        if (Transform* transform = ObstacleTransform(self))
        {
            const Vector3f position = transform->GetPosition();
            std::memcpy(obstacle->position, &position.x, sizeof(obstacle->position));
        }
    if ((flags & 8) != 0)
        self.RefreshCrowdObstacleSize();
}

void NavMeshObstacle::OnVelocityChangedMessage(Object* receiver, int, MessageData& data)
{
    NavMeshObstacle& self = *static_cast<NavMeshObstacle*>(receiver);
    const Vector3f* velocity = reinterpret_cast<const Vector3f*>(data.data);
    if (velocity == nullptr)
        return;
    self.m_Velocity = *velocity;
    Crowd* crowd = ObstacleCrowd();
    if (CrowdObstacle* obstacle =
            crowd != nullptr && self.m_CrowdHandle != -1 ? crowd->GetObstacle(self.m_CrowdHandle) : nullptr)
        std::memcpy(obstacle->velocity, &self.m_Velocity.x, sizeof(obstacle->velocity));
}
