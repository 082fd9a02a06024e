/*
 * Turns a voice's settings and the listener's state into the numbers a mixer needs: left and right
 * gain, reverb send and doppler scale. RefreshKitVoice recomputes them all from scratch, using the
 * small vector helpers and the cone gain for 3D voices. Channels are handles made of a voice index
 * and a generation, which FindKitVoice resolves back to a voice or to null once the slot has been
 * stopped or reused. StopKitVoice and DetachKitDSP keep the links between voices, generators and
 * groups consistent from both ends.
 */
#include "Platform/AudioKit/Internal/KitObjects.h"

#include <cmath>

namespace AudioKit
{
namespace
{
float KitLength(const Vector& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

float KitDot(const Vector& a, const Vector& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector KitSubtract(const Vector& a, const Vector& b)
{
    return Vector{a.x - b.x, a.y - b.y, a.z - b.z};
}

Vector KitScale(const Vector& v, float s)
{
    return Vector{v.x * s, v.y * s, v.z * s};
}

Vector KitCross(const Vector& a, const Vector& b)
{
    return Vector{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float KitClamp(float value, float low, float high)
{
    // The negated test also sends NaN to the low bound, so a NaN gain ends up as silence.
    if (!(value >= low))
        return low;
    return value > high ? high : value;
}

// Gain of the cone: 1 inside the inside angle (the full opening), the outside volume beyond the
// outside angle, linear between.
float KitConeGain(const KitVoice& voice, const Vector& toListener, float distance)
{
    if (voice.coneInside >= 360.0f && voice.coneOutside >= 360.0f)
        return 1.0f;
    const float orientationLength = KitLength(voice.coneOrientation);
    // With no distance or no cone direction there is no angle to measure, and the division below
    // would be by zero.
    if (distance < 1e-6f || orientationLength < 1e-6f)
        return 1.0f;
    // Rounding can push the quotient just past 1, where acos would give NaN.
    const float cosine =
        KitClamp(KitDot(toListener, voice.coneOrientation) / (distance * orientationLength), -1.0f, 1.0f);
    // Doubled because the cone angles are full openings: a listener 45 degrees off the axis is at
    // 90.
    const float angle = 2.0f * std::acos(cosine) * (180.0f / static_cast<float>(M_PI));
    if (angle <= voice.coneInside)
        return 1.0f;
    if (angle >= voice.coneOutside)
        return voice.coneOutsideVolume;
    // Reached only when inside < angle < outside, so the divisor is positive. With inside 90,
    // outside 180 and outside volume 0.2, an angle of 135 gives t = 0.5 and a gain of 0.6.
    const float t = (angle - voice.coneInside) / (voice.coneOutside - voice.coneInside);
    return 1.0f + t * (voice.coneOutsideVolume - 1.0f);
}
} // namespace

Channel KitAccess::MakeChannel(KitSystem* system, uint32_t index, uint32_t generation)
{
    Channel channel;
    channel.m_System = system;
    // The index fills the low bits and the generation the rest; generation bits that do not fit
    // are shifted out.
    channel.m_ID = index | (generation << kKitVoiceIndexBits);
    return channel;
}

// Resolves a handle. An ID of 0 stands for no channel.
KitVoice* FindKitVoice(KitSystem* system, uint32_t channelID)
{
    if (system == nullptr || channelID == 0)
        return nullptr;
    const uint32_t index = channelID & (kKitMaxVoices - 1);
    const uint32_t generation = channelID >> kKitVoiceIndexBits;
    if (index >= system->voices.size())
        return nullptr;
    KitVoice& voice = system->voices[index];
    // The stored generation is masked to the bits a handle can carry; without that, handles would
    // stop matching once the counter outgrew them.
    if (!voice.inUse || (voice.generation & ((1u << (32 - kKitVoiceIndexBits)) - 1)) != generation)
        return nullptr;
    return &voice;
}

void StopKitVoice(KitSystem* system, KitVoice& voice)
{
    (void)system;
    // Cuts the generator's link back to this voice before the voice forgets its generator.
    if (voice.generator != nullptr && voice.generator->generatorChannel != 0)
        voice.generator->generatorChannel = 0;
    // This alone makes FindKitVoice reject the voice's handles; the generation is left as it is.
    voice.inUse = false;
    voice.sound = nullptr;
    voice.generator = nullptr;
    voice.group = nullptr;
    voice.userData = nullptr;
}

void RefreshKitVoice(KitSystem* system, uint32_t index, KitVoice& voice)
{
    // These defaults are what a 2D voice keeps: no attenuation, its own pan and no doppler.
    float attenuation = 1.0f;
    float pan = voice.pan;
    voice.dopplerScale = 1.0f;
    if ((voice.mode & kMode3D) != 0)
    {
        const KitListener& listener = system->listener;
        const Vector toSource = KitSubtract(voice.position, listener.position);
        const float distance = KitLength(toSource);
        float gain;
        if ((voice.mode & kMode3DCustomRolloff) != 0 && system->rolloff != nullptr)
        {
            // The callback may ask the channel about itself: the handle is live.
            gain = system->rolloff(KitAccess::MakeChannel(system, index, voice.generation), distance);
        }
        else
        {
            // Beyond maxDistance the gain stops falling. With minDistance 1, maxDistance 100 and a
            // rolloff scale of 1, a distance of 4 gives 1 / (1 + 3) = 0.25.
            const float d = distance < voice.maxDistance ? distance : voice.maxDistance;
            gain = d <= voice.minDistance
                       ? 1.0f
                       : voice.minDistance /
                             (voice.minDistance + system->rolloffScale * (d - voice.minDistance));
        }
        gain = KitClamp(gain, 0.0f, 1.0f);
        // The cone wants the direction from source to listener, hence the flipped sign. The
        // distance is the same either way.
        gain *= KitConeGain(voice, KitScale(toSource, -1.0f), distance);

        float pan3D = 0.0f;
        // At the listener's own position there is no direction, so pan stays centred and
        // doplerless values stand.
        if (distance > 1e-6f)
        {
            const Vector right = KitCross(listener.up, listener.forward);
            const float rightLength = KitLength(right);
            if (rightLength > 1e-6f)
                pan3D = KitClamp(KitDot(toSource, right) / (distance * rightLength), -1.0f, 1.0f);
            // Doppler: listener moving towards the source and the source moving away, along the
            // line between them.
            const float speed = kSpeedOfSound * system->distanceFactor;
            const float k = system->dopplerScale * voice.dopplerLevel;
            if (k > 0.0f && speed > 0.0f)
            {
                const Vector direction = KitScale(toSource, 1.0f / distance);
                const float towards = KitDot(listener.velocity, direction) * k;
                const float away = KitDot(voice.velocity, direction) * k;
                float denominator = speed + away;
                // A source approaching at or above the speed of sound would make the divisor zero
                // or negative. Below that limit, one approaching at half that speed, with k = 1
                // and a still listener, gives a scale of 2.
                if (denominator < 0.1f * speed)
                    denominator = 0.1f * speed;
                voice.dopplerScale = KitClamp((speed + towards) / denominator, 0.1f, 10.0f);
            }
        }
        // Spread narrows the positional pan: 90 halves it, 180 or more centres it.
        pan3D *= KitClamp(1.0f - voice.spread / 180.0f, 0.0f, 1.0f);
        const float level = KitClamp(voice.panLevel, 0.0f, 1.0f);
        // The pan level blends from 2D at 0 to full 3D at 1: a level of 0.5 with a gain of 0.2
        // attenuates to 0.6.
        attenuation = 1.0f + level * (gain - 1.0f);
        pan = voice.pan + level * (pan3D - voice.pan);
    }
    pan = KitClamp(pan, -1.0f, 1.0f);
    const float volume = voice.mute ? 0.0f : voice.volume * attenuation;
    // Levels are in hundredths of a decibel, so -2000 gives a factor of 0.1.
    const float direct = voice.reverb.direct == 0 ? 1.0f : std::pow(10.0f, voice.reverb.direct / 2000.0f);
    // Panning only lowers the far side: a pan of 0.5 gives left 0.5 and right 1.
    voice.gainLeft = volume * direct * (1.0f - pan < 1.0f ? 1.0f - pan : 1.0f);
    // The send below uses volume before pan and the direct level, so muting silences it but
    // panning does not.
    voice.gainRight = volume * direct * (1.0f + pan < 1.0f ? 1.0f + pan : 1.0f);
    voice.reverbSend =
        voice.reverb.room <= -10000
            ? 0.0f
            : volume * (voice.reverb.room == 0 ? 1.0f : std::pow(10.0f, voice.reverb.room / 2000.0f));
}

// Unlinks a DSP from its group's chain and stops the voice it generates for, if that voice is
// still live.
void DetachKitDSP(KitSystem* system, KitDSP* dsp)
{
    if (KitGroup* group = dsp->group)
    {
        for (size_t i = 0; i < group->chain.size(); ++i)
            if (group->chain[i] == dsp)
            {
                group->chain.erase(group->chain.begin() + static_cast<ptrdiff_t>(i));
                break;
            }
        dsp->group = nullptr;
    }
    if (dsp->generatorChannel != 0)
    {
        if (KitVoice* voice = FindKitVoice(system, dsp->generatorChannel))
            StopKitVoice(system, *voice);
        // Needed when the handle was stale and no voice was found to clear it.
        dsp->generatorChannel = 0;
    }
}
} // namespace AudioKit
