// Native side of the legacy particle emitter's internal calls. A null or destroyed emitter raises
// NullReferenceException.
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ManagedRecordLayout.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Particles/ParticleEmitter.h"

#include <algorithm>
#include <cstddef>

namespace
{
// Scripts see an emitter's particles as these 48 bytes, copied as they are.
const ManagedRecordLayout s_ParticleLayout("Particle", sizeof(Particle),
                                           {{"position", offsetof(Particle, position)},
                                            {"velocity", offsetof(Particle, velocity)},
                                            {"size", offsetof(Particle, size)},
                                            {"rotation", offsetof(Particle, rotation)},
                                            {"spin", offsetof(Particle, spin)},
                                            {"life", offsetof(Particle, life)},
                                            {"startLife", offsetof(Particle, startLife)},
                                            {"color", offsetof(Particle, color)}});

// The single point where an emitter reference is checked. The calls below go through it before
// they touch the emitter, so each fails in the same way and none changes anything for a null
// reference.
ParticleEmitter& SelfEmitter(MonoObject* self)
{
    return ScriptingToObjectChecked<ParticleEmitter>(self);
}

// A MonoBoolean is a byte, so it is compared with 0 to make a real bool; a value such as 2 also
// counts as true.
void ParticleEmitter_set_emit(MonoObject* self, MonoBoolean value)
{
    SelfEmitter(self).SetEmit(value != 0);
}

// Emission rates below 0 (and NaN) are stored as 0.
float ParticleEmitter_get_minEmission(MonoObject* self)
{
    return SelfEmitter(self).GetMinEmission();
}

void ParticleEmitter_set_minEmission(MonoObject* self, float value)
{
    // The order of the arguments matters. std::max returns its first argument unless that is less
    // than the second, and 0 < NaN is false, so NaN becomes 0; with the arguments swapped NaN
    // would be stored. For example -2 gives 0 and 3.5 stays 3.5.
    SelfEmitter(self).SetMinEmission(std::max(0.0f, value));
}

float ParticleEmitter_get_maxEmission(MonoObject* self)
{
    return SelfEmitter(self).GetMaxEmission();
}

// Clamped like the minimum, with 0 as the first argument for the same NaN reason. The two limits
// are set independently: nothing here compares them, so a script may pass through a state where
// the minimum is above the maximum.
void ParticleEmitter_set_maxEmission(MonoObject* self, float value)
{
    SelfEmitter(self).SetMaxEmission(std::max(0.0f, value));
}

// The vector goes back through a pointer to the caller's storage, not as a return value. The
// emitter is resolved before the store, so a failed check leaves *value as it was.
void ParticleEmitter_INTERNAL_get_localVelocity(MonoObject* self, Vector3f* value)
{
    *value = SelfEmitter(self).GetLocalVelocity();
}

// The vector is read through the pointer during the call; the pointer itself is not kept.
void ParticleEmitter_INTERNAL_set_localVelocity(MonoObject* self, Vector3f* value)
{
    SelfEmitter(self).SetLocalVelocity(*value);
}

// The count goes to the emitter unchanged, so zero and negative counts are for Emit2 to handle.
void ParticleEmitter_Emit2(MonoObject* self, int count)
{
    SelfEmitter(self).Emit2(count);
}

const InternalCallBindingUnit s_ParticleEmitterBindings(
    "ParticleEmitter",
    {
        {"VornaEngine.ParticleEmitter::set_emit", BindInternalCall<&ParticleEmitter_set_emit>()},
        {"VornaEngine.ParticleEmitter::get_minEmission",
         BindInternalCall<&ParticleEmitter_get_minEmission>()},
        {"VornaEngine.ParticleEmitter::set_minEmission",
         BindInternalCall<&ParticleEmitter_set_minEmission>()},
        {"VornaEngine.ParticleEmitter::get_maxEmission",
         BindInternalCall<&ParticleEmitter_get_maxEmission>()},
        {"VornaEngine.ParticleEmitter::set_maxEmission",
         BindInternalCall<&ParticleEmitter_set_maxEmission>()},
        {"VornaEngine.ParticleEmitter::INTERNAL_get_localVelocity",
         BindInternalCall<&ParticleEmitter_INTERNAL_get_localVelocity>()},
        {"VornaEngine.ParticleEmitter::INTERNAL_set_localVelocity",
         BindInternalCall<&ParticleEmitter_INTERNAL_set_localVelocity>()},
        {"VornaEngine.ParticleEmitter::Emit2", BindInternalCall<&ParticleEmitter_Emit2>()},
    });
} // namespace
