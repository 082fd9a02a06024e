/*
 * Carries the engine's particle calls over to the particle systems and the legacy emitters, both
 * reached through static functions, so the module holds no state of its own. BeginUpdate gathers
 * the frame's inputs and starts the systems, and EndUpdate finishes what it started. The mesh
 * calls take instance IDs and share one lookup that turns an ID into an emitter.
 */
#include "Runtime/Particles/ParticlesModule.h"

#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Particles/MeshParticleEmitter.h"
#include "Runtime/Particles/ParticleEmitter.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Services/TimeManager.h"

void ParticlesModule::BeginUpdate()
{
    ParticleUpdateFrame frame;
    // A manager that does not exist leaves its field at the default ParticleUpdateFrame gives it,
    // and the update still begins.
    if (const TimeManager* time = GetTimeManagerPtr())
        frame.deltaTime = time->GetDeltaTime();
    if (const QualitySettings* quality = GetQualitySettingsPtr())
        frame.raycastBudget = quality->GetCurrent().particleRaycastBudget;
    frame.scheduler = GetJobScheduler();
    ParticleSystem::BeginUpdateAll(frame);
}

void ParticlesModule::EndUpdate()
{
    ParticleSystem::EndUpdateAll();
}

void ParticlesModule::SyncJobs()
{
    ParticleSystem::SyncJobs();
}

void ParticlesModule::UpdateLegacyEmitters()
{
    if (const TimeManager* time = GetTimeManagerPtr())
        ParticleEmitter::UpdateAll(time->GetDeltaTime());
}

void ParticlesModule::UpdateAfterLevelLoad()
{
    // The update begun here is also ended here, so none is left open on return.
    BeginUpdate();
    UpdateLegacyEmitters();
    EndUpdate();
}

namespace
{
MeshParticleEmitter* FindMeshEmitter(int gameObjectInstanceID)
{
    // An instance ID can name an object of another class, so the class is checked before the cast;
    // no object, another class or no such component all end as null.
    Object* found = Object::IDToPointer(gameObjectInstanceID);
    GameObject* gameObject = found != nullptr && found->IsDerivedFrom(GameObject::kClassID)
                                 ? static_cast<GameObject*>(found)
                                 : nullptr;
    return gameObject != nullptr ? static_cast<MeshParticleEmitter*>(
                                       gameObject->FindComponentDerivedFrom(MeshParticleEmitter::kClassID))
                                 : nullptr;
}
} // namespace

void ParticlesModule::HandMeshToEmitter(int gameObjectInstanceID, int meshInstanceID)
{
    if (MeshParticleEmitter* emitter = FindMeshEmitter(gameObjectInstanceID))
        emitter->SetEmitterMesh(PPtr<Mesh>(meshInstanceID));
}

bool ParticlesModule::GetEmitterMesh(int gameObjectInstanceID, int& meshInstanceID)
{
    const MeshParticleEmitter* emitter = FindMeshEmitter(gameObjectInstanceID);
    // The ID is written even on failure, as 0; the result tells whether an emitter was found, not
    // whether it has a mesh.
    meshInstanceID = emitter != nullptr ? emitter->GetEmitterMesh().GetInstanceID() : 0;
    return emitter != nullptr;
}

namespace
{
void InstallParticlesModule(ModuleInstaller& installer)
{
    installer.Provide(&SetParticles, static_cast<IParticles*>(&installer.Make<ParticlesModule>()));
}
} // namespace

const EngineModuleRecord kParticlesModule = {
    "particles", kNotInModuleTable, {nullptr, nullptr}, &InstallParticlesModule};
