/*
 * Edits one reverb zone: its place, its reach, its sound and whether it takes part. The setters
 * only store values under the system lock; System::update reads them later, picks a zone and
 * passes its properties to the shared reverb effect. A change is therefore not heard before the
 * next update.
 */
#include "Platform/AudioKit/Internal/KitObjects.h"

#include <algorithm>
#include <cmath>

namespace AudioKit
{
Result Reverb::release()
{
    KitReverb* reverb = ToKit(this);
    KitSystem* system = reverb->system;
    Mutex::AutoLock guard(system->lock);
    auto found = std::find(system->reverbs.begin(), system->reverbs.end(), reverb);
    if (found != system->reverbs.end())
        system->reverbs.erase(found);
    // The system remembers which zone its effect was last set from, and that pointer must not
    // outlive the zone. The weight drops to zero until update picks again.
    if (system->reverbApplied == reverb)
    {
        system->reverbApplied = nullptr;
        system->reverbWeight = 0.0f;
    }
    KitDelete(reverb, kMemoryNormal);
    return kOK;
}

Result Reverb::set3DAttributes(const Vector* position, float minDistance, float maxDistance)
{
    // Equal distances are allowed. The finite test is needed because comparisons with NaN are
    // false and would let it through.
    if (!std::isfinite(minDistance) || !std::isfinite(maxDistance) || minDistance < 0.0f ||
        maxDistance < minDistance)
        return kErrInvalidParam;
    KitReverb* reverb = ToKit(this);
    Mutex::AutoLock guard(reverb->system->lock);
    // A null position moves nothing, so the distances can be changed alone.
    if (position != nullptr)
        reverb->position = *position;
    reverb->minDistance = minDistance;
    reverb->maxDistance = maxDistance;
    return kOK;
}

Result Reverb::setProperties(const ReverbProperties* properties)
{
    if (properties == nullptr)
        return kErrInvalidParam;
    KitReverb* reverb = ToKit(this);
    Mutex::AutoLock guard(reverb->system->lock);
    reverb->properties = *properties;
    return kOK;
}

Result Reverb::getProperties(ReverbProperties* properties)
{
    if (properties == nullptr)
        return kErrInvalidParam;
    KitReverb* reverb = ToKit(this);
    Mutex::AutoLock guard(reverb->system->lock);
    *properties = reverb->properties;
    return kOK;
}

Result Reverb::setActive(bool active)
{
    KitReverb* reverb = ToKit(this);
    Mutex::AutoLock guard(reverb->system->lock);
    reverb->active = active;
    return kOK;
}

Result Reverb::getActive(bool* active)
{
    if (active == nullptr)
        return kErrInvalidParam;
    *active = ToKit(this)->active;
    return kOK;
}
} // namespace AudioKit
