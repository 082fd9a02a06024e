#pragma once

// The project's 2D physics configuration (manager-table slot 16): gravity, the default material,
// solver iterations, the solver's tuning values, two behaviour switches and the layer collision
// matrix. Its class callbacks create and destroy the 2D world (Physics2DWorld.h).

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>

class Physics2DSettings : public GlobalGameManager
{
    VORNA_DECLARE_OBJECT_CLASS(Physics2DSettings, GlobalGameManager, 19)
  public:
    static constexpr int kLayerCount = 32;
    // Far above what a scene needs; a larger count would keep one step from ending.
    static constexpr int kMaxSolverIterations2D = 100;

    // The solver's tuning values, as the settings hold them (angles in degrees).
    struct Tuning
    {
        float velocityThreshold = 1.0f;
        float maxLinearCorrection = 0.2f;
        float maxAngularCorrection = 8.0f;
        float maxTranslationSpeed = 100.0f;
        float maxRotationSpeed = 360.0f;
        float baumgarteScale = 0.2f;
        float baumgarteTimeOfImpactScale = 0.75f;
        float timeToSleep = 0.5f;
        float linearSleepTolerance = 0.01f;
        float angularSleepTolerance = 2.0f;
    };

    Physics2DSettings(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void FinishLoading(int mode) override;

    const Vector2f& GetGravity() const { return m_Gravity; }
    void SetGravity(const Vector2f& gravity);
    int GetVelocityIterations() const { return m_VelocityIterations; }
    int GetPositionIterations() const { return m_PositionIterations; }
    bool GetRaycastsHitTriggers() const { return m_RaycastsHitTriggers; }
    void SetRaycastsHitTriggers(bool hit) { m_RaycastsHitTriggers = hit; }
    bool GetDeleteStopsCallbacks() const { return m_DeleteStopsCallbacks; }
    void SetDeleteStopsCallbacks(bool stops) { m_DeleteStopsCallbacks = stops; }
    PhysicsMaterial2D* GetDefaultMaterial() const { return m_DefaultMaterial.Dereference(); }
    void SetDefaultMaterial(PhysicsMaterial2D* material) { m_DefaultMaterial = material; }
    const Tuning& GetTuning() const { return m_Tuning; }
    void SetTuning(const Tuning& tuning);

    // Layers a and b (0..31) are kept apart; out-of-range layers are logged and collide.
    bool GetIgnoreLayerCollision(int a, int b) const;
    void IgnoreLayerCollision(int a, int b, bool ignore);

    // The world's gravity from the settings; a non-zero gravity wakes the dynamic bodies it
    // acts on.
    void ApplyGravity();
    // What this Box2D lets us set of the tuning values (the velocity threshold, per fixture);
    // the others are fixed when the library is built, which is logged once.
    void ApplyTuning();

    VORNA_DECLARE_SERIALIZE(Physics2DSettings)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~Physics2DSettings() override;

  private:
    void AfterReadingMatrix();

    Vector2f m_Gravity{0.0f, -9.81f};
    PPtr<PhysicsMaterial2D> m_DefaultMaterial;
    int32_t m_VelocityIterations = 8;
    int32_t m_PositionIterations = 3;
    Tuning m_Tuning;
    bool m_RaycastsHitTriggers = true;
    bool m_DeleteStopsCallbacks = true;
    dynamic_array<uint32_t> m_LayerCollisionMatrix;
};
VORNA_DECLARE_CLASS_REGISTRAR(Physics2DSettings)

// The settings in slot 16, or null.
Physics2DSettings* GetPhysics2DSettings();
// The restitution threshold new fixtures take (the settings' velocity threshold).
float GetPhysics2DVelocityThreshold();

template <class TransferFunction> void Physics2DSettings::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Gravity, "m_Gravity");
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    transfer.Transfer(m_VelocityIterations, "m_VelocityIterations");
    transfer.Transfer(m_PositionIterations, "m_PositionIterations");
    transfer.Transfer(m_Tuning.velocityThreshold, "m_VelocityThreshold");
    transfer.Transfer(m_Tuning.maxLinearCorrection, "m_MaxLinearCorrection");
    transfer.Transfer(m_Tuning.maxAngularCorrection, "m_MaxAngularCorrection");
    transfer.Transfer(m_Tuning.maxTranslationSpeed, "m_MaxTranslationSpeed");
    transfer.Transfer(m_Tuning.maxRotationSpeed, "m_MaxRotationSpeed");
    transfer.Transfer(m_Tuning.baumgarteScale, "m_BaumgarteScale");
    transfer.Transfer(m_Tuning.baumgarteTimeOfImpactScale, "m_BaumgarteTimeOfImpactScale");
    transfer.Transfer(m_Tuning.timeToSleep, "m_TimeToSleep");
    transfer.Transfer(m_Tuning.linearSleepTolerance, "m_LinearSleepTolerance");
    transfer.Transfer(m_Tuning.angularSleepTolerance, "m_AngularSleepTolerance");
    transfer.Transfer(m_RaycastsHitTriggers, "m_RaycastsHitTriggers");
    transfer.Transfer(m_DeleteStopsCallbacks, "m_DeleteStopsCallbacks");
    transfer.Align();
    transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix");
    if constexpr (TransferFunction::kIsReading)
        AfterReadingMatrix();
}
