/*
 * Runs the life of a particle system: loading, playing, stopping, culling, jumping to a time and
 * emission from code. The flags in m_State decide what each call does, and Play, Clear, Cull and
 * Simulate change them together with membership of the update list. Emit, Simulate, TryCull,
 * Uncull and Deactivate wait for running jobs before they touch the particles; Clear does not wait
 * itself. A system whose settings allow a closed form is procedural: it can be emptied when culled
 * and rebuilt from elapsed time alone.
 */
#include "Runtime/Particles/ParticleSystem.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/HookList.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Particles/Internal/ParticleSystemUpdates.h"
#include "Runtime/Particles/Modules/ClampVelocityModule.h"
#include "Runtime/Particles/Modules/CollisionModule.h"
#include "Runtime/Particles/Modules/ColorBySpeedModule.h"
#include "Runtime/Particles/Modules/ColorModule.h"
#include "Runtime/Particles/Modules/ExternalForcesModule.h"
#include "Runtime/Particles/Modules/ForceModule.h"
#include "Runtime/Particles/Modules/RotationBySpeedModule.h"
#include "Runtime/Particles/Modules/RotationModule.h"
#include "Runtime/Particles/Modules/SizeBySpeedModule.h"
#include "Runtime/Particles/Modules/SizeModule.h"
#include "Runtime/Particles/Modules/SubModule.h"
#include "Runtime/Particles/Modules/UVModule.h"
#include "Runtime/Particles/Modules/VelocityModule.h"
#include "Runtime/Particles/ParticleRenderValues.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Services/TimeManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(ParticleSystem, kConcreteClass, &ParticleSystem::InitializeClass,
                                            nullptr, &ParticleSystem::CleanupClass)
VORNA_IMPLEMENT_SERIALIZE(ParticleSystem)

void ParticleSystemSerializedState::CheckConsistency()
{
    // The negated test also sends NaN to 0.1. The lower limit keeps the length from being zero,
    // which matters because PrepareFastForward uses it as a divisor in fmod.
    lengthInSec = !(lengthInSec >= 0.1f) ? 0.1f : std::min(lengthInSec, 100000.0f);
    startDelay = startDelay > 0.0f ? startDelay : 0.0f;
    speed = speed > 0.0f ? speed : 0.0f;
}

void ParticleSystemRuntimeState::AdvanceLoopTime(const ParticleSystemSerializedState& settings, float dt)
{
    loopTime += dt;
    if (settings.looping)
    {
        // With a length of 5, a loop time of 4.9 and a step of 0.2, the result is 0.1 and one more
        // loop. A single length is taken off per call, so the wrap holds for steps no longer than
        // the loop. A system that does not loop is held at its length instead.
        if (settings.lengthInSec < loopTime)
        {
            loopTime -= settings.lengthInSec;
            ++loopCount;
        }
    }
    else
        loopTime = std::min(settings.lengthInSec, loopTime);
}

// The modules allocated here are switched by their enabled flags, which lets the methods below
// dereference them without a null test.
ParticleSystem::ParticleSystem(MemoryLabel label, ObjectCreationMode mode)
    : Super(label, mode), m_SizeModule(std::make_unique<SizeModule>()),
      m_RotationModule(std::make_unique<RotationModule>()), m_ColorModule(std::make_unique<ColorModule>()),
      m_UVModule(std::make_unique<UVModule>()), m_VelocityModule(std::make_unique<VelocityModule>()),
      m_ForceModule(std::make_unique<ForceModule>()),
      m_ExternalForcesModule(std::make_unique<ExternalForcesModule>()),
      m_ClampVelocityModule(std::make_unique<ClampVelocityModule>()),
      m_SizeBySpeedModule(std::make_unique<SizeBySpeedModule>()),
      m_RotationBySpeedModule(std::make_unique<RotationBySpeedModule>()),
      m_ColorBySpeedModule(std::make_unique<ColorBySpeedModule>()),
      m_CollisionModule(std::make_unique<CollisionModule>()), m_SubModule(std::make_unique<SubModule>())
{
}

void ParticleSystem::InitializeClass()
{
    RegisterEngineMessageHandler(kClassID, kOnDidModifyMesh, &ParticleSystem::OnMeshChangedMessage,
                                 kNoParameter);
    RegisterEngineMessageHandler(kClassID, kOnDidModifyMeshDelete, &ParticleSystem::OnMeshDeletedMessage,
                                 kNoParameter);
    // A single registration for the whole class, not one per system; CleanupClass must take it out
    // again.
    GetGlobalHookTable()[kDidLoadLevelHook].Register(&CollisionModule::ForgetCachedPlanes);
}

void ParticleSystem::CleanupClass()
{
    GetGlobalHookTable()[kDidLoadLevelHook].Unregister(&CollisionModule::ForgetCachedPlanes);
}

void ParticleSystem::OnMeshChangedMessage(Object* receiver, int, MessageData&)
{
    // A job may be sampling the caches.
    SyncJobs();
    // The cast holds because the handler is registered under this class's ID.
    static_cast<ParticleSystem*>(receiver)->m_ShapeModule.RebuildMeshCache();
}

void ParticleSystem::OnMeshDeletedMessage(Object* receiver, int, MessageData&)
{
    SyncJobs();
    static_cast<ParticleSystem*>(receiver)->m_ShapeModule.ClearMesh();
}

ParticleSystem::~ParticleSystem()
{
    // A job may still be simulating this system: out of the list first (the finish skips it),
    // then wait for the jobs.
    RemoveFromUpdateList();
    SyncJobs();
}

template <class TransferFunction> void ParticleSystem::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    m_Settings.SerializeFields(transfer);
    // A remapping pass skips the clamping of the main settings, while the module checks below run
    // on each pass. Each check follows its transfer directly, so a loaded value is corrected
    // before later code reads it.
    if constexpr (!TransferFunction::kIsRemapping)
        m_Settings.CheckConsistency();
    transfer.Transfer(m_InitialModule, "InitialModule");
    m_InitialModule.CheckConsistency();
    transfer.Transfer(m_ShapeModule, "ShapeModule");
    m_ShapeModule.CheckConsistency();
    transfer.Transfer(m_EmissionModule, "EmissionModule");
    m_EmissionModule.CheckConsistency();
    transfer.Transfer(*m_SizeModule, "SizeModule");
    transfer.Transfer(*m_RotationModule, "RotationModule");
    transfer.Transfer(*m_ColorModule, "ColorModule");
    transfer.Transfer(*m_UVModule, "UVModule");
    m_UVModule->CheckConsistency();
    transfer.Transfer(*m_VelocityModule, "VelocityModule");
    transfer.Transfer(*m_ForceModule, "ForceModule");
    transfer.Transfer(*m_ExternalForcesModule, "ExternalForcesModule");
    transfer.Transfer(*m_ClampVelocityModule, "ClampVelocityModule");
    m_ClampVelocityModule->CheckConsistency();
    transfer.Transfer(*m_SizeBySpeedModule, "SizeBySpeedModule");
    m_SizeBySpeedModule->CheckConsistency();
    transfer.Transfer(*m_RotationBySpeedModule, "RotationBySpeedModule");
    m_RotationBySpeedModule->CheckConsistency();
    transfer.Transfer(*m_ColorBySpeedModule, "ColorBySpeedModule");
    m_ColorBySpeedModule->CheckConsistency();
    transfer.Transfer(*m_CollisionModule, "CollisionModule");
    m_CollisionModule->CheckConsistency();
    transfer.Transfer(*m_SubModule, "SubModule");
    // Comes after the last module because the procedural check looks at several of them; any
    // earlier and it would judge values not yet read.
    if constexpr (TransferFunction::kIsReading)
        OnSettingsTransferred();
}

void ParticleSystem::OnSettingsTransferred()
{
    // IsProcedural reads this stored answer instead of testing the modules each time, so it is
    // only as fresh as the last call here.
    m_State.proceduralSupport = CheckProceduralSupport();
    m_State.proceduralBlocked = false;
}

void ParticleSystem::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    m_InitialModule.Awake(m_Settings);
    m_ShapeModule.ResolveMesh(*this, m_Settings);
    if (mode != 0 && IsActiveInHierarchy())
    {
        if (Transform* transform = GetGameObject()->QueryTransform())
        {
            // Filled before Play, which may prewarm at once and would otherwise create particles
            // with old matrices.
            m_State.localToWorld = transform->GetRigidMatrix();
            InvertMatrix4x4Affine(m_State.localToWorld, m_State.worldToLocal);
        }
        m_State.proceduralBlocked = false;
        if (m_Settings.playOnAwake && mode != 16)
            Play(true);
    }
    // Covers a system that has particles or is marked playing without the Play above. The index is
    // negative while the system is outside the list, so one that Play has just added is not added
    // twice.
    if ((GetParticleCount() > 0 || m_State.playing) && m_UpdateListIndex < 0)
        AddToUpdateList();
}

void ParticleSystem::ResetAfterAdd()
{
    Super::ResetAfterAdd();
    EnsureRenderer();
}

void ParticleSystem::EnsureRenderer()
{
    GameObject* gameObject = GetGameObject();
    // An existing renderer is kept, so calling this again adds nothing.
    if (gameObject == nullptr ||
        gameObject->FindComponentDerivedFrom(ParticleSystemRenderer::kClassID) != nullptr)
        return;
    std::string error;
    Component* added = AddComponent(*gameObject, ParticleSystemRenderer::kClassID, nullptr, error);
    if (added == nullptr)
    {
        if (!error.empty())
            ErrorString(error);
        return;
    }
    static_cast<ParticleSystemRenderer*>(added)->SetMaterialCount(1);
}

ParticleSystemRenderer* ParticleSystem::GetRenderer() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? static_cast<ParticleSystemRenderer*>(
                                       gameObject->FindComponentDerivedFrom(ParticleSystemRenderer::kClassID))
                                 : nullptr;
}

void ParticleSystem::Play(bool autoPrewarm)
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    // A sub-emitter is just marked and registered for updates: start delay, prewarm and loop reset
    // are skipped. A second call while it plays changes nothing.
    if (m_State.isSubEmitter)
    {
        if (m_State.playing)
            return;
        m_State.playing = m_State.stopped = true;
        AddToUpdateList();
        return;
    }
    m_State.stopEmitting = false;
    m_State.playing = true;
    // Simulate ends with this flag cleared, so a Play after it continues from the simulated time;
    // after Stop or Deactivate the loop starts afresh.
    if (m_State.stopped)
    {
        if (m_Settings.prewarm)
        {
            // As if it had been running for ever: the particles still alive are there at once.
            if (autoPrewarm && m_Settings.looping)
                Simulate(0.0f, true);
        }
        else
            m_State.remainingDelay = m_Settings.startDelay;
        // Simulate leaves playing false and takes the system off the list, so the flag is set
        // again here and the list entry is restored below.
        m_State.playing = true;
        m_State.loopTime = 0.0f;
        m_State.loopCount = 0;
        m_State.proceduralBlocked = false;
        m_State.accumulatedTime = 0.0f;
        m_State.emission.Clear();
    }
    // The stopped flag stays set: a later Play restarts the loop (and its bursts) again.
    if (m_State.culled && IsProcedural())
        Cull();
    else
        AddToUpdateList();
}

namespace
{
double GetGameTime()
{
    const TimeManager* time = GetTimeManagerPtr();
    // Without a time manager both readings are 0, so Uncull sees no time gone by.
    return time != nullptr ? time->GetCurTime() : 0.0;
}
} // namespace

void ParticleSystem::TryCull()
{
    SyncJobs();
    // Limited to procedural systems, because Uncull has to rebuild the particles from time alone.
    if (!m_State.culled && IsProcedural())
        Cull();
}

void ParticleSystem::Cull()
{
    m_State.culled = true;
    // Passing false leaves the bounds at their last value although the particles are gone. If the
    // system is still emitting it also stays marked as playing, which Uncull checks.
    Clear(false);
    m_State.cullTime = GetGameTime();
    RemoveFromUpdateList();
}

void ParticleSystem::Uncull()
{
    SyncJobs();
    if (!m_State.culled)
        return;
    // Must be cleared before Simulate and Play, as Play would cull a procedural system again while
    // the flag is set.
    m_State.culled = false;
    if (m_State.stopEmitting || !m_State.playing || !IsProcedural())
        return;
    // Where the system would be had it run all along.
    const double away = GetGameTime() - m_State.cullTime;
    // Away for 3 seconds after 2 loops of 5 seconds and 1 second into the third: 3 + 10 + 1 = 14
    // seconds since the start.
    const double t =
        away + double(m_State.loopCount) * double(m_Settings.lengthInSec) + double(m_State.loopTime);
    Simulate(float(t), true);
    // A completed Simulate leaves the system paused with stopped cleared, so this resumes from the
    // rebuilt state without resetting the loop.
    Play(true);
}

// Playing and the update list are left alone, so live particles can finish. The stopped flag makes
// the next Play restart the loop.
void ParticleSystem::Stop()
{
    m_State.stopped = true;
    m_State.stopEmitting = true;
}

void ParticleSystem::Clear(bool refreshBounds)
{
    m_Particles.Resize(0);
    m_StagingParticles.Resize(0);
    m_ProceduralRecords.clear();
    // Once emission has stopped, an empty system has nothing left to do and leaves the list. While
    // it still emits, it loses its particles but keeps playing.
    if (m_State.stopEmitting)
    {
        m_State.playing = false;
        RemoveFromUpdateList();
    }
    if (refreshBounds)
    {
        ParticleSystemUpdates::UpdateBounds(*this);
        ParticleSystemUpdates::UpdateFinish(*this);
    }
}

void ParticleSystem::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    SyncJobs();
    // Set before Clear, which ends playing only when it finds stopEmitting set.
    m_State.stopped = m_State.stopEmitting = true;
    Clear(false);
    RemoveFromUpdateList();
}

void ParticleSystem::SetEmissionEnabled(bool enabled)
{
    m_EmissionModule.SetEnabled(enabled);
    // The closed form works from one unchanged emission over the whole run, which a switch halfway
    // breaks. Play lifts the block when it restarts a stopped system.
    m_State.proceduralBlocked = true;
}

void ParticleSystem::Emit(int count)
{
    SyncJobs();
    if (count <= 0 || !IsActiveInHierarchy())
        return;
    const size_t before = GetParticleCount();
    m_State.deferSubEmission = false;
    // A step of 0 prepares the state without moving time forward.
    ParticleSystemUpdates::UpdatePrepare(*this, 0.0f);
    ParticleEmissionCount burst;
    burst.count = count;
    ParticleSystemUpdates::Emit(*this, m_Particles, m_State.loopTime, 0.0f, burst, 0.0f);
    ParticleSystemUpdates::UpdateBounds(*this);
    ParticleSystemUpdates::UpdateFinish(*this);
    // Particles made by code, not by the settings: the closed form cannot rebuild them.
    m_State.proceduralBlocked = true;
    // The comparison shows whether the burst really made particles; if so, a system that was not
    // playing is resumed.
    if (GetParticleCount() > before && !m_State.playing)
        ParticleSystemUpdates::ResumeForSubEmission(*this);
    AddToUpdateList();
}

// True when the particles at a given time can be worked out from the settings alone, without
// stepping through the frames before. Each test below rules out something that depends on history.
bool ParticleSystem::CheckProceduralSupport() const
{
    // Particles that do not follow the transform depend on where it was when they were born.
    if (!m_Settings.moveWithTransform)
        return false;
    const int lifetimeMode = m_InitialModule.startLifetime.minMaxState;
    if (lifetimeMode != kMinMaxCurveScalar && lifetimeMode != kMinMaxCurveCurve)
        return false;
    if (m_EmissionModule.type != kParticleEmissionByTime)
        return false;
    // These effects build on the state left by earlier steps or on other objects.
    if (m_ExternalForcesModule->enabled || m_ClampVelocityModule->enabled ||
        m_RotationBySpeedModule->enabled || m_CollisionModule->enabled || m_SubModule->enabled)
        return false;
    // Polynomial curves can be integrated directly, while others need stepping.
    if (m_RotationModule->enabled && !m_RotationModule->curve.IsPolynomialCompatible())
        return false;
    const VelocityModule& velocity = *m_VelocityModule;
    if (velocity.enabled && !(velocity.x.IsPolynomialCompatible() && velocity.y.IsPolynomialCompatible() &&
                              velocity.z.IsPolynomialCompatible()))
        return false;
    const ForceModule& force = *m_ForceModule;
    // A force drawn anew each frame would depend on the number of frames.
    if (force.enabled && !(force.x.IsPolynomialCompatible() && force.y.IsPolynomialCompatible() &&
                           force.z.IsPolynomialCompatible() && !force.randomizePerFrame))
        return false;
    return true;
}

bool ParticleSystem::IsProcedural() const
{
    // Read from the renderer on each call, since the render mode is not part of the stored support
    // answer.
    if (const ParticleSystemRenderer* renderer = GetRenderer())
        if (renderer->GetRenderMode() == kParticleRenderStretch)
            return false;
    return m_State.proceduralSupport && !m_State.proceduralBlocked;
}

void ParticleSystem::GetSheetTiles(int& outTilesX, int& outTilesY) const
{
    outTilesX = outTilesY = 1;
    if (m_UVModule->enabled)
        m_UVModule->GetNumTiles(outTilesX, outTilesY);
}

void ParticleSystem::EnsureAxisOfRotationArrays()
{
    // Both sets get the array so that their layouts stay alike.
    m_Particles.SetUsesAxisOfRotation();
    m_StagingParticles.SetUsesAxisOfRotation();
}

void ParticleSystem::EnsureRotationalSpeedArrays()
{
    m_Particles.SetUsesRotationalSpeed();
    m_StagingParticles.SetUsesRotationalSpeed();
}

void ParticleSystem::EvaluateRenderModules(const ParticleArrays& particles, ParticleRenderValues& values,
                                           size_t first, size_t end) const
{
    // The modules work on these copies, so the stored colour and size stay untouched and their
    // effect does not build up from draw to draw. Indices are absolute: first .. end-1 is written
    // and the rest of the arrays is left alone.
    std::copy(particles.color.begin() + first, particles.color.begin() + end, values.colors + first);
    std::copy(particles.size.begin() + first, particles.size.begin() + end, values.sizes + first);
    if (m_ColorModule->enabled)
        m_ColorModule->Update(particles, values.colors, first, end);
    if (m_ColorBySpeedModule->enabled)
        m_ColorBySpeedModule->Update(particles, values.colors, first, end);
    // The size by speed step below works on the result of this one, so their order matters.
    if (m_SizeModule->enabled)
        m_SizeModule->Update(particles, values.sizes, first, end);
    if (m_SizeBySpeedModule->enabled)
        m_SizeBySpeedModule->Update(particles, values.sizes, first, end);
    if (values.sheetFrames == nullptr)
        return;
    if (m_UVModule->enabled)
        m_UVModule->Update(particles, values.sheetFrames, first, end);
    else
        std::fill(values.sheetFrames + first, values.sheetFrames + end, 0.0f);
}

namespace
{
float GetFastForwardFixedDeltaTime()
{
    const TimeManager* time = GetTimeManagerPtr();
    const float fixed = time != nullptr ? time->GetFixedDeltaTime() : 0.02f;
    // Zero, tiny or NaN steps become 0.02, as the value is a divisor and a loop step later on.
    return fixed > 0.0001f ? fixed : 0.02f;
}

float LargestStartLifetime(const InitialModule& initial)
{
    float low, high;
    initial.startLifetime.GetScalarRange(low, high);
    return high;
}

// acc is the time the chain has used so far. With acc 2, a child of lifetime 3 gives 5 and its own
// child of lifetime 1 gives 6, which is returned. No sub-emitters gives 0.
float LongestChain(const ParticleSystem& system, float acc,
                   std::unordered_set<const ParticleSystem*>& visited)
{
    const SubModule& module = const_cast<ParticleSystem&>(system).GetSubModule();
    float longest = 0.0f;
    dynamic_array<ParticleSystem*> systems(MemoryLabel::TempAlloc);
    module.GetSubEmitters(systems);
    for (ParticleSystem* sub : systems)
    {
        // Each system once: a cycle of sub-emitters ends.
        if (!visited.insert(sub).second)
            continue;
        const float v = LargestStartLifetime(sub->GetInitialModule()) + acc;
        const float r = LongestChain(*sub, v, visited);
        longest = std::max({longest, v, r});
        // The set holds just the current path, so a system shared by two branches is measured in
        // both.
        visited.erase(sub);
    }
    return longest;
}
} // namespace

float ParticleSystem::GetLongestSubEmitterChainLifetime(float acc) const
{
    // Starting with the system itself ends a chain that leads back to it.
    std::unordered_set<const ParticleSystem*> visited{this};
    return LongestChain(*this, acc, visited);
}

// Finds the last stretch of time that can still have live particles, so that Simulate steps
// through that and not all of t. It sets the loop time and the emission fraction as they stand at
// the start of that stretch. False means there is nothing to simulate or the numbers are too
// large.
bool ParticleSystem::PrepareFastForward(float& outTimeToSimulate, float t)
{
    const float fixed = GetFastForwardFixedDeltaTime();
    const float lifetime = LargestStartLifetime(m_InitialModule);
    const float length = m_Settings.lengthInSec;
    // Lifetime 2 and length 5 at t = 8: the last particle died at 7.
    if (!m_Settings.looping && lifetime + length < t)
        return false;
    float longest = lifetime;
    if (m_SubModule->enabled)
        longest = std::max(lifetime, GetLongestSubEmitterChainLifetime(lifetime));
    // The odd part of a step goes into the simulated stretch. For t = 10.01, a step of 0.02 and a
    // longest life of 3, that stretch is 3.01 and start is 7, which is loop time 2 in a loop of 5.
    const float remainder = std::fmod(t, fixed);
    outTimeToSimulate = longest + remainder;
    float start = t - longest - remainder;
    float sign = 1.0f;
    float amount;
    if (m_Settings.prewarm)
    {
        sign = start < 0.0f ? -1.0f : 1.0f;
        amount = std::fabs(start);
        // Into the loop in one step: adding the length until it is positive may never end.
        if (start < 0.0f)
        {
            // Prewarm at t = 0 with a life of 3 gives start -3; in a loop of 5 that is loop time
            // 2.
            start = std::fmod(start, length);
            if (start < 0.0f)
                start += length;
        }
    }
    else
    {
        // Without prewarm nothing exists before time 0: t = 1 with a life of 3 starts at 0 and
        // simulates 1 second.
        start = std::max(0.0f, start);
        amount = start;
        outTimeToSimulate = std::min(outTimeToSimulate, t);
    }
    m_State.loopTime = std::fmod(start, length);
    const float end = amount + start;
    // Near 1000000 a float moves in steps of 0.0625, so adding 0.02 changes nothing and the loop
    // below would never end. The negated form also catches NaN.
    if (!(fixed + start > start) || !(fixed + end > end))
    {
        ErrorStringObject(
            "Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is "
            "likely a too large value.",
            GetInstanceID());
        return false;
    }
    // Where the emission's carried fraction would be.
    // Bounded: the fraction carried depends on the last loops only.
    ParticleEmissionState emission;
    // At most about 100000 steps, or 2000 seconds at 0.02.
    const float catchUp = std::max(start, end - fixed * 100000.0f);
    for (float x = catchUp; x + 0.0001f < end; x += fixed)
        if (m_EmissionModule.enabled)
            m_EmissionModule.Emit(emission, Vector3f::zero, std::fmod(x, length),
                                  std::fmod(x + fixed, length), fixed, length);
    const float a = emission.toEmitAccumulator;
    // For a start before time 0 the fraction is mirrored: 0.3 becomes 0.7, plus the small offset.
    m_State.emission.toEmitAccumulator = (sign > 0.0f ? a : 1.0f - a) + 0.0001f;
    return true;
}

void ParticleSystem::Simulate(float t, bool restart)
{
    SyncJobs();
    const float fixed = GetFastForwardFixedDeltaTime();
    if (!std::isfinite(t) || t < 0.0f)
        t = 0.0f;
    if (restart)
    {
        m_InitialModule.Reseed(m_Settings);
        m_ShapeModule.Reseed(m_Settings);
        // Set first so that Clear ends playing and Play(false) takes its full reset of loop time,
        // delay and emission.
        m_State.stopped = m_State.stopEmitting = true;
        Clear(true);
        Play(false);
        const float delay = m_State.remainingDelay;
        if (delay > 0.0f)
        {
            // A delay of 2 with t = 5 leaves no delay and 3 seconds to simulate; with t = 1 it
            // leaves a delay of 1 and nothing to simulate.
            m_State.remainingDelay = std::max(0.0f, delay - t);
            t = t > delay ? t - delay : 0.0f;
        }
        float timeToSimulate = 0.0f;
        if (!PrepareFastForward(timeToSimulate, t))
        {
            // The system ends stopped and empty, so the next Play starts from the beginning.
            m_State.stopped = m_State.stopEmitting = true;
            Clear(true);
            return;
        }
        m_State.playing = true;
        // IsProcedural is asked after Play(false), which has lifted proceduralBlocked.
        UpdateImmediate(timeToSimulate, true, fixed, 0, IsProcedural());
    }
    else
    {
        m_State.playing = true;
        // Continues from the present particles, so the whole of t is handed over without a
        // fast-forward.
        UpdateImmediate(t, true, fixed, 0);
    }
    // Ends paused: neither playing nor stopped and off the update list, so the particles stay as
    // they are until Play resumes from this time.
    m_State.playing = false;
    m_State.stopped = false;
    RemoveFromUpdateList();
}
