/*
 * Declares the obstacle component, whose state falls into two groups. Radius, height, move
 * threshold and carve flag are serialized; the indices, velocity, last carved pose and change bits
 * exist only at run time and are filled by registration, messages and carving.
 * HasChangedForCarving and FillCarveData work as a pair, the first measuring against what the
 * second stored.
 */
#pragma once

// A game object agents must not walk through: either a moving cylinder the crowd steers around,
// or (m_Carve) a box cut out of the navigation mesh, grown by the agent's size.

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/Behaviour.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>

struct CarveData;
struct MessageData;

class NavMeshObstacle : public Behaviour
{
    VORNA_DECLARE_OBJECT_CLASS(NavMeshObstacle, Behaviour, 208)
  public:
    // Bits gathered in m_ChangeFlags until FillCarveData clears them. The first three count only
    // when the change exceeds the move threshold; the last skips that test.
    enum ChangeFlags : uint8_t
    {
        kPositionChanged = 1,
        kRotationChanged = 2,
        kScaleChanged = 4,
        kCarveUnconditionally = 8,
    };

    NavMeshObstacle(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void ResetAfterAdd() override;
    uint32_t GetHandledMessageMask() const override { return kVelocityChangeMessageMask; }

    float GetRadius() const { return m_Radius; }
    float GetHeight() const { return m_Height; }
    // Stored at least 0.00001; a crowd obstacle takes the new size at once.
    void SetRadius(float radius);
    void SetHeight(float height);
    bool GetCarve() const { return m_Carve; }
    // Takes effect at the next enable or finished loading.
    void SetCarve(bool carve) { m_Carve = carve; }
    float GetMoveThreshold() const { return m_MoveThreshold; }
    void SetMoveThreshold(float threshold) { m_MoveThreshold = threshold < 0.0f ? 0.0f : threshold; }
    const Vector3f& GetVelocity() const { return m_Velocity; }

    // Both can be repeated: adding does nothing while a handle is held, removing does nothing
    // without one.
    void AddCrowdObstacle();
    void RemoveCrowdObstacle();
    bool HasCrowdObstacle() const { return m_CrowdHandle != -1; }
    int GetCrowdHandle() const { return m_CrowdHandle; }
    void UpdateCarveRegistration();
    bool HasChangedForCarving() const;
    void FillCarveData(CarveData& record);
    // Adds bits to those already pending; it cannot clear any.
    void SetChangeFlags(uint8_t flags) { m_ChangeFlags |= flags; }
    uint8_t GetChangeFlags() const { return m_ChangeFlags; }
    int GetCarveRecordIndex() const { return m_CarveRecordIndex; }
    void SetCarveRecordIndex(int index) { m_CarveRecordIndex = index; }
    // Gives out the address because the manager rewrites the index when a removal moves this
    // obstacle's entry.
    int* GetManagerIndexField() { return &m_ManagerIndex; }

    static void InitializeClass();
    static void OnTransformChangedMessage(Object* receiver, int messageID, MessageData& data);
    static void OnVelocityChangedMessage(Object* receiver, int messageID, MessageData& data);

    VORNA_DECLARE_SERIALIZE(NavMeshObstacle)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~NavMeshObstacle() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

  private:
    void RefreshCrowdObstacleSize();
    Vector3f ScaledCylinder() const; // radius, height, unused

    int m_ManagerIndex = -1;
    int m_CrowdHandle = -1;
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    Vector3f m_Velocity;
    float m_MoveThreshold = 0.0f;
    // The baseline taken by FillCarveData. It is meaningless before the first carve, which the
    // starting value of m_ChangeFlags covers.
    Vector3f m_LastCarvePosition;
    Quaternionf m_LastCarveRotation = Quaternionf::identity;
    Vector3f m_LastCarveScale;
    float m_CarveSizeSqr = 0.0f;
    // Starts with the unconditional bit, so the first HasChangedForCarving is true without reading
    // the baseline.
    uint8_t m_ChangeFlags = kCarveUnconditionally;
    int m_CarveRecordIndex = -1;
    bool m_Carve = false;
};
VORNA_DECLARE_CLASS_REGISTRAR(NavMeshObstacle)

template <class TransferFunction> void NavMeshObstacle::SerializeFields(TransferFunction& transfer)
{
    // Base fields come first, and the order of the calls is the order of the data. The closing
    // Align pads after the single-byte bool, so whatever follows starts on a boundary.
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_MoveThreshold, "m_MoveThreshold");
    transfer.Transfer(m_Carve, "m_Carve");
    transfer.Align();
}
