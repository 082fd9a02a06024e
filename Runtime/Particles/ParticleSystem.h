#pragma once

// The component of one particle effect: its settings, its sixteen modules (in their fixed order,
// which is also the stream's), its live particles and its run-time state. It decides when the
// effect plays, stops and restarts; the per-frame simulation is ParticleSystemUpdate.cpp, the
// drawing ParticleSystemRenderer. Adding a system to a game object adds a renderer beside it.
//
// Threads: the main thread, except the update job of the system between BeginUpdateAll and
// SyncJobs. Every main-thread entry that reads or writes a system while jobs may run (scripts,
// rendering, deactivation) calls SyncJobs first.

#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Particles/Modules/EmissionModule.h"
#include "Runtime/Particles/Modules/InitialModule.h"
#include "Runtime/Particles/Modules/ShapeModule.h"
#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "Runtime/Particles/SubEmitters.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstddef>
#include <memory>
#include <vector>

class ClampVelocityModule;
class CollisionModule;
class ColorBySpeedModule;
class ColorModule;
class ExternalForcesModule;
class ForceModule;
class JobScheduler;
struct MessageData;
class ParticleSystemRenderer;
class RotationBySpeedModule;
class RotationModule;
class SizeBySpeedModule;
class SizeModule;
class SubModule;
class Transform;
class UVModule;
class VelocityModule;
struct ParticleRenderValues;

// What one frame's update needs from the engine.
struct ParticleUpdateFrame
{
    // The frame's delta time; below 0.0001 nothing happens.
    float deltaTime = 0.0f;
    // World-collision ray tests allowed this frame for all systems (the quality level's budget).
    int raycastBudget = 0;
    // Null: the jobs run on the calling thread.
    JobScheduler* scheduler = nullptr;
};

class ParticleSystem : public Component
{
    VORNA_DECLARE_OBJECT_CLASS(ParticleSystem, Component, 198)
  public:
    ParticleSystem(MemoryLabel label, ObjectCreationMode mode);
    // The mesh messages of the shape module's mesh; the collision plane caches are forgotten
    // when a level has loaded.
    static void InitializeClass();
    static void CleanupClass();

    void FinishLoading(int mode) override;
    // Adds the renderer beside the system.
    void ResetAfterAdd() override;
    void Deactivate(DeactivateOperation operation) override;

    VORNA_DECLARE_SERIALIZE(ParticleSystem)
    // The component's fields, the settings inline, then each module as a child node named after
    // its class, its consistency step right after it (ParticleSystem.cpp).
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // Ignored on a missing or inactive game object. A stopped system starts over (loop time 0,
    // bursts again); so does a playing one, as the stopped flag outlives a restart.
    void Play(bool autoPrewarm = true);
    // No new particles; the live ones run out, and the system stops playing when the last dies.
    void Stop();
    // Drops every particle; a system that stopped emitting stops playing.
    void Clear(bool refreshBounds = true);
    bool IsPlaying() const { return m_State.playing; }
    // Fast-forward by t seconds in fixed steps, from the beginning when restart is set (then only
    // the history that can still be seen is simulated); the system is left paused.
    void Simulate(float t, bool restart);
    // Shortens t to what can still matter and puts the loop time and emission where they would
    // be; false when the system would be over or t is too large for float steps.
    bool PrepareFastForward(float& outTimeToSimulate, float t);
    // The longest start lifetime down the sub-emitter chains, acc added; each system once.
    float GetLongestSubEmitterChainLifetime(float acc) const;
    void SetEmissionEnabled(bool enabled);
    // count particles at once, born at the current loop time as a burst is (nothing for 0 or
    // less; at most the Initial module's maxNumParticles in all). A system that is not playing
    // plays them out without emitting more.
    void Emit(int count);
    // Adds a renderer when the game object has none; a new one gets one empty material slot.
    void EnsureRenderer();

    // Out of sight (the renderer became invisible in the scene), a system simulated in closed
    // form drops its particles and stops updating; back in sight it fast-forwards over the time
    // it was away and plays on. Other systems are never culled.
    void TryCull();
    void Uncull();
    bool IsCulled() const { return m_State.culled; }

    // The settings and modules allow a closed-form simulation.
    bool CheckProceduralSupport() const;
    // That, unless blocked at run time or drawn stretched.
    bool IsProcedural() const;
    // (1, 1), or the texture-sheet module's tiles when it is enabled.
    void GetSheetTiles(int& outTilesX, int& outTilesY) const;
    ParticleSystemRenderer* GetRenderer() const;

    // ---- The frame update (ParticleSystemUpdate.cpp) ----

    // Prepares every listed system on this thread and starts one job per system: those that
    // collide with the world finish before it returns, the others run until SyncJobs.
    static void BeginUpdateAll(const ParticleUpdateFrame& frame);
    // SyncJobs, the "OnParticleCollision" messages of the update's world collisions (to the
    // system's game object and to the one hit, once per body), then systems that stopped and ran
    // out of particles leave the list.
    static void EndUpdateAll();
    // Waits for the jobs in flight and finishes their systems; nothing when none are.
    static void SyncJobs();
    // Prepare, simulate and finish on this thread (sub-emitter births at once); fixedStep steps
    // by the fixed timestep fixedDeltaTime.
    void UpdateImmediate(float dt, bool fixedStep, float fixedDeltaTime, int raycastBudget,
                         bool procedural = false);
    // The systems in the update list, in list order.
    static size_t GetActiveCount();
    static ParticleSystem* GetActive(size_t index);
    // Index in the update list, -1 when not listed.
    int GetUpdateListIndex() const { return m_UpdateListIndex; }
    // Colours and sizes of particles first .. end-1 for the renderer, with the render modules
    // applied (and the sheet frames when values has an array for them).
    void EvaluateRenderModules(const ParticleArrays& particles, ParticleRenderValues& values, size_t first,
                               size_t end) const;
    // Keeps axis-of-rotation arrays (both storages), as mesh particles need them.
    void EnsureAxisOfRotationArrays();
    void EnsureRotationalSpeedArrays();
    // The step length: the fixed timestep, dt when at most 0.03, else dt split into equal steps
    // of at most 0.03.
    static float GetStepDeltaTime(bool fixedStep, float fixedDeltaTime, float dt);
    // The raycast budget shared among the listed systems (see ParticleSystemUpdate.cpp).
    static void DistributeRaycastBudget(int totalBudget);
    int GetRaycastBudget() const { return m_RaycastBudget; }

    // The sub-emitter tables and the queued events of the current update.
    const std::vector<SubEmitterEntry>& GetSubEmitterTable(int kind) const
    {
        return m_SubEmitterTables[kind];
    }
    size_t GetSubEmitterEventCount() const { return m_SubEmitterEvents.size(); }
    const dynamic_array<ProceduralEmissionRecord>& GetProceduralRecords() const
    {
        return m_ProceduralRecords;
    }

    ParticleArrays& GetParticles() { return m_Particles; }
    const ParticleArrays& GetParticles() const { return m_Particles; }
    ParticleArrays& GetStagingParticles() { return m_StagingParticles; }
    size_t GetParticleCount() const { return m_Particles.GetParticleCount(); }
    ParticleSystemSerializedState& GetSettings() { return m_Settings; }
    const ParticleSystemSerializedState& GetSettings() const { return m_Settings; }
    ParticleSystemRuntimeState& GetState() { return m_State; }
    const ParticleSystemRuntimeState& GetState() const { return m_State; }

    InitialModule& GetInitialModule() { return m_InitialModule; }
    const InitialModule& GetInitialModule() const { return m_InitialModule; }
    ShapeModule& GetShapeModule() { return m_ShapeModule; }
    EmissionModule& GetEmissionModule() { return m_EmissionModule; }
    const EmissionModule& GetEmissionModule() const { return m_EmissionModule; }
    SizeModule& GetSizeModule() { return *m_SizeModule; }
    RotationModule& GetRotationModule() { return *m_RotationModule; }
    ColorModule& GetColorModule() { return *m_ColorModule; }
    UVModule& GetUVModule() { return *m_UVModule; }
    const UVModule& GetUVModule() const { return *m_UVModule; }
    VelocityModule& GetVelocityModule() { return *m_VelocityModule; }
    ForceModule& GetForceModule() { return *m_ForceModule; }
    ExternalForcesModule& GetExternalForcesModule() { return *m_ExternalForcesModule; }
    ClampVelocityModule& GetClampVelocityModule() { return *m_ClampVelocityModule; }
    SizeBySpeedModule& GetSizeBySpeedModule() { return *m_SizeBySpeedModule; }
    RotationBySpeedModule& GetRotationBySpeedModule() { return *m_RotationBySpeedModule; }
    ColorBySpeedModule& GetColorBySpeedModule() { return *m_ColorBySpeedModule; }
    CollisionModule& GetCollisionModule() { return *m_CollisionModule; }
    SubModule& GetSubModule() { return *m_SubModule; }

  protected:
    ~ParticleSystem() override;

  private:
    friend class ParticleSystemUpdates;

    void AddToUpdateList();
    void RemoveFromUpdateList();
    // The world-collision decision DistributeRaycastBudget is about to make.
    bool CollidesWithWorldThisFrame() const;
    // Marks the listed systems that collide with the world this frame as to be prepared and
    // started first; false (and the marks meaningless) when one of them cannot be.
    static bool MarkSystemsToPrepareFirst();
    void Cull();
    void OnSettingsTransferred();
    static void OnMeshChangedMessage(Object* receiver, int messageID, MessageData& data);
    static void OnMeshDeletedMessage(Object* receiver, int messageID, MessageData& data);

    ParticleArrays m_Particles;
    ParticleArrays m_StagingParticles;
    ParticleSystemSerializedState m_Settings;
    ParticleSystemRuntimeState m_State;
    InitialModule m_InitialModule;
    ShapeModule m_ShapeModule;
    EmissionModule m_EmissionModule;
    std::unique_ptr<SizeModule> m_SizeModule;
    std::unique_ptr<RotationModule> m_RotationModule;
    std::unique_ptr<ColorModule> m_ColorModule;
    std::unique_ptr<UVModule> m_UVModule;
    std::unique_ptr<VelocityModule> m_VelocityModule;
    std::unique_ptr<ForceModule> m_ForceModule;
    std::unique_ptr<ExternalForcesModule> m_ExternalForcesModule;
    std::unique_ptr<ClampVelocityModule> m_ClampVelocityModule;
    std::unique_ptr<SizeBySpeedModule> m_SizeBySpeedModule;
    std::unique_ptr<RotationBySpeedModule> m_RotationBySpeedModule;
    std::unique_ptr<ColorBySpeedModule> m_ColorBySpeedModule;
    std::unique_ptr<CollisionModule> m_CollisionModule;
    std::unique_ptr<SubModule> m_SubModule;

    dynamic_array<ProceduralEmissionRecord> m_ProceduralRecords{MemoryLabel::DynamicArray};
    std::vector<SubEmitterEntry> m_SubEmitterTables[kSubEmitterKindCount];
    // The tables' entries between updates, reused by the next.
    std::vector<SubEmitterEntry> m_SpareSubEmitterEntries[kSubEmitterKindCount];
    dynamic_array<SubEmitterEvent> m_SubEmitterEvents{MemoryLabel::DynamicArray};
    // The events being applied when the update finishes.
    dynamic_array<SubEmitterEvent> m_AppliedSubEmitterEvents{MemoryLabel::DynamicArray};
    size_t m_SubEmitterEventCapacity = 0;

    // Handed to the update job.
    float m_JobDeltaTime = 1.0f;
    // The collision module's quality last seen, and the world-collision cadence it sets.
    int m_CollisionQualitySeen = 0;
    int m_CollisionFrameSkip = 0;
    int m_CollisionSkipCountdown = 0;
    int m_RaycastBudget = 0;
    int m_UpdateListIndex = -1;
};
VORNA_DECLARE_CLASS_REGISTRAR(ParticleSystem)
