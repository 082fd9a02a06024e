/*
 * Carries out Channel calls as short operations on a voice held by a KitSystem. A Channel is only
 * a handle, so each call resolves it to a system and an ID, takes the system's lock and looks the
 * voice up again before touching it. Reads and plain stores go through WithKitVoice. Setters that
 * must be followed by RefreshKitVoice go through SetKitVoice, which is built on top of it. Range
 * checks on setter values come before the lock, so a bad number is reported even when the handle
 * is stale.
 */
#include "Platform/AudioKit/Internal/KitObjects.h"

#include <cmath>

namespace AudioKit
{
namespace
{
// Runs an operation on the channel's voice under the system's lock; kErrInvalidHandle when the
// channel has gone stale. The operation may return its own result.
template <class Operation> Result WithKitVoice(const Channel& channel, Operation&& operation)
{
    // A handle with no system has no lock to take, so this test has to come first.
    KitSystem* system = KitAccess::ChannelSystem(channel);
    if (system == nullptr)
        return kErrInvalidHandle;
    // The lock is held from the lookup until the operation returns. The voice reference is meant
    // for that span only, so an operation must not store it.
    Mutex::AutoLock guard(system->lock);
    const uint32_t id = KitAccess::ChannelID(channel);
    KitVoice* voice = FindKitVoice(system, id);
    if (voice == nullptr)
        return kErrInvalidHandle;
    // The low bits of the ID are the voice's index, which needs kKitMaxVoices to be a power of
    // two. If it were 1024, the ID 0x1403 would be masked with 0x3FF and give index 3.
    return operation(system, *voice, id & (kKitMaxVoices - 1));
}

// Wraps a setter that sees only the voice, then passes the changed voice to RefreshKitVoice under
// the same lock. Use WithKitVoice directly for fields that need no refresh, as setDelay and
// setUserData do.
template <class Setter> Result SetKitVoice(const Channel& channel, Setter&& setter)
{
    return WithKitVoice(channel,
                        [&](KitSystem* system, KitVoice& voice, uint32_t index)
                        {
                            const Result result = setter(voice);
                            // A setter that fails skips the refresh, so it should leave the voice
                            // unchanged before returning an error.
                            if (result == kOK)
                                RefreshKitVoice(system, index, voice);
                            return result;
                        });
}

// Null counts as finite, which lets set3DAttributes treat either vector as optional. A caller that
// needs the vector must test for null itself.
bool KitFiniteVector(const Vector* v)
{
    return v == nullptr || (std::isfinite(v->x) && std::isfinite(v->y) && std::isfinite(v->z));
}
} // namespace

Result Channel::stop()
{
    return WithKitVoice(*this,
                        [](KitSystem* system, KitVoice& voice, uint32_t)
                        {
                            StopKitVoice(system, voice);
                            return kOK;
                        });
}

// Being found is the whole test: a paused voice still reports true, because voice.paused is not
// consulted.
Result Channel::isPlaying(bool* playing)
{
    // Cleared before the lookup, so a stale handle yields false together with kErrInvalidHandle.
    if (playing != nullptr)
        *playing = false;
    return WithKitVoice(*this,
                        [playing](KitSystem*, KitVoice&, uint32_t)
                        {
                            if (playing != nullptr)
                                *playing = true;
                            return kOK;
                        });
}

// Reports the voice's own flag only, not any state of its group. On a stale handle the output is
// left untouched, unlike in isPlaying.
Result Channel::getPaused(bool* paused)
{
    return WithKitVoice(*this,
                        [paused](KitSystem*, KitVoice& voice, uint32_t)
                        {
                            if (paused != nullptr)
                                *paused = voice.paused;
                            return kOK;
                        });
}

Result Channel::setPaused(bool paused)
{
    return SetKitVoice(*this,
                       [paused](KitVoice& voice)
                       {
                           voice.paused = paused;
                           return kOK;
                       });
}

Result Channel::setDelay(DelayType type, uint32_t clockHigh, uint32_t clockLow)
{
    // The cast must come before the shift, since shifting a 32-bit value by 32 is undefined. High
    // 1 and low 5 combine to 4294967301.
    const uint64_t clock = (static_cast<uint64_t>(clockHigh) << 32) | clockLow;
    return WithKitVoice(*this,
                        [type, clock](KitSystem*, KitVoice& voice, uint32_t)
                        {
                            if (type == kDelayDSPClockStart)
                            {
                                // Clock zero cancels the scheduled start, so a start at clock 0
                                // itself can't be requested. The end clock below follows the same
                                // rule.
                                voice.hasStart = clock != 0;
                                voice.startClock = clock;
                            }
                            else if (type == kDelayDSPClockEnd)
                            {
                                voice.hasEnd = clock != 0;
                                voice.endClock = clock;
                            }
                            else
                                return kErrInvalidParam;
                            return kOK;
                        });
}

// An unset delay reads back as zero, the same value that clears it in setDelay, so a result can be
// passed straight back in.
Result Channel::getDelay(DelayType type, uint32_t* clockHigh, uint32_t* clockLow)
{
    return WithKitVoice(*this,
                        [=](KitSystem*, KitVoice& voice, uint32_t)
                        {
                            uint64_t clock;
                            if (type == kDelayDSPClockStart)
                                clock = voice.hasStart ? voice.startClock : 0;
                            else if (type == kDelayDSPClockEnd)
                                clock = voice.hasEnd ? voice.endClock : 0;
                            else
                                return kErrInvalidParam;
                            // Splits the clock into the halves setDelay takes: 4294967301 gives
                            // high 1 and low 5. Either pointer may be null.
                            if (clockHigh != nullptr)
                                *clockHigh = static_cast<uint32_t>(clock >> 32);
                            if (clockLow != nullptr)
                                *clockLow = static_cast<uint32_t>(clock);
                            return kOK;
                        });
}

// Converts the position to a frame number first and changes the voice only once unit and range
// have passed, so a refused seek leaves playback where it was.
Result Channel::setPosition(uint32_t position, TimeUnit unit)
{
    return WithKitVoice(
        *this,
        [=](KitSystem* system, KitVoice& voice, uint32_t)
        {
            // Rate, format and length all come from the sound, so without one there is nothing to
            // convert or check against.
            if (voice.sound == nullptr)
                return kErrBadCommand;
            const KitSound& sound = *voice.sound;
            // Divisions round down to a whole frame. At 44100 Hz, 1500 ms becomes frame 66150;
            // with 2 channels of 2 bytes, byte 10 falls in frame 2. The millisecond product is
            // widened to 64 bits because at that rate it would overflow 32 bits after about 97
            // seconds.
            uint64_t frame;
            if (unit == kTimeUnitPCM)
                frame = position;
            else if (unit == kTimeUnitMS)
                frame = static_cast<uint64_t>(position) * static_cast<uint64_t>(sound.info.frequency) / 1000;
            else if (unit == kTimeUnitPCMBytes)
                frame = position /
                        static_cast<uint64_t>(sound.info.channels * KitBytesPerSample(sound.info.format));
            else
                return kErrInvalidParam;
            // A length of zero turns the upper bound off. With 1000 frames, 999 is accepted and
            // 1000 is refused.
            if (sound.info.lengthFrames != 0 && frame >= sound.info.lengthFrames && frame != 0)
                return kErrInvalidParam;
            voice.frame = frame;
            // Drops the sub-frame remainder of the old place, so playback resumes exactly on the
            // requested frame.
            voice.fraction = 0.0;
            if (sound.stream != nullptr)
            {
                // A streamed sound has to be repositioned as well; it gets the same frame as the
                // voice so that the two agree.
                RequestKitStreamReset(sound.stream, frame);
                (void)system;
            }
            return kOK;
        });
}

// Answers in PCM frames or milliseconds only; kTimeUnitPCMBytes is refused here although
// setPosition accepts it.
Result Channel::getPosition(uint32_t* position, TimeUnit unit)
{
    return WithKitVoice(
        *this,
        [=](KitSystem*, KitVoice& voice, uint32_t)
        {
            if (position == nullptr)
                return kErrInvalidParam;
            // The fallback rate keeps the millisecond division defined for a voice without a
            // sound. The result is cut to whole milliseconds: at 44100 Hz frame 100 reads as 2,
            // and setting 2 ms again lands on frame 88.
            const double frequency = voice.sound != nullptr ? voice.sound->info.frequency : 44100.0;
            if (unit == kTimeUnitPCM)
                *position = static_cast<uint32_t>(voice.frame);
            else if (unit == kTimeUnitMS)
                *position = static_cast<uint32_t>(static_cast<double>(voice.frame) * 1000.0 / frequency);
            else
                return kErrInvalidParam;
            return kOK;
        });
}

// Treats the mode as two independent choices, looping and 2D or 3D. A choice with no bit in the
// argument keeps its current setting, and other bits in the argument are ignored.
Result Channel::setMode(uint32_t mode)
{
    return SetKitVoice(*this,
                       [mode](KitVoice& voice)
                       {
                           // Both loop bits are cleared before one is set, so they never end up
                           // set together here. If the caller passes both, kModeLoopNormal wins;
                           // likewise kMode3D wins below.
                           if ((mode & (kModeLoopOff | kModeLoopNormal)) != 0)
                               voice.mode = (voice.mode & ~(kModeLoopOff | kModeLoopNormal)) |
                                            ((mode & kModeLoopNormal) != 0 ? kModeLoopNormal : kModeLoopOff);
                           if ((mode & (kMode2D | kMode3D)) != 0)
                               voice.mode = (voice.mode & ~(kMode2D | kMode3D)) |
                                            ((mode & kMode3D) != 0 ? kMode3D : kMode2D);
                           // The stream keeps its own loop flag. It is taken from the merged
                           // voice.mode, not the argument, so a call that only switches to 3D does
                           // not turn looping off.
                           if (voice.sound != nullptr && voice.sound->stream != nullptr)
                               voice.sound->stream->loop.store((voice.mode & kModeLoopNormal) != 0);
                           return kOK;
                       });
}

Result Channel::getMode(uint32_t* mode)
{
    return WithKitVoice(*this,
                        [mode](KitSystem*, KitVoice& voice, uint32_t)
                        {
                            if (mode != nullptr)
                                *mode = voice.mode;
                            return kOK;
                        });
}

Result Channel::setVolume(float volume)
{
    // NaN has to be stopped here, because it would pass the comparison below and be stored.
    if (!std::isfinite(volume))
        return kErrInvalidParam;
    return SetKitVoice(*this,
                       [volume](KitVoice& voice)
                       {
                           // Negative values become silence, but there is no upper limit: 2.0 is
                           // kept as 2.0.
                           voice.volume = volume < 0.0f ? 0.0f : volume;
                           return kOK;
                       });
}

Result Channel::getVolume(float* volume)
{
    return WithKitVoice(*this,
                        [volume](KitSystem*, KitVoice& voice, uint32_t)
                        {
                            if (volume != nullptr)
                                *volume = voice.volume;
                            return kOK;
                        });
}

// Checks only that the value is finite; zero and negative frequencies are stored as given.
Result Channel::setFrequency(float frequency)
{
    if (!std::isfinite(frequency))
        return kErrInvalidParam;
    return SetKitVoice(*this,
                       [frequency](KitVoice& voice)
                       {
                           voice.frequency = frequency;
                           return kOK;
                       });
}

Result Channel::getFrequency(float* frequency)
{
    return WithKitVoice(*this,
                        [frequency](KitSystem*, KitVoice& voice, uint32_t)
                        {
                            if (frequency != nullptr)
                                *frequency = voice.frequency;
                            return kOK;
                        });
}

// The result is null on a stale handle, and also with kOK when the voice has no sound, so check
// the pointer as well as the result.
Result Channel::getCurrentSound(Sound** sound)
{
    if (sound != nullptr)
        *sound = nullptr;
    return WithKitVoice(*this,
                        [sound](KitSystem*, KitVoice& voice, uint32_t)
                        {
                            if (sound != nullptr)
                                *sound = voice.sound;
                            return kOK;
                        });
}

Result Channel::setPriority(int priority)
{
    // Both ends are valid, 0 and 256. Values outside are refused, not clamped as in setPan.
    if (priority < 0 || priority > 256)
        return kErrInvalidParam;
    return SetKitVoice(*this,
                       [priority](KitVoice& voice)
                       {
                           voice.priority = priority;
                           return kOK;
                       });
}

Result Channel::setPan(float pan)
{
    if (!std::isfinite(pan))
        return kErrInvalidParam;
    return SetKitVoice(*this,
                       [pan](KitVoice& voice)
                       {
                           // Clamps to the range -1 to 1, so 1.5 is stored as 1. NaN would fail
                           // both comparisons and get through, hence the finite check above.
                           voice.pan = pan < -1.0f ? -1.0f : (pan > 1.0f ? 1.0f : pan);
                           return kOK;
                       });
}

// Mute is a separate flag, so the stored volume survives and applies again after unmuting.
Result Channel::setMute(bool mute)
{
    return SetKitVoice(*this,
                       [mute](KitVoice& voice)
                       {
                           voice.mute = mute;
                           return kOK;
                       });
}

Result Channel::setReverbProperties(const ReverbChannelProperties* properties)
{
    if (properties == nullptr)
        return kErrInvalidParam;
    // Copied before the lock is taken; the voice receives its own struct and the caller's may go
    // away after the call.
    const ReverbChannelProperties copy = *properties;
    return SetKitVoice(*this,
                       [copy](KitVoice& voice)
                       {
                           voice.reverb = copy;
                           return kOK;
                       });
}

Result Channel::set3DMinMaxDistance(float minDistance, float maxDistance)
{
    // Writing the test as !(max >= min) also rejects a NaN maximum. Equal distances and an
    // infinite maximum are accepted.
    if (!std::isfinite(minDistance) || !(maxDistance >= minDistance) || minDistance < 0.0f)
        return kErrInvalidParam;
    return SetKitVoice(*this,
                       [=](KitVoice& voice)
                       {
                           voice.minDistance = minDistance;
                           voice.maxDistance = maxDistance;
                           return kOK;
                       });
}

Result Channel::set3DDopplerLevel(float level)
{
    // The negated range test refuses NaN too, since every comparison with NaN is false. The cone,
    // pan level and spread checks rely on the same form.
    if (!(level >= 0.0f && level <= 5.0f))
        return kErrInvalidParam;
    return SetKitVoice(*this,
                       [level](KitVoice& voice)
                       {
                           voice.dopplerLevel = level;
                           return kOK;
                       });
}

Result Channel::set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume)
{
    // Keeps 0 <= inside <= outside <= 360. Inside 90 with outside 60 is refused; equal angles are
    // allowed.
    if (!(insideAngle >= 0.0f && insideAngle <= 360.0f && outsideAngle >= insideAngle &&
          outsideAngle <= 360.0f && outsideVolume >= 0.0f && outsideVolume <= 1.0f))
        return kErrInvalidParam;
    return SetKitVoice(*this,
                       [=](KitVoice& voice)
                       {
                           voice.coneInside = insideAngle;
                           voice.coneOutside = outsideAngle;
                           voice.coneOutsideVolume = outsideVolume;
                           return kOK;
                       });
}

Result Channel::set3DConeOrientation(const Vector* orientation)
{
    // The orientation is required, and KitFiniteVector lets null through, so null is tested
    // separately. The vector is stored as given, without being normalised.
    if (orientation == nullptr || !KitFiniteVector(orientation))
        return kErrInvalidParam;
    const Vector copy = *orientation;
    return SetKitVoice(*this,
                       [copy](KitVoice& voice)
                       {
                           voice.coneOrientation = copy;
                           return kOK;
                       });
}

// A null vector means keep the current value. Both are checked before either is stored, so a bad
// velocity can't leave a new position behind.
Result Channel::set3DAttributes(const Vector* position, const Vector* velocity)
{
    if (!KitFiniteVector(position) || !KitFiniteVector(velocity))
        return kErrInvalidParam;
    // The lambda captures the pointers, not copies. That works because it runs before this call
    // returns.
    return SetKitVoice(*this,
                       [=](KitVoice& voice)
                       {
                           if (position != nullptr)
                               voice.position = *position;
                           if (velocity != nullptr)
                               voice.velocity = *velocity;
                           return kOK;
                       });
}

// Either output may be null, and neither is written when the handle is stale.
Result Channel::get3DAttributes(Vector* position, Vector* velocity)
{
    return WithKitVoice(*this,
                        [position, velocity](KitSystem*, KitVoice& voice, uint32_t)
                        {
                            if (position != nullptr)
                                *position = voice.position;
                            if (velocity != nullptr)
                                *velocity = voice.velocity;
                            return kOK;
                        });
}

Result Channel::set3DPanLevel(float level)
{
    if (!(level >= 0.0f && level <= 1.0f))
        return kErrInvalidParam;
    return SetKitVoice(*this,
                       [level](KitVoice& voice)
                       {
                           voice.panLevel = level;
                           return kOK;
                       });
}

Result Channel::set3DSpread(float angle)
{
    if (!(angle >= 0.0f && angle <= 360.0f))
        return kErrInvalidParam;
    return SetKitVoice(*this,
                       [angle](KitVoice& voice)
                       {
                           voice.spread = angle;
                           return kOK;
                       });
}

Result Channel::setChannelGroup(ChannelGroup* group)
{
    return WithKitVoice(*this,
                        [group](KitSystem* system, KitVoice& voice, uint32_t)
                        {
                            // Null sends the voice back to the master group. The voice holds a
                            // plain pointer, which ChannelGroup::release redirects to the master
                            // before the group is destroyed.
                            voice.group = group != nullptr ? ToKit(group) : system->master;
                            return kOK;
                        });
}

Result Channel::getChannelGroup(ChannelGroup** group)
{
    return WithKitVoice(*this,
                        [group](KitSystem*, KitVoice& voice, uint32_t)
                        {
                            if (group != nullptr)
                                *group = voice.group;
                            return kOK;
                        });
}

// The pointer is stored as is; replacing it here frees nothing, so its lifetime stays with the
// caller.
Result Channel::setUserData(void* userData)
{
    return WithKitVoice(*this,
                        [userData](KitSystem*, KitVoice& voice, uint32_t)
                        {
                            voice.userData = userData;
                            return kOK;
                        });
}

Result Channel::getUserData(void** userData)
{
    // Cleared first, so a stale handle can't leave an old pointer in the caller's variable.
    if (userData != nullptr)
        *userData = nullptr;
    return WithKitVoice(*this,
                        [userData](KitSystem*, KitVoice& voice, uint32_t)
                        {
                            if (userData != nullptr)
                                *userData = voice.userData;
                            return kOK;
                        });
}
} // namespace AudioKit
