#pragma once

// The global manager of the 3D physics world (manager-table slot 9): the project's physics
// settings (gravity, default material, SDK thresholds, solver iterations, the layer collision
// matrix) and the world's steps. The kit's SDK, its main scene and the inactive scene (where
// bodies of inactive game objects keep their actors) are process-wide: they exist from class
// initialisation to class clean-up.

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>

class PkControllerManager;
class PhysicsReports;
class Rigidbody;
class SkinnedMeshRenderer;
class PkScene;
class PkSdk;

class PhysicsManager : public GlobalGameManager
{
    VORNA_DECLARE_OBJECT_CLASS(PhysicsManager, GlobalGameManager, 55)
  public:
    static constexpr int kLayerCount = 32;
    static constexpr int kMinSolverIterations = 1;
    static constexpr int kMaxSolverIterations = 100;

    PhysicsManager(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void FinishLoading(int mode) override;

    const Vector3f& GetGravity() const { return m_Gravity; }
    void SetGravity(const Vector3f& gravity);
    int GetSolverIterationCount() const { return m_SolverIterationCount; }
    void SetSolverIterationCount(int count);
    bool GetRaycastsHitTriggers() const { return m_RaycastsHitTriggers; }

    // Layers a and b (0..31) collide unless ignored; the matrix stays symmetric.
    bool GetIgnoreLayerCollision(int a, int b) const;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    // The layers layer collides with (bit j: layer j).
    uint32_t GetLayerCollisionMask(int layer) const;
    // Writes the matrix's upper triangle into the scene's group flags.
    void ApplyLayerMatrix();

    PhysicMaterial* GetDefaultMaterialObject() const { return m_DefaultMaterialObject; }
    void SetDefaultMaterial(PhysicMaterial* material);
    // Scene material 0 becomes the default material, or the built-in surface without one.
    void ApplyDefaultMaterial();

    // One fixed step of the main scene (the time manager's fixed timestep).
    void FixedUpdate();
    // Once a frame, late: the skinned-cloth scenes step as jobs, then the main thread waits.
    void UpdateClothScenes();
    void FinishClothScenes();
    // While the game is paused: contacts and triggers are still found.
    void SimulateZeroStep();
    // After unused assets were unloaded: a main scene left with nothing in it is made afresh,
    // physic materials keeping their settings with new indices.
    void RebuildSceneIfEmpty();

    // Rigid bodies moved every fixed step, parents before children: the list index the body
    // went into (depths of 63 and more share the last list).
    int AddToDepthList(int depth, Rigidbody* body);
    void RemoveFromDepthList(int list, Rigidbody* body);
    void AddInterpolated(Rigidbody* body);
    void RemoveInterpolated(Rigidbody* body);
    // The contact and trigger reports of the main scene, and their delivery as messages.
    void InstallReports();
    void RemoveReports();
    void ProcessRecordedReports();
    // Off while the manager writes poses into transforms itself.
    bool GetTransformMessagesEnabled() const { return m_TransformMessagesEnabled; }
    // Between fixed steps: interpolated and extrapolated bodies' transforms.
    void Interpolate();
    // Before the first fixed step of a frame: the true poses again, silently.
    void ResetInterpolatedTransforms();
    // After a level load: no body interpolates from a pose of before it.
    void ResetInterpolations();

    static void InitializeClass();
    static void CleanupClass();

    VORNA_DECLARE_SERIALIZE(PhysicsManager)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~PhysicsManager() override;

  private:
    struct SdkSettings
    {
        float bounceThreshold = 2.0f;
        float sleepVelocity = 0.15f;
        float sleepAngularVelocity = 0.14f;
        float maxAngularVelocity = 7.0f;
        float minPenetrationForPenalty = 0.01f;
    };
    // The SDK's values (the last applied ones without an SDK).
    SdkSettings ReadSdkSettings() const;
    void ApplySdkSettings(const SdkSettings& settings);
    void AfterReadingMatrix();
    // The gate around the manager's own pose writes: the colliders' (and with bodiesToo the
    // bodies') handling of transform changes in the dispatch table, and the flag bodies read.
    void SetTransformMessagesEnabled(bool enabled, bool bodiesToo);

    Vector3f m_Gravity{0.0f, -9.81f, 0.0f};
    bool m_RaycastsHitTriggers = true;
    PPtr<PhysicMaterial> m_DefaultMaterial;
    PhysicMaterial* m_DefaultMaterialObject = nullptr;
    int32_t m_SolverIterationCount = 6;
    SdkSettings m_SdkSettings;
    dynamic_array<uint32_t> m_LayerCollisionMatrix;
    static constexpr int kDepthListCount = 64;
    dynamic_array<Rigidbody*> m_DepthLists[kDepthListCount];
    dynamic_array<Rigidbody*> m_InterpolatedBodies{MemoryLabel::Physics};
    // The skinned renderers that fed their cloth this frame.
    dynamic_array<SkinnedMeshRenderer*> m_ClothSkins{MemoryLabel::Physics};
    bool m_TransformMessagesEnabled = true;
    LabelledPtr<PhysicsReports, MemoryLabel::Physics> m_Reports;
};
VORNA_DECLARE_CLASS_REGISTRAR(PhysicsManager)

// The manager in slot 9, or null.
PhysicsManager* GetPhysicsManager();
// The process-wide kit objects; null when the kit failed to start (or before start-up).
PkSdk* GetPhysicsSDK();
PkScene* GetPhysicsScene();
PkScene* GetInactivePhysicsScene();
PkControllerManager* GetControllerManager();

template <class TransferFunction> void PhysicsManager::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Gravity, "m_Gravity", 0x800 | 0x200000);
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial", 0x800);
    SdkSettings settings = ReadSdkSettings();
    transfer.Transfer(settings.bounceThreshold, "m_BounceThreshold");
    transfer.Transfer(settings.sleepVelocity, "m_SleepVelocity");
    transfer.Transfer(settings.sleepAngularVelocity, "m_SleepAngularVelocity");
    transfer.Transfer(settings.maxAngularVelocity, "m_MaxAngularVelocity");
    transfer.Transfer(settings.minPenetrationForPenalty, "m_MinPenetrationForPenalty");
    transfer.Transfer(m_SolverIterationCount, "m_SolverIterationCount");
    transfer.Transfer(m_RaycastsHitTriggers, "m_RaycastsHitTriggers");
    transfer.Align();
    transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix", 1);
    if (transfer.IsReading())
    {
        ApplySdkSettings(settings);
        AfterReadingMatrix();
    }
}
