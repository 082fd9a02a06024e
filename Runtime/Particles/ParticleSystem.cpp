#include "Runtime/Particles/ParticleSystem.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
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

#include <algorithm>
#include <cstring>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(ParticleSystem, kConcreteClass, &ParticleSystem::InitializeClass,
                                            nullptr, nullptr)
VORNA_IMPLEMENT_SERIALIZE(ParticleSystem)

void ParticleSystemSerializedState::CheckConsistency()
{
    lengthInSec = !(lengthInSec >= 0.1f) ? 0.1f : std::min(lengthInSec, 100000.0f);
    startDelay = startDelay > 0.0f ? startDelay : 0.0f;
    speed = speed > 0.0f ? speed : 0.0f;
}

void ParticleSystemRuntimeState::AdvanceLoopTime(const ParticleSystemSerializedState& settings, float dt)
{
    loopTime += dt;
    if (settings.looping)
    {
        if (settings.lengthInSec < loopTime)
        {
            loopTime -= settings.lengthInSec;
            ++loopCount;
        }
    }
    else
        loopTime = std::min(settings.lengthInSec, loopTime);
}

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
}

void ParticleSystem::OnMeshChangedMessage(Object* receiver, int, MessageData&)
{
    // A job may be sampling the caches.
    SyncJobs();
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
    if constexpr (TransferFunction::kIsReading)
        OnSettingsTransferred();
}

void ParticleSystem::OnSettingsTransferred()
{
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
            m_State.localToWorld = transform->GetRigidMatrix();
            InvertMatrix4x4Affine(m_State.localToWorld, m_State.worldToLocal);
        }
        m_State.proceduralBlocked = false;
        if (m_Settings.playOnAwake && mode != 16)
            Play(true);
    }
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
    if (m_State.stopped)
    {
        // Prewarming (a fast-forward through one loop) is not built: a prewarmed system starts
        // from nothing, without its start delay.
        (void)autoPrewarm;
        if (!m_Settings.prewarm)
            m_State.remainingDelay = m_Settings.startDelay;
        m_State.loopTime = 0.0f;
        m_State.loopCount = 0;
        m_State.proceduralBlocked = false;
        m_State.accumulatedTime = 0.0f;
        m_State.emission.Clear();
    }
    // The stopped flag stays set: a later Play restarts the loop (and its bursts) again.
    AddToUpdateList();
}

void ParticleSystem::Stop()
{
    m_State.stopped = true;
    m_State.stopEmitting = true;
}

void ParticleSystem::Clear(bool refreshBounds)
{
    m_Particles.Resize(0);
    m_StagingParticles.Resize(0);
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
    m_State.stopped = m_State.stopEmitting = true;
    Clear(false);
    RemoveFromUpdateList();
}

void ParticleSystem::SetEmissionEnabled(bool enabled)
{
    m_EmissionModule.SetEnabled(enabled);
    m_State.proceduralBlocked = true;
}

bool ParticleSystem::CheckProceduralSupport() const
{
    if (!m_Settings.moveWithTransform)
        return false;
    const int lifetimeMode = m_InitialModule.startLifetime.minMaxState;
    if (lifetimeMode != kMinMaxCurveScalar && lifetimeMode != kMinMaxCurveCurve)
        return false;
    if (m_EmissionModule.type != kParticleEmissionByTime)
        return false;
    if (m_ExternalForcesModule->enabled || m_ClampVelocityModule->enabled ||
        m_RotationBySpeedModule->enabled || m_CollisionModule->enabled || m_SubModule->enabled)
        return false;
    if (m_RotationModule->enabled && !m_RotationModule->curve.IsPolynomialCompatible())
        return false;
    const VelocityModule& velocity = *m_VelocityModule;
    if (velocity.enabled && !(velocity.x.IsPolynomialCompatible() && velocity.y.IsPolynomialCompatible() &&
                              velocity.z.IsPolynomialCompatible()))
        return false;
    const ForceModule& force = *m_ForceModule;
    if (force.enabled && !(force.x.IsPolynomialCompatible() && force.y.IsPolynomialCompatible() &&
                           force.z.IsPolynomialCompatible() && !force.randomizePerFrame))
        return false;
    return true;
}

bool ParticleSystem::IsProcedural() const
{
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
    std::copy(particles.color.begin() + first, particles.color.begin() + end, values.colors + first);
    std::copy(particles.size.begin() + first, particles.size.begin() + end, values.sizes + first);
    if (m_ColorModule->enabled)
        m_ColorModule->Update(particles, values.colors, first, end);
    if (m_ColorBySpeedModule->enabled)
        m_ColorBySpeedModule->Update(particles, values.colors, first, end);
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
