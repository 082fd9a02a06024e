/*
 * Lets a caller control one effect or generator. A call turns the public DSP into its KitDSP
 * through ToKit, and the calls that change it take the lock of the owning system first. Parameter
 * values are held twice: in the KitDSP, for reading back, and in the effect that does the work.
 * release ends the object's life, while remove only detaches it, so it stays usable.
 */
#include "Platform/AudioKit/Internal/KitEffect.h"
#include "Platform/AudioKit/Internal/KitObjects.h"

#include <algorithm>

namespace AudioKit
{
Result DSP::release()
{
    KitDSP* dsp = ToKit(this);
    KitSystem* system = dsp->system;
    Mutex::AutoLock guard(system->lock);
    // Detached while dsp is still intact, because a chain must not be left pointing at an object
    // that is freed below.
    DetachKitDSP(system, dsp);
    auto found = std::find(system->dsps.begin(), system->dsps.end(), dsp);
    if (found != system->dsps.end())
        system->dsps.erase(found);
    DestroyKitDSP(dsp);
    return kOK;
}

Result DSP::setBypass(bool bypass)
{
    KitDSP* dsp = ToKit(this);
    Mutex::AutoLock guard(dsp->system->lock);
    dsp->bypass = bypass;
    return kOK;
}

Result DSP::getBypass(bool* bypass)
{
    if (bypass == nullptr)
        return kErrInvalidParam;
    *bypass = ToKit(this)->bypass;
    return kOK;
}

Result DSP::setActive(bool active)
{
    KitDSP* dsp = ToKit(this);
    Mutex::AutoLock guard(dsp->system->lock);
    dsp->active = active;
    return kOK;
}

Result DSP::getActive(bool* active)
{
    if (active == nullptr)
        return kErrInvalidParam;
    *active = ToKit(this)->active;
    return kOK;
}

Result DSP::remove()
{
    KitDSP* dsp = ToKit(this);
    Mutex::AutoLock guard(dsp->system->lock);
    DetachKitDSP(dsp->system, dsp);
    return kOK;
}

Result DSP::setParameter(int index, float value)
{
    KitDSP* dsp = ToKit(this);
    Mutex::AutoLock guard(dsp->system->lock);
    if (index < 0 || index >= dsp->parameterCount)
        return kErrInvalidParam;
    int count = 0;
    const KitParameterRange* ranges = GetKitEffectParameters(dsp->type, &count);
    // A value outside the range is pulled to its nearest end, not refused, and getParameter then
    // gives back the clamped value.
    const float clamped = ClampKitParameter(ranges[index], value);
    dsp->parameters[index] = clamped;
    // A DSP made by createDSP works through its read callback and is given no effect to update.
    if (dsp->effect != nullptr)
        dsp->effect->SetParameter(index, clamped);
    return kOK;
}

Result DSP::getParameter(int index, float* value)
{
    KitDSP* dsp = ToKit(this);
    if (value == nullptr || index < 0 || index >= dsp->parameterCount)
        return kErrInvalidParam;
    Mutex::AutoLock guard(dsp->system->lock);
    *value = dsp->parameters[index];
    return kOK;
}

Result DSP::getType(DSPType* type)
{
    if (type == nullptr)
        return kErrInvalidParam;
    *type = ToKit(this)->type;
    return kOK;
}

Result DSP::getUserData(void** userData)
{
    if (userData == nullptr)
        return kErrInvalidParam;
    *userData = ToKit(this)->userData;
    return kOK;
}

Result DSP::setUserData(void* userData)
{
    KitDSP* dsp = ToKit(this);
    Mutex::AutoLock guard(dsp->system->lock);
    dsp->userData = userData;
    return kOK;
}
} // namespace AudioKit
