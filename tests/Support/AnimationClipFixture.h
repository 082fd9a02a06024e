#pragma once
// The fixture clip the clip tests, benchmarks and fuzz seeds share, made in code (no clip file
// exists to read): one rotation, one position, two float curves and one object-reference curve,
// three events, and an animator muscle clip of streamed, dense and constant curves with its
// bindings (a reference curve among them). Made on the main thread after engine start-up.

#include <cstdint>

class AnimationClip;

struct AnimationClipFixtureOptions
{
    // Keys per curve (at least 2), a frame apart at the clip's 30 frames per second.
    int keys = 4;
    bool compressed = false;
    bool muscleClip = true;
    // The object the reference curve's keys and the events name (an instance ID, 0 for none).
    int32_t referencedObject = 0;
};

// A clip made from code; the caller deletes it (DeleteObjectAndUnpersist).
AnimationClip*
MakeFixtureAnimationClip(const AnimationClipFixtureOptions& options = AnimationClipFixtureOptions());
