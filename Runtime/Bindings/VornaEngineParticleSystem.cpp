// Native side of the particle system's internal calls. Each waits for the particle jobs still
// running, so a script sees finished simulation state. A null or destroyed system raises
// NullReferenceException.
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Particles/ParticleSystem.h"

namespace
{
// Waits for the jobs first and resolves the reference second. SyncJobs is static and needs no
// system, so the wait takes place even when the lookup then raises. A new call that bypassed this
// helper could read or change a system while its jobs still run.
ParticleSystem& SelfSystem(MonoObject* self)
{
    ParticleSystem::SyncJobs();
    return ScriptingToObjectChecked<ParticleSystem>(self);
}

// Polling this from a script has a cost beyond reading a flag, as each call may wait for running
// particle jobs.
MonoBoolean ParticleSystem_get_isPlaying(MonoObject* self)
{
    return SelfSystem(self).IsPlaying() ? 1 : 0;
}

void ParticleSystem_set_enableEmission(MonoObject* self, MonoBoolean value)
{
    SelfSystem(self).SetEmissionEnabled(value != 0);
}

void ParticleSystem_Internal_Play(MonoObject* self)
{
    // The flag is fixed to true because the script call carries no argument for it; Clear below
    // does the same.
    SelfSystem(self).Play(true);
}

void ParticleSystem_Internal_Stop(MonoObject* self)
{
    SelfSystem(self).Stop();
}

void ParticleSystem_Emit(MonoObject* self, int count)
{
    SelfSystem(self).Emit(count);
}

void ParticleSystem_Clear(MonoObject* self)
{
    SelfSystem(self).Clear(true);
}

// The time step is passed on as given, with no clamping of negative or zero values; any nonzero
// restart byte counts as true.
void ParticleSystem_Simulate(MonoObject* self, float t, MonoBoolean restart)
{
    SelfSystem(self).Simulate(t, restart != 0);
}

const InternalCallBindingUnit s_ParticleSystemBindings(
    "ParticleSystem",
    {
        {"VornaEngine.ParticleSystem::get_isPlaying", BindInternalCall<&ParticleSystem_get_isPlaying>()},
        {"VornaEngine.ParticleSystem::set_enableEmission",
         BindInternalCall<&ParticleSystem_set_enableEmission>()},
        {"VornaEngine.ParticleSystem::Internal_Play", BindInternalCall<&ParticleSystem_Internal_Play>()},
        {"VornaEngine.ParticleSystem::Internal_Stop", BindInternalCall<&ParticleSystem_Internal_Stop>()},
        {"VornaEngine.ParticleSystem::Emit", BindInternalCall<&ParticleSystem_Emit>()},
        {"VornaEngine.ParticleSystem::Clear", BindInternalCall<&ParticleSystem_Clear>()},
        {"VornaEngine.ParticleSystem::Simulate", BindInternalCall<&ParticleSystem_Simulate>()},
    });
} // namespace
