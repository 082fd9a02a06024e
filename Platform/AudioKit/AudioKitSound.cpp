/*
 * Manages one loaded sound: its play mode, its length and format, direct access to its samples,
 * and its release. Facts found at loading are read from info, while mode and user data are atomics
 * that are used without the system lock. lock and unlock bracket direct access to the data, and
 * System::playSound refuses the sound in between. release first cuts the ties to voices and
 * system, then gives back the stream and the sound itself.
 */
#include "Platform/AudioKit/Internal/KitObjects.h"
#include "Platform/AudioKit/Internal/KitStreamThread.h"

#include <algorithm>

namespace AudioKit
{
Result Sound::release()
{
    KitSound* sound = ToKit(this);
    KitSystem* system = sound->system;
    KitStream* stream = nullptr;
    {
        Mutex::AutoLock guard(system->lock);
        // A voice keeps a bare pointer to its sound, so those playing this one have to stop before
        // it is destroyed.
        for (KitVoice& voice : system->voices)
            if (voice.inUse && voice.sound == sound)
                StopKitVoice(system, voice);
        auto found = std::find(system->sounds.begin(), system->sounds.end(), sound);
        if (found != system->sounds.end())
            system->sounds.erase(found);
        // Taken over under the lock and cleared in the sound, so the stream is given back once, by
        // the code below.
        stream = sound->stream;
        sound->stream = nullptr;
    }
    // Outside the lock: the stream thread may be inside this sound's read callback.
    if (stream != nullptr)
    {
        if (system->streamThread != nullptr)
            system->streamThread->Remove(stream);
        else
            DestroyKitStream(stream);
    }
    DestroyKitSound(sound);
    return kOK;
}

Result Sound::setMode(uint32_t mode)
{
    KitSound* sound = ToKit(this);
    // Works on a copy of the present mode: a group of flags that the caller does not mention keeps
    // its setting. If both flags of a pair are passed, looping wins over not looping and 3D over
    // 2D.
    uint32_t current = sound->mode.load();
    if ((mode & (kModeLoopOff | kModeLoopNormal)) != 0)
        current = (current & ~(kModeLoopOff | kModeLoopNormal)) |
                  ((mode & kModeLoopNormal) != 0 ? kModeLoopNormal : kModeLoopOff);
    if ((mode & (kMode2D | kMode3D)) != 0)
        current = (current & ~(kMode2D | kMode3D)) | ((mode & kMode3D) != 0 ? kMode3D : kMode2D);
    // This flag can be added here but not taken away.
    if ((mode & kMode3DCustomRolloff) != 0)
        current |= kMode3DCustomRolloff;
    sound->mode.store(current);
    return kOK;
}

Result Sound::getMode(uint32_t* mode)
{
    if (mode == nullptr)
        return kErrInvalidParam;
    *mode = ToKit(this)->mode.load();
    return kOK;
}

Result Sound::getLength(uint32_t* length, TimeUnit unit)
{
    if (length == nullptr)
        return kErrInvalidParam;
    const KitFormatInfo& info = ToKit(this)->info;
    const uint64_t frames = info.lengthFrames;
    uint64_t value;
    switch (unit)
    {
    case kTimeUnitPCM:
        value = frames;
        break;
    case kTimeUnitMS:
        // For example, 22050 frames at 44100 Hz give 500 ms. A frequency of zero gives length 0
        // instead of a division by zero.
        value = info.frequency > 0.0f
                    ? static_cast<uint64_t>(static_cast<double>(frames) * 1000.0 / info.frequency)
                    : 0;
        break;
    case kTimeUnitPCMBytes:
    case kTimeUnitRawBytes:
        // Both byte units mean decoded size: 1000 frames of 2 channels with 2 bytes a sample are
        // 4000 bytes. The 64-bit result is capped at UINT32_MAX below.
        value = frames * static_cast<uint64_t>(info.channels * KitBytesPerSample(info.format));
        break;
    default:
        return kErrInvalidParam;
    }
    *length = value > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(value);
    return kOK;
}

Result Sound::getFormat(SoundType* type, SoundFormat* format, int* channels, int* bits)
{
    const KitFormatInfo& info = ToKit(this)->info;
    if (type != nullptr)
        *type = info.type;
    if (format != nullptr)
        *format = info.format;
    if (channels != nullptr)
        *channels = info.channels;
    if (bits != nullptr)
        *bits = info.bits;
    return kOK;
}

Result Sound::getCutShort(bool* cutShort)
{
    if (cutShort == nullptr)
        return kErrInvalidParam;
    *cutShort = ToKit(this)->info.cutShort;
    return kOK;
}

Result Sound::getDefaults(float* frequency, int* priority)
{
    const KitSound* sound = ToKit(this);
    if (frequency != nullptr)
        *frequency = sound->info.frequency;
    if (priority != nullptr)
        *priority = sound->priority;
    return kOK;
}

Result Sound::lock(uint32_t offset, uint32_t length, void** part1, void** part2, uint32_t* length1,
                   uint32_t* length2)
{
    if (part1 == nullptr || length1 == nullptr)
        return kErrInvalidParam;
    *part1 = nullptr;
    *length1 = 0;
    if (part2 != nullptr)
        *part2 = nullptr;
    if (length2 != nullptr)
        *length2 = 0;
    KitSound* sound = ToKit(this);
    Mutex::AutoLock guard(sound->system->lock);
    // A stream has no complete block of samples in memory that could be handed out.
    if (sound->stream != nullptr || sound->data == nullptr)
        return kErrBadCommand;
    if (offset >= sound->dataBytes)
        return kErrInvalidParam;
    // The data is one straight block, so the second part stays empty. With 1000 bytes, offset 900
    // and length 200, the first part is 100 bytes long.
    const size_t left = sound->dataBytes - offset;
    *part1 = sound->data + offset;
    *length1 = static_cast<uint32_t>(length < left ? length : left);
    sound->locked = true;
    return kOK;
}

Result Sound::unlock(void* part1, void* part2, uint32_t length1, uint32_t length2)
{
    (void)part2;
    (void)length1;
    (void)length2;
    KitSound* sound = ToKit(this);
    Mutex::AutoLock guard(sound->system->lock);
    // Only a matching earlier lock makes this valid. The caller wrote straight into the samples,
    // so there is nothing to copy back.
    if (!sound->locked || part1 == nullptr)
        return kErrInvalidParam;
    sound->locked = false;
    return kOK;
}

Result Sound::getUserData(void** userData)
{
    if (userData == nullptr)
        return kErrInvalidParam;
    *userData = ToKit(this)->userData.load();
    return kOK;
}

Result Sound::setUserData(void* userData)
{
    ToKit(this)->userData.store(userData);
    return kOK;
}
} // namespace AudioKit
