/*
 * Ties one game object to two separate lists: the manager's agent array, through m_ManagerIndex,
 * and the crowd, through m_CrowdHandle. An agent can be registered with the manager and still
 * stand outside the crowd. In a frame the manager steps the crowd, then calls UpdateState on its
 * agents, and after that UpdateTransform. The settings are serialized; the destination, the state
 * flags and both indexes are not.
 */
#pragma once

// Puts a game object into the crowd: its settings become the crowd agent's parameters, it is
// placed on the mesh where the object stands, takes destinations, brakes within its stopping
// distance, plans again when its path went stale, and every frame writes the crowd agent's
// position and heading back to its transform.

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Navigation/Core/NavMeshStatus.h"
#include "Runtime/Navigation/Crowd/CrowdTypes.h"
#include "Runtime/Objects/Behaviour.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>

struct MessageData;
class Transform;

class NavMeshAgent : public Behaviour
{
    VORNA_DECLARE_OBJECT_CLASS(NavMeshAgent, Behaviour, 195)
  public:
    // The bits are combined in m_StateFlags, so a new one must be a free power of two that still
    // fits uint8_t: 64 or 128.
    enum StateFlags : uint8_t
    {
        kUpdatePosition = 1,
        kUpdateRotation = 2,
        kStoppedInRange = 4,
        kStopRequested = 8,
        kStopFreezesRotation = 16,
        kDestinationRequested = 32,
    };

    NavMeshAgent(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void ResetAfterAdd() override;

    bool SetDestination(const Vector3f& target);
    float GetRemainingDistance();
    void SetBaseOffset(float offset);
    float GetBaseOffset() const { return m_BaseOffset; }
    void SetUpdatePosition(bool update);
    bool GetUpdatePosition() const { return (m_StateFlags & kUpdatePosition) != 0; }
    const Vector3f& GetDestination() const { return m_Destination; }
    const Vector3f& GetRequestedDestination() const { return m_RequestedDestination; }
    uint8_t GetStateFlags() const { return m_StateFlags; }

    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float speed);
    float GetStoppingDistance() const { return m_StoppingDistance; }
    void SetStoppingDistance(float distance);
    float GetRadius() const { return m_Radius; }
    float GetHeight() const { return m_Height; }
    int GetAvoidancePriority() const { return m_AvoidancePriority; }
    void SetAvoidancePriority(int priority);
    uint32_t GetWalkableMask() const { return m_WalkableMask; }
    void SetWalkableMask(uint32_t mask);
    // Stores the flag and pushes nothing to the crowd.
    void SetAutoRepath(bool repath) { m_AutoRepath = repath; }

    CrowdAgentParams BuildCrowdParams() const;
    void UpdateCrowdParams();
    void CreateCrowdAgent();
    void RemoveCrowdAgent();
    // The manager calls this on its agents after a mesh is loaded and after carving has rebuilt
    // tiles, since polygon references taken earlier may no longer hold.
    void ReplaceAfterMeshChange();
    void UpdateState();
    void UpdateTransform(float deltaTime);
    // The manager reads 0 as being on no connection. It asks before carving, because a rebuilt
    // tile can make the reference stale, and passes a fresh one to SetCurrentOffMeshConnection
    // afterwards.
    dtRef GetCurrentOffMeshConnection() const;
    void SetCurrentOffMeshConnection(dtRef ref);

    bool IsInCrowd() const { return m_CrowdHandle != -1; }
    int GetCrowdHandle() const { return m_CrowdHandle; }
    float GetHeading() const { return m_Heading; }
    // Lets the manager write the new index straight into the agent when the removal of another
    // entry moves this one into the hole.
    int* GetManagerIndexField() { return &m_ManagerIndex; }

    static void InitializeClass();
    static void OnHandleTransformChanged(Object* receiver, int messageID, MessageData& data);

    VORNA_DECLARE_SERIALIZE(NavMeshAgent)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    // Protected, so outside code can neither put an agent on the stack nor delete one directly.
    ~NavMeshAgent() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

  private:
    Transform* GetTransform() const;
    // The world point of the transform's local point (0, -baseOffset, 0).
    Vector3f GetGroundPosition() const;
    void MoveTransformToAgent();
    void Turn(float deltaTime);
    void WarpToTransform();

    Vector3f m_Destination;
    Vector3f m_RequestedDestination;
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    float m_BaseOffset = 0.0f;
    float m_Speed = 3.5f;
    float m_AngularSpeed = 120.0f;
    float m_Heading;
    float m_Acceleration = 8.0f;
    float m_StoppingDistance = 0.0f;
    // -1 means not in the crowd; 0 counts as a handle, so test with IsInCrowd.
    int m_CrowdHandle = -1;
    // Position in the manager's agent array, -1 when unregistered. It can change when another
    // agent leaves.
    int m_ManagerIndex = -1;
    dtRef m_DestinationPolygon = 0xFFFFFFFFu;
    int m_ObstacleAvoidanceType = 4;
    uint32_t m_WalkableMask = 0xFFFFFFFFu;
    int m_AvoidancePriority = 50;
    bool m_AutoTraverseOffMeshLink = true;
    bool m_AutoBraking = true;
    bool m_AutoRepath = true;
    // The default is 1 | 2 = 3: position and rotation are both updated.
    uint8_t m_StateFlags = kUpdatePosition | kUpdateRotation;
};
VORNA_DECLARE_CLASS_REGISTRAR(NavMeshAgent)

template <class TransferFunction> void NavMeshAgent::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Speed, "m_Speed");
    transfer.Transfer(m_Acceleration, "m_Acceleration");
    // The stored name lacks the m_ prefix of its neighbours. Renaming it would break the match
    // with data already saved under it.
    transfer.Transfer(m_AvoidancePriority, "avoidancePriority");
    transfer.Transfer(m_AngularSpeed, "m_AngularSpeed");
    transfer.Transfer(m_StoppingDistance, "m_StoppingDistance");
    transfer.Transfer(m_AutoTraverseOffMeshLink, "m_AutoTraverseOffMeshLink");
    transfer.Transfer(m_AutoBraking, "m_AutoBraking");
    transfer.Transfer(m_AutoRepath, "m_AutoRepath");
    // The three bools above do not fill a whole word, so the stream is padded before the next
    // float.
    transfer.Align();
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_BaseOffset, "m_BaseOffset");
    transfer.Transfer(m_WalkableMask, "m_WalkableMask");
    transfer.Transfer(m_ObstacleAvoidanceType, "m_ObstacleAvoidanceType");
}
