#include "Runtime/Particles/ParticlesModule.h"

#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Particles/ParticleEmitter.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Services/TimeManager.h"

void ParticlesModule::BeginUpdate()
{
    ParticleUpdateFrame frame;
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

void ParticlesModule::UpdateLegacyEmitters()
{
    if (const TimeManager* time = GetTimeManagerPtr())
        ParticleEmitter::UpdateAll(time->GetDeltaTime());
}

void ParticlesModule::UpdateAfterLevelLoad()
{
    BeginUpdate();
    UpdateLegacyEmitters();
    EndUpdate();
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
