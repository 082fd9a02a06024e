/*
 * Ties a game object's transform to an agent simulated by the crowd. Settings are clamped, scaled
 * by the transform and pushed to the crowd; the crowd's position and velocity come back through
 * UpdateTransform. Transform changes made elsewhere arrive as messages and go the other way, into
 * the crowd. SetDestination remembers the wish as well as the polygon found for it, so UpdateState
 * and ReplaceAfterMeshChange can plan again. The crowd may be missing and the agent may not be
 * placed, so methods check both before using the handle.
 */
#include "Runtime/Navigation/NavMeshAgent.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/Navigation/Core/NavMeshQuery.h"
#include "Runtime/Navigation/Core/TiledNavMesh.h"
#include "Runtime/Navigation/Crowd/Crowd.h"
#include "Runtime/Navigation/DrawnBoundsFit.h"
#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <cmath>
#include <limits>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(NavMeshAgent, kConcreteClass, &NavMeshAgent::InitializeClass,
                                            nullptr, nullptr)
VORNA_IMPLEMENT_SERIALIZE(NavMeshAgent)

namespace
{
constexpr float kAgentMinimumSize = 0.00001f;
constexpr float kAgentInfinity = std::numeric_limits<float>::infinity();
// Differs from 0, which a failed polygon lookup gives. Storing it makes the next SetDestination
// request a new path instead of adjusting the old one.
constexpr dtRef kNoDestinationPolygon = 0xFFFFFFFFu;
constexpr float kAgentPi = 3.14159265358979f;

Crowd* AgentCrowd()
{
    NavMeshManager* manager = GetNavMeshManager();
    return manager != nullptr ? manager->GetCrowd() : nullptr;
}

Vector3f ToVector(const float* p)
{
    return Vector3f(p[0], p[1], p[2]);
}
} // namespace

NavMeshAgent::NavMeshAgent(MemoryLabel label, ObjectCreationMode mode)
    : Super(label, mode), m_Destination(kAgentInfinity, kAgentInfinity, kAgentInfinity),
      m_RequestedDestination(kAgentInfinity, kAgentInfinity, kAgentInfinity), m_Heading(kAgentInfinity)
{
}

NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::InitializeClass()
{
    RegisterEngineMessageHandler(kClassID, kOnTransformChanged, &NavMeshAgent::OnHandleTransformChanged,
                                 kIntParameter);
}

Transform* NavMeshAgent::GetTransform() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
}

// World position of the local point m_BaseOffset below the origin, which is where the crowd sees
// the agent. MoveTransformToAgent does the inverse.
Vector3f NavMeshAgent::GetGroundPosition() const
{
    Transform* transform = GetTransform();
    return transform != nullptr ? transform->TransformPoint(Vector3f(0, -m_BaseOffset, 0)) : Vector3f();
}

void NavMeshAgent::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    UpdateCrowdParams();
}

void NavMeshAgent::CheckConsistency()
{
    Super::CheckConsistency();
    m_AvoidancePriority = m_AvoidancePriority < 0 ? 0 : (m_AvoidancePriority > 99 ? 99 : m_AvoidancePriority);
    m_Speed = m_Speed < 0.0f ? 0.0f : (m_Speed > 1e15f ? 1e15f : m_Speed);
    // From here on the tests ask for "greater than", so NaN also falls to the lower limit.
    m_StoppingDistance = m_StoppingDistance > 0.0f ? m_StoppingDistance : 0.0f;
    m_Acceleration = m_Acceleration > 0.0f ? m_Acceleration : 0.0f;
    m_AngularSpeed = m_AngularSpeed > 0.0f ? m_AngularSpeed : 0.0f;
    m_Height = m_Height > kAgentMinimumSize ? m_Height : kAgentMinimumSize;
    m_Radius = m_Radius > kAgentMinimumSize ? m_Radius : kAgentMinimumSize;
}

void NavMeshAgent::Reset()
{
    Super::Reset();
    m_Destination = m_RequestedDestination = Vector3f(kAgentInfinity, kAgentInfinity, kAgentInfinity);
    m_Radius = 0.5f;
    m_Height = 2.0f;
    m_BaseOffset = 0.0f;
    m_Speed = 3.5f;
    m_AngularSpeed = 120.0f;
    // An infinite heading means "unknown"; Turn then reads it from the transform.
    m_Heading = kAgentInfinity;
    m_Acceleration = 8.0f;
    m_StoppingDistance = 0.0f;
    m_ObstacleAvoidanceType = 4;
    m_WalkableMask = 0xFFFFFFFFu;
    m_AvoidancePriority = 50;
    m_AutoTraverseOffMeshLink = true;
    m_AutoBraking = true;
    m_AutoRepath = true;
    // Only these three bits are forced; the other state bits keep their values.
    m_StateFlags = (uint8_t)((m_StateFlags | kUpdatePosition | kUpdateRotation) & ~kStopFreezesRotation);
}

void NavMeshAgent::ResetAfterAdd()
{
    Super::ResetAfterAdd();
    // Fitted to what the game object draws; the defaults without it.
    DrawnCylinder drawn;
    if (GetDrawnCylinder(*this, drawn))
    {
        // Flat drawings, such as a plane with no height, still get a size above zero.
        m_Radius = std::fmax(drawn.radius, kAgentMinimumSize);
        m_Height = std::fmax(drawn.height, kAgentMinimumSize);
        UpdateCrowdParams();
        // For bounds centred on the origin this puts the base at their bottom: a top of 1 gives
        // height 2 and offset 1.
        SetBaseOffset(drawn.top);
        return;
    }
    m_Radius = 0.5f;
    m_Height = 2.0f;
    UpdateCrowdParams();
    SetBaseOffset(0.0f);
}

CrowdAgentParams NavMeshAgent::BuildCrowdParams() const
{
    Vector3f scale(1, 1, 1);
    if (Transform* transform = GetTransform())
        scale = transform->GetLossyScale();
    CrowdAgentParams params = {};
    // The larger horizontal scale wins, so the circle covers a stretched object, and fabs allows
    // for mirrored ones. Radius 0.5 with scale (2, 1, -3) gives 1.5.
    params.radius =
        std::fmax(m_Radius * std::fmax(std::fabs(scale.x), std::fabs(scale.z)), kAgentMinimumSize);
    params.height = std::fmax(m_Height * std::fabs(scale.y), kAgentMinimumSize);
    params.maxAcceleration = m_Acceleration;
    params.maxSpeed = m_Speed;
    // The order is reversed for the crowd: setting 0 becomes 99 and 50 becomes 49. The clamp to
    // 0..99 keeps the result in the same range.
    params.priority = 99 - m_AvoidancePriority;
    params.updateFlags = (uint8_t)((m_ObstacleAvoidanceType != 0 ? kCrowdObstacleAvoidance : 0) |
                                   (m_AutoTraverseOffMeshLink ? kCrowdAutoTraverseOffMeshLinks : 0) |
                                   (m_AutoBraking ? kCrowdAutoBraking : 0));
    params.obstacleAvoidanceType = (uint8_t)m_ObstacleAvoidanceType;
    params.walkableMask = m_WalkableMask;
    return params;
}

void NavMeshAgent::UpdateCrowdParams()
{
    // Clamping comes first and also runs outside the crowd, so setters can store raw values:
    // SetSpeed(-2) leaves 0.
    CheckConsistency();
    if (Crowd* crowd = AgentCrowd(); crowd != nullptr && IsInCrowd())
        crowd->UpdateAgentParams(m_CrowdHandle, BuildCrowdParams());
}

void NavMeshAgent::SetSpeed(float speed)
{
    m_Speed = speed;
    UpdateCrowdParams();
}

void NavMeshAgent::SetStoppingDistance(float distance)
{
    m_StoppingDistance = distance;
    // The stopping distance is not among the crowd parameters; UpdateState reads it here. This
    // call is needed for its clamping.
    UpdateCrowdParams();
}

void NavMeshAgent::SetAvoidancePriority(int priority)
{
    m_AvoidancePriority = priority;
    UpdateCrowdParams();
}

void NavMeshAgent::SetWalkableMask(uint32_t mask)
{
    m_WalkableMask = mask;
    UpdateCrowdParams();
}

void NavMeshAgent::RegisterWithManager()
{
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->RegisterAgent(this, &m_ManagerIndex);
    // Registration does not depend on placement: an agent that finds no mesh now stays registered,
    // and ReplaceAfterMeshChange can place it later.
    CreateCrowdAgent();
}

void NavMeshAgent::UnregisterFromManager()
{
    // The crowd agent goes first; the manager index is then released only if one was assigned.
    RemoveCrowdAgent();
    NavMeshManager* manager = GetNavMeshManager();
    if (manager != nullptr && m_ManagerIndex != -1)
        manager->UnregisterAgent(&m_ManagerIndex);
}

void NavMeshAgent::CreateCrowdAgent()
{
    // An agent already placed is left alone, so repeated calls do not add it twice.
    if (!IsGamePlaying() || IsInCrowd())
        return;
    NavMeshManager* manager = GetNavMeshManager();
    Crowd* crowd = AgentCrowd();
    if (manager == nullptr || manager->GetInternalNavMeshQuery() == nullptr || crowd == nullptr)
    {
        WarningString("Failed to create agent because there is no valid NavMesh");
        return;
    }
    const Vector3f start = GetGroundPosition();
    if (!crowd->AddAgent(m_CrowdHandle, &start.x, BuildCrowdParams()))
    {
        ReportLogMessage("Failed to create agent because it is not close enough to the NavMesh", 0, __FILE__,
                         __LINE__, kLogModeWarning, GetInstanceID());
        return;
    }
    const CrowdAgent* agent = crowd->GetAgent(m_CrowdHandle);
    // The agent starts with its own place as destination, so a first target on the same polygon
    // can be handled as an adjustment.
    m_DestinationPolygon = agent->corridor.GetFirstPoly();
    m_Destination = m_RequestedDestination = ToVector(agent->npos);
    m_Heading = kAgentInfinity;
    // Each new crowd agent gets the current layer costs, or 1 for every layer when there are no
    // layer settings.
    float costs[NavMeshLayers::kLayerCount];
    const NavMeshLayers* layers = GetNavMeshLayers();
    for (int i = 0; i < NavMeshLayers::kLayerCount; ++i)
        costs[i] = layers != nullptr ? layers->GetLayerCost(i) : 1.0f;
    crowd->SetAgentAreaCosts(m_CrowdHandle, costs, NavMeshLayers::kLayerCount);
}

void NavMeshAgent::RemoveCrowdAgent()
{
    if (IsInCrowd())
    {
        if (Crowd* crowd = AgentCrowd())
            crowd->RemoveAgent(m_CrowdHandle);
        // The handle is dropped even if the crowd is already gone, so it cannot be used against a
        // later one.
        m_CrowdHandle = -1;
    }
    m_DestinationPolygon = kNoDestinationPolygon;
}

bool NavMeshAgent::SetDestination(const Vector3f& target)
{
    Crowd* crowd = AgentCrowd();
    if (!IsInCrowd() || crowd == nullptr)
    {
        ErrorStringObject(
            "\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.",
            GetInstanceID());
        return false;
    }
    // The wish is stored before the lookup, so a target that cannot be reached now can be tried
    // again by automatic repathing.
    m_RequestedDestination = target;
    m_StateFlags |= kDestinationRequested;
    dtRef polygon = 0;
    float nearest[3] = {0, 0, 0};
    crowd->GetNavMeshQuery()->findNearestPoly(&target.x, crowd->GetQueryExtents(),
                                              crowd->GetAgentFilter(m_CrowdHandle), &polygon, nearest);
    if (polygon == 0)
        return false;
    // A new path is requested when the target polygon changed, none is set or the corridor is
    // stale. Otherwise the target only moved within its polygon, and adjusting it keeps the
    // current path.
    if (m_DestinationPolygon == kNoDestinationPolygon || m_DestinationPolygon != polygon ||
        crowd->GetAgent(m_CrowdHandle)->corridor.IsStale())
    {
        if (!crowd->RequestTarget(m_CrowdHandle, polygon, nearest))
            return false;
        m_DestinationPolygon = polygon;
    }
    else if (!crowd->AdjustTarget(m_CrowdHandle, polygon, nearest))
        return false;
    m_Destination = ToVector(nearest);
    // A new destination lifts an earlier stop. SetUpdatePosition(true) also brings the crowd agent
    // to the transform if position updates were off.
    if ((m_StateFlags & kStopRequested) != 0)
    {
        m_StateFlags &= (uint8_t)~kStopRequested;
        SetUpdatePosition(true);
    }
    return true;
}

float NavMeshAgent::GetRemainingDistance()
{
    Crowd* crowd = AgentCrowd();
    if (!IsInCrowd() || crowd == nullptr)
    {
        ErrorStringObject("\"GetRemainingDistance\" can only be called on an active agent that has been "
                          "placed on a NavMesh.",
                          GetInstanceID());
        // Infinity keeps callers that compare against a stopping distance from taking the agent as
        // arrived.
        return kAgentInfinity;
    }
    return crowd->GetRemainingDistance(m_CrowdHandle);
}

void NavMeshAgent::UpdateState()
{
    Crowd* crowd = AgentCrowd();
    if (!IsInCrowd() || crowd == nullptr)
        return;
    const float remaining = GetRemainingDistance();
    const CrowdAgent* agent = crowd->GetAgent(m_CrowdHandle);
    // Walking counts only while corners lie ahead; being on or waiting at an off-mesh link counts
    // as well.
    const bool travelling = agent->state == kCrowdAgentOnOffMeshLink ||
                            agent->state == kCrowdAgentWaitingAtOffMeshLink ||
                            (agent->state == kCrowdAgentWalking && agent->cornerCount > 0);
    const bool hasDestination = m_DestinationPolygon != kNoDestinationPolygon && m_DestinationPolygon != 0;
    // The comparison is strict, so a stopping distance of 0 never stops the agent here. With 2, a
    // remaining distance of 1.5 does.
    if (remaining < m_StoppingDistance && hasDestination && travelling)
        m_StateFlags |= kStoppedInRange;
    else
        m_StateFlags &= (uint8_t)~kStoppedInRange;
    if ((m_StateFlags & kStopRequested) == 0)
        m_StateFlags &= (uint8_t)~kStopFreezesRotation;
    // Either reason alone holds the agent, and it resumes only when both are clear. This is
    // evaluated on every call, so leaving the range lets it move again.
    if ((m_StateFlags & (kStoppedInRange | kStopRequested)) != 0)
        crowd->StopAgent(m_CrowdHandle);
    else
        crowd->ResumeAgent(m_CrowdHandle);

    if (!m_AutoRepath || (m_StateFlags & kDestinationRequested) == 0)
        return;
    const PathCorridor& corridor = agent->corridor;
    // An invalid corridor is replanned at once. A partial one waits until the mesh has changed and
    // the agent is within its radius of the path's end; an agent on a link is left to finish
    // crossing.
    const bool replan =
        !corridor.IsValid() || (agent->state != kCrowdAgentOnOffMeshLink && corridor.IsPartial() &&
                                corridor.IsStale() && remaining <= agent->params.radius);
    if (replan)
    {
        // Without this mark, the same polygon could lead SetDestination to adjust the old corridor
        // instead of planning afresh.
        m_DestinationPolygon = kNoDestinationPolygon;
        SetDestination(m_RequestedDestination);
    }
}

void NavMeshAgent::MoveTransformToAgent()
{
    Transform* transform = GetTransform();
    Crowd* crowd = AgentCrowd();
    if (transform == nullptr || crowd == nullptr || !IsInCrowd())
        return;
    const Vector3f target = ToVector(crowd->GetAgent(m_CrowdHandle)->npos);
    // No message is sent here; UpdateTransform sends one for position and rotation together.
    transform->SetPositionSilently(
        transform->ComputePositionForLocalPoint(Vector3f(0, -m_BaseOffset, 0), target));
}

void NavMeshAgent::Turn(float deltaTime)
{
    Transform* transform = GetTransform();
    Crowd* crowd = AgentCrowd();
    if (transform == nullptr || crowd == nullptr)
        return;
    if (std::isinf(m_Heading))
    {
        Vector3f euler;
        QuaternionToEuler(euler, transform->GetRotation());
        m_Heading = euler.y;
    }
    const float* v = crowd->GetAgent(m_CrowdHandle)->vel;
    // Below about 0.03 units per second the direction is mostly noise, so the heading is held.
    if (v[0] * v[0] + v[2] * v[2] > 0.001f)
    {
        // With x first, heading 0 faces +z and a quarter turn faces +x.
        const float target = std::atan2(v[0], v[2]);
        float delta = target - m_Heading;
        // Wraps the difference so the agent turns the short way: from heading 3.0 to -3.0 the raw
        // -6.0 becomes about 0.283.
        delta -= std::floor(delta / (2.0f * kAgentPi)) * 2.0f * kAgentPi;
        if (delta > kAgentPi)
            delta -= 2.0f * kAgentPi;
        const float speed = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        // The angular speed caps the turn, and the second term eases it out near the target. At
        // 120 degrees per second a 0.02 s step allows about 0.042 radians; with 0.01 radians left
        // at speed 3 the rate falls to 0.04 radians per second.
        const float step =
            deltaTime * std::fmin(m_AngularSpeed * kAgentPi / 180.0f, std::fabs(delta) * (speed + 1.0f));
        // Limiting the step to the remaining angle prevents overshoot when deltaTime is long.
        m_Heading += (delta < 0.0f ? -1.0f : 1.0f) * std::fmin(step, std::fabs(delta));
    }
    const float half = m_Heading * 0.5f;
    // Only yaw is written, so any pitch or roll on the transform is replaced.
    transform->SetRotationSilently(Quaternionf(0.0f, std::sin(half), 0.0f, std::cos(half)));
}

void NavMeshAgent::UpdateTransform(float deltaTime)
{
    if (!IsInCrowd())
        return;
    int changed = 0;
    if ((m_StateFlags & kUpdatePosition) != 0)
    {
        MoveTransformToAgent();
        changed |= kPositionChanged;
    }
    if ((m_StateFlags & kUpdateRotation) != 0 && (m_StateFlags & kStopFreezesRotation) == 0)
    {
        Turn(deltaTime);
        changed |= kRotationChanged;
    }
    Transform* transform = GetTransform();
    if (changed == 0 || transform == nullptr)
        return;
    // The agent does not react to its own write.
    MessageDispatchTable* table = GetMessageDispatchTable();
    // If the handler ran for this write, it would warp the crowd agent and drop the heading. The
    // bit belongs to the whole class, so it is put back straight after the notification, and only
    // if it was set before.
    const bool masked = table != nullptr && table->HasMessageCallback(kClassID, kOnTransformChanged);
    if (masked)
        table->SetMessageCallbackBit(kClassID, kOnTransformChanged, false);
    transform->NotifyTransformChanged(changed);
    if (masked)
        table->SetMessageCallbackBit(kClassID, kOnTransformChanged, true);
}

void NavMeshAgent::WarpToTransform()
{
    Crowd* crowd = AgentCrowd();
    if (crowd == nullptr || !IsInCrowd())
        return;
    const Vector3f position = GetGroundPosition();
    // Here the transform leads and the crowd follows, the reverse of MoveTransformToAgent.
    crowd->SetAgentPosition(m_CrowdHandle, &position.x);
}

void NavMeshAgent::OnHandleTransformChanged(Object* receiver, int, MessageData& data)
{
    NavMeshAgent& self = *static_cast<NavMeshAgent*>(receiver);
    if (!self.IsInCrowd())
        return;
    const int flags = data.GetInt();
    if ((flags & 1) != 0)
        self.WarpToTransform();
    // Someone else turned the object, so Turn must start from the transform's new rotation.
    if ((flags & 2) != 0)
        self.m_Heading = kAgentInfinity;
    // Radius and height in the crowd depend on the transform's scale, so they are worked out
    // again.
    if ((flags & 8) != 0)
        self.UpdateCrowdParams();
}

void NavMeshAgent::SetUpdatePosition(bool update)
{
    // Setting the same value again must not warp the agent.
    if (GetUpdatePosition() == update)
        return;
    m_StateFlags =
        update ? (uint8_t)(m_StateFlags | kUpdatePosition) : (uint8_t)(m_StateFlags & ~kUpdatePosition);
    // While updates were off the two positions could drift apart; the transform's wins, so the
    // object does not jump.
    if (update && IsInCrowd())
        WarpToTransform();
}

void NavMeshAgent::SetBaseOffset(float offset)
{
    m_BaseOffset = offset;
    // The agent keeps its place on the mesh and the transform moves: on an unscaled, upright
    // object, an offset going from 0 to 1 raises it by 1.
    if (IsInCrowd() && GetUpdatePosition())
        MoveTransformToAgent();
}

void NavMeshAgent::ReplaceAfterMeshChange()
{
    if (!IsInCrowd())
    {
        CreateCrowdAgent();
        return;
    }
    // Polygon references from before the change no longer count as a match.
    m_DestinationPolygon = kNoDestinationPolygon;
    Crowd* crowd = AgentCrowd();
    if (crowd == nullptr || !crowd->ReanchorAgent(m_CrowdHandle))
    {
        // An agent that cannot be anchored leaves the crowd; a later call then tries to create it
        // anew.
        RemoveCrowdAgent();
        return;
    }
    if (m_AutoRepath && (m_StateFlags & kDestinationRequested) != 0)
    {
        // SetDestination lifts a stop and turns position updates on, so both are restored from
        // this copy: a stopped agent gets a new path but stays stopped.
        const uint8_t remembered = m_StateFlags;
        SetDestination(m_RequestedDestination);
        m_StateFlags = (uint8_t)((m_StateFlags & ~kStopRequested) | (remembered & kStopRequested));
        SetUpdatePosition((remembered & kUpdatePosition) != 0);
    }
}

dtRef NavMeshAgent::GetCurrentOffMeshConnection() const
{
    Crowd* crowd = AgentCrowd();
    if (!IsInCrowd() || crowd == nullptr)
        return 0;
    return crowd->GetOffMeshAnimation(m_CrowdHandle)->linkRef;
}

void NavMeshAgent::SetCurrentOffMeshConnection(dtRef ref)
{
    if (Crowd* crowd = AgentCrowd(); crowd != nullptr && IsInCrowd())
        crowd->SetOffMeshLinkRef(m_CrowdHandle, ref);
}
