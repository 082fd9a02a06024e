#pragma once

// Births in other systems. A parent's update may run on a worker while its sub-emitters run on
// others, so during the threaded update every birth request is kept as an event of the parent
// and applied on the main thread when the parent's update finishes; each update works on its
// own copies of the sub-emitters' emission settings, rebuilt every update.

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Particles/Modules/EmissionModule.h"

#include <cstdint>

class ParticleSystem;

enum SubEmitterKind : int
{
    kSubEmitterBirth = 0,
    kSubEmitterCollision = 1,
    kSubEmitterDeath = 2,
    kSubEmitterKindCount = 3,
};

// One birth request: fifteen words.
struct SubEmitterEvent
{
    float particleSpacing;
    float toEmitAccumulator;
    // The parent particle in world space; the velocity is velocity + animated velocity.
    Vector3f position;
    Vector3f velocity;
    int32_t kind;
    // Which of the kind's sub-emitters (0 or 1).
    int32_t index;
    int32_t count;
    int32_t rateCount;
    // The emission interval and where it starts in the sub-emitter's cycle.
    float length;
    float start;
    // Simulated time since the event.
    float age;
};
static_assert(sizeof(SubEmitterEvent) == 60);

// A sub-emitter as one update of its parent sees it.
struct SubEmitterEntry
{
    EmissionModule emission;
    float startLifetime = 0.0f;
    float startDelay = 0.0f;
    // lengthInSec, or the largest float when it loops.
    float duration = 0.0f;
    ParticleSystem* system = nullptr;
};

// The events of one threaded update never exceed this.
constexpr size_t kMaxSubEmitterEvents = 1024;
