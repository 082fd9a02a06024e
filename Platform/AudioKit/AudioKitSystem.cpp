/*
 * Runs the audio system: it owns the voices, sounds, groups, DSPs and reverb zones, and builds and
 * tears down what mixing needs. The output, its file and clock, the speaker mode and the block
 * size are fixed before init, and the create and play calls need an initialised system. Playing
 * fills a voice, which update then keeps refreshed; with a clock-paced output, update also mixes
 * the blocks that are due. The system lock guards the lists and voices, but is not held while a
 * sound is decoded or the output is opened.
 */
#include "Platform/AudioKit/Internal/KitByteSource.h"
#include "Platform/AudioKit/Internal/KitEffect.h"
#include "Platform/AudioKit/Internal/KitObjects.h"
#include "Platform/AudioKit/Internal/KitOutput.h"
#include "Platform/AudioKit/Internal/KitStreamThread.h"

#include <chrono>
#include <cmath>
#include <cstring>

namespace AudioKit
{
namespace
{
// A steady clock does not jump when the time of day is changed, which would otherwise make update
// mix a burst of blocks or none.
double KitMonotonicSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Gives seconds. The zero point does not matter, because update uses only the distance from
// clockOrigin.
double KitOutputClock(const KitSystem& system)
{
    return system.outputClock != nullptr ? system.outputClock(system.outputClockData) : KitMonotonicSeconds();
}

bool KitFinite(float value)
{
    return std::isfinite(value);
}

// On success the group is already in system->groups, which is the list that owns it. Linking it to
// a parent is left to the caller.
KitGroup* NewKitGroup(KitSystem* system, const char* name)
{
    KitGroup* group = KitNew<KitGroup>(kMemoryNormal);
    if (group == nullptr)
        return nullptr;
    group->system = system;
    // A name that is too long is cut to fit, and a null one becomes empty.
    std::snprintf(group->name, sizeof(group->name), "%s", name != nullptr ? name : "");
    // The master group is made while init is still under way and the flag is false, so it skips
    // this step.
    if (system->initialized && !AllocateKitGroupBuffer(system, group))
    {
        // The group is not in the list yet, so CloseKitSystem would not find it and it has to be
        // freed here.
        DestroyKitGroup(system, group);
        return nullptr;
    }
    system->groups.push_back(group);
    return group;
}

// Also cleans up after a failed init, which is why the output and the stream thread may be missing
// and are tested first. Settings made before init are kept, so the system can be initialised
// again.
void CloseKitSystem(KitSystem* system)
{
    // The output goes first, since it is what draws on the voices, buffers and sounds that are
    // freed below.
    if (system->output != nullptr)
    {
        system->output->Close();
        DestroyKitOutput(system->output);
        system->output = nullptr;
    }
    if (system->streamThread != nullptr)
        system->streamThread->Stop();
    Mutex::AutoLock guard(system->lock);
    // Voices point to sounds, DSPs and groups, so they are stopped before those are destroyed.
    for (KitVoice& voice : system->voices)
        if (voice.inUse)
            StopKitVoice(system, voice);
    // What the caller did not release goes with the system.
    for (KitSound* sound : system->sounds)
    {
        // The stream is handed back through its thread and the pointer cleared, so DestroyKitSound
        // finds no stream to deal with.
        if (sound->stream != nullptr && system->streamThread != nullptr)
        {
            system->streamThread->Remove(sound->stream);
            sound->stream = nullptr;
        }
        DestroyKitSound(sound);
    }
    system->sounds.clear();
    for (KitDSP* dsp : system->dsps)
        DestroyKitDSP(dsp);
    system->dsps.clear();
    for (KitReverb* reverb : system->reverbs)
        KitDelete(reverb, kMemoryNormal);
    system->reverbs.clear();
    for (KitGroup* group : system->groups)
        DestroyKitGroup(system, group);
    system->groups.clear();
    // The master was in the list above and is freed with it; only the pointer is left to clear.
    system->master = nullptr;
    ReleaseKitMixer(system);
    DestroyKitEffect(system->reverbEffect);
    system->reverbEffect = nullptr;
    // The next init creates a fresh effect. Forgetting the applied zone makes ApplyKitReverbZones
    // send its settings again.
    system->reverbApplied = nullptr;
    system->reverbWeight = 0.0f;
    if (system->streamThread != nullptr)
    {
        // The thread object has to last until here, because the loop over the sounds calls Remove
        // on it.
        KitDelete(system->streamThread, kMemoryNormal);
        system->streamThread = nullptr;
    }
    system->voices.clear();
    // clear alone would keep the memory of the voices reserved.
    system->voices.shrink_to_fit();
    system->initialized = false;
}

// The environment of the zone nearest the listener, weighted 1 inside its minimum distance
// and 0 beyond its maximum.
void ApplyKitReverbZones(KitSystem* system)
{
    // The choice goes by weight, not by bare distance, so a large zone can win over a small one
    // whose centre is closer.
    const KitReverb* best = nullptr;
    float bestWeight = 0.0f;
    for (const KitReverb* reverb : system->reverbs)
    {
        if (!reverb->active)
            continue;
        const float dx = system->listener.position.x - reverb->position.x;
        const float dy = system->listener.position.y - reverb->position.y;
        const float dz = system->listener.position.z - reverb->position.z;
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        // With distances 10 and 30, a listener 15 away gets (30 - 15) / (30 - 10) = 0.75. Equal
        // distances make a hard edge, 1 inside and 0 outside, and do not reach the division.
        float weight;
        if (distance <= reverb->minDistance)
            weight = 1.0f;
        else if (distance >= reverb->maxDistance || reverb->maxDistance <= reverb->minDistance)
            weight = 0.0f;
        else
            weight = (reverb->maxDistance - distance) / (reverb->maxDistance - reverb->minDistance);
        // Strictly greater, so the earlier zone in the list wins a tie and a zone of weight 0 is
        // not picked.
        if (weight > bestWeight)
        {
            best = reverb;
            bestWeight = weight;
        }
    }
    // A silent zone, such as one still on preset 0, can win the choice, but then the reverb gets
    // weight 0.
    system->reverbWeight = best != nullptr && best->properties.room > -10000 ? bestWeight : 0.0f;
    if (best == nullptr || system->reverbEffect == nullptr)
        return;
    // The weight may change on each update, but the effect is set again only for another zone or
    // edited properties. Comparing with a stored copy is what notices a call of
    // Reverb::setProperties on the same zone.
    if (system->reverbApplied == best &&
        std::memcmp(&system->reverbAppliedProperties, &best->properties, sizeof(ReverbProperties)) == 0)
        return;
    const ReverbProperties& p = best->properties;
    // The numbers below are parameter indexes of the kDSPTypeSFXReverb effect, so their order must
    // agree with that effect's parameter table.
    KitEffect* effect = system->reverbEffect;
    effect->SetParameter(0, -10000.0f); // the bus carries the wet part only
    effect->SetParameter(1, static_cast<float>(p.room));
    effect->SetParameter(2, static_cast<float>(p.roomHF));
    effect->SetParameter(3, p.decayTime);
    effect->SetParameter(4, p.decayHFRatio);
    effect->SetParameter(5, static_cast<float>(p.reflections));
    effect->SetParameter(6, p.reflectionsDelay);
    effect->SetParameter(7, static_cast<float>(p.reverb));
    effect->SetParameter(8, p.reverbDelay);
    effect->SetParameter(9, p.diffusion);
    effect->SetParameter(10, p.density);
    effect->SetParameter(11, p.hfReference);
    effect->SetParameter(12, static_cast<float>(p.roomLF));
    effect->SetParameter(13, p.lfReference);
    system->reverbApplied = best;
    system->reverbAppliedProperties = p;
}

// Returns a cleared voice marked as in use and writes its slot to index. Null means a slot number
// beyond the end or, for a negative channelIndex, no voice that may be taken. Call it with the
// system lock held.
KitVoice* TakeKitVoice(KitSystem* system, int channelIndex, int priority, uint32_t* index)
{
    // A caller who names a slot gets it whatever plays there; priorities are not compared.
    if (channelIndex >= 0)
    {
        if (static_cast<size_t>(channelIndex) >= system->voices.size())
            return nullptr;
        *index = static_cast<uint32_t>(channelIndex);
    }
    else
    {
        // A higher number means less important. If busy voices have priorities 10, 200 and 128 and
        // the new one has 128, the voice with 200 is taken; if all are below 128, none is. A free
        // slot ends the search at once.
        int steal = -1;
        for (size_t i = 0; i < system->voices.size(); ++i)
        {
            const KitVoice& voice = system->voices[i];
            if (!voice.inUse)
            {
                steal = static_cast<int>(i);
                break;
            }
            // The least important voice that is no more important than the new one.
            if (voice.priority >= priority && (steal < 0 || voice.priority > system->voices[steal].priority))
                steal = static_cast<int>(i);
        }
        if (steal < 0)
            return nullptr;
        *index = static_cast<uint32_t>(steal);
    }
    KitVoice& voice = system->voices[*index];
    if (voice.inUse)
        StopKitVoice(system, voice);
    // Read before the voice is reset, which would wipe it. A new generation makes handles to the
    // slot's former sound stop matching.
    const uint32_t generation = voice.generation + 1;
    voice = KitVoice();
    // A handle has room for only the low bits of the generation, and these must not all be zero.
    // If the index took 12 bits, 20 would be left, and generation 0x100000 would become 0x100001.
    voice.generation =
        (generation & ((1u << (32 - kKitVoiceIndexBits)) - 1)) == 0 ? generation + 1 : generation;
    voice.inUse = true;
    // A new voice plays through the master group until it is moved elsewhere.
    voice.group = system->master;
    return &voice;
}
} // namespace

void DestroyKitDSP(KitDSP* dsp)
{
    if (dsp == nullptr)
        return;
    DestroyKitEffect(dsp->effect);
    KitDelete(dsp, kMemoryNormal);
}

void DestroyKitGroup(KitSystem* system, KitGroup* group)
{
    (void)system;
    KitFree(group->buffer, kMemoryDSPBuffer);
    KitDelete(group, kMemoryNormal);
}

Result System_Create(System** system)
{
    // The caller owns the new object and gives it back with System::release. It takes settings at
    // once, but makes no sound before init.
    if (system == nullptr)
        return kErrInvalidParam;
    *system = KitNew<KitSystem>(kMemoryNormal);
    return *system != nullptr ? kOK : kErrMemory;
}

// Works in two stages: the internal parts are built under the lock, then the output is opened and
// started without it. A failure in either stage goes through CloseKitSystem.
Result System::init(int maxChannels, uint32_t flags, void* extraDriverData)
{
    (void)flags;
    (void)extraDriverData;
    KitSystem* system = ToKit(this);
    {
        Mutex::AutoLock guard(system->lock);
        if (system->initialized)
            return kErrInitialized;
        if (maxChannels < 1 || maxChannels > kKitMaxVoices)
            return kErrInvalidParam;
        // The vector reports lack of memory by an exception, which is turned into a result code
        // here.
        try
        {
            system->voices.assign(static_cast<size_t>(maxChannels), KitVoice());
        }
        catch (const std::bad_alloc&)
        {
            return kErrMemory;
        }
        system->master = NewKitGroup(system, "Master");
        system->reverbEffect = CreateKitEffect(kDSPTypeSFXReverb, static_cast<float>(system->sampleRate));
        system->streamThread = KitNew<KitStreamThread>(kMemoryNormal);
        // The parts are created first and checked together, so one clean-up path serves them all.
        if (system->master == nullptr || system->reverbEffect == nullptr || system->streamThread == nullptr ||
            !AllocateKitMixer(system))
        {
            CloseKitSystem(system);
            return kErrMemory;
        }
        // Starts again from zero when a closed system is initialised once more, to match the new
        // clockOrigin.
        system->dspClock.store(0);
        system->initialized = true;
    }
    // The output may start mixing at once: everything it needs exists.
    switch (system->outputType)
    {
    case kOutputNoSound:
        system->output = CreateKitNoSoundOutput();
        break;
    case kOutputWavWriter:
        system->output = CreateKitWavOutput(system->outputFile);
        break;
    default:
        system->output = CreateKitSDLOutput();
        break;
    }
    Result opened = system->output != nullptr ? system->output->Open(system) : kErrMemory;
    // The stream thread is started only if the output opened.
    if (opened == kOK && !system->streamThread->Start())
        opened = kErrInitialization;
    if (opened != kOK)
    {
        CloseKitSystem(system);
        // Memory and argument errors reach the caller as they are; other failures, including that
        // of the stream thread, are reported as kErrOutputInit.
        return opened == kErrMemory || opened == kErrInvalidParam ? opened : kErrOutputInit;
    }
    // Taken just before the start, so the time spent on opening the output is not counted as sound
    // that is due.
    system->clockOrigin = KitOutputClock(*system);
    system->output->Start();
    return kOK;
}

Result System::close()
{
    KitSystem* system = ToKit(this);
    // Closing before init or a second time does nothing and counts as success.
    if (!system->initialized)
        return kOK;
    CloseKitSystem(system);
    return kOK;
}

Result System::release()
{
    KitSystem* system = ToKit(this);
    // Has to come before the delete, as it frees what the system still owns.
    close();
    KitDelete(system, kMemoryNormal);
    return kOK;
}

Result System::update()
{
    KitSystem* system = ToKit(this);
    if (!system->initialized)
        return kErrUninitialized;
    {
        Mutex::AutoLock guard(system->lock);
        // Zones and voices are brought up to date before the mixing below, so changes made since
        // the last update are in the next block.
        ApplyKitReverbZones(system);
        for (size_t i = 0; i < system->voices.size(); ++i)
            if (system->voices[i].inUse)
                RefreshKitVoice(system, static_cast<uint32_t>(i), system->voices[i]);
    }
    // Other outputs ask for blocks at their own pace, so the work of update ends here for them.
    if (!system->output->IsClockPaced())
        return kOK;
    const double elapsed = KitOutputClock(*system) - system->clockOrigin;
    // A clock supplied by the caller may stand still, run backwards or give NaN; then nothing is
    // mixed this time.
    if (!std::isfinite(elapsed) || elapsed <= 0.0)
        return kOK;
    const uint64_t due = static_cast<uint64_t>(elapsed * system->sampleRate);
    // Only whole blocks are mixed. At 48000 Hz with blocks of 1024, 0.05 seconds make 2400 frames
    // due: two blocks bring the clock to 2048, and the remaining 352 wait for a later call. The
    // loop relies on MixKitBlock to advance dspClock.
    while (system->dspClock.load() + system->blockLength <= due)
    {
        // The stream thread fills every ring first, so a stream never runs dry here.
        if (system->streamThread->HasStreams())
            system->streamThread->FillAndWait();
        // Taken anew for each block and only after the wait above, so the lock is not held while
        // the streams fill.
        Mutex::AutoLock guard(system->lock);
        MixKitBlock(system, system->outputBlock);
        // Reported once: the output writes nothing after a failure.
        if (!system->output->WriteBlock(system->outputBlock, system->blockLength) && !system->outputFailed)
        {
            // Later updates go on mixing and return kOK, so the clock and the voices keep moving
            // without the output.
            system->outputFailed = true;
            return kErrOutputDriverCall;
        }
    }
    return kOK;
}
Result System::setOutput(OutputType output)
{
    KitSystem* system = ToKit(this);
    Mutex::AutoLock guard(system->lock);
    if (system->initialized)
        return kErrInitialized;
    // Only these three are accepted, which is why init can treat its default case as automatic
    // detection.
    if (output != kOutputAutoDetect && output != kOutputNoSound && output != kOutputWavWriter)
        return kErrInvalidParam;
    system->outputType = output;
    return kOK;
}

Result System::getOutput(OutputType* output)
{
    if (output == nullptr)
        return kErrInvalidParam;
    *output = ToKit(this)->outputType;
    return kOK;
}

Result System::setOutputFile(const char* path)
{
    KitSystem* system = ToKit(this);
    Mutex::AutoLock guard(system->lock);
    if (system->initialized)
        return kErrInitialized;
    // A path as long as the buffer is refused too, since the closing zero needs a place. It is not
    // cut short, as that would name another file.
    if (path == nullptr || std::strlen(path) >= sizeof(system->outputFile))
        return kErrInvalidParam;
    std::snprintf(system->outputFile, sizeof(system->outputFile), "%s", path);
    return kOK;
}

Result System::setOutputClock(double (*clock)(void* userData), void* userData)
{
    KitSystem* system = ToKit(this);
    Mutex::AutoLock guard(system->lock);
    if (system->initialized)
        return kErrInitialized;
    // The callback must return seconds. Passing null goes back to the built-in clock.
    system->outputClock = clock;
    system->outputClockData = userData;
    return kOK;
}

Result System::getNumDrivers(int* count)
{
    if (count == nullptr)
        return kErrInvalidParam;
    KitSystem* system = ToKit(this);
    // The clock-paced outputs have exactly one "device": themselves.
    *count = system->outputType == kOutputAutoDetect ? CountKitSDLDrivers() : 1;
    return kOK;
}

Result System::getDriver(int* driver)
{
    if (driver == nullptr)
        return kErrInvalidParam;
    *driver = ToKit(this)->driver;
    return kOK;
}

Result System::setDriver(int driver)
{
    KitSystem* system = ToKit(this);
    int count = 0;
    // The valid range is 0 to count - 1, so with no device at all no driver number is accepted.
    getNumDrivers(&count);
    if (driver < 0 || driver >= count)
        return kErrInvalidParam;
    // The output always plays on SDL's default device; a running system keeps it.
    system->driver = driver;
    return kOK;
}

Result System::getDriverCaps(int driver, uint32_t* caps, SpeakerMode* speakerMode)
{
    int count = 0;
    getNumDrivers(&count);
    if (driver < 0 || driver >= count)
        return kErrInvalidParam;
    if (caps != nullptr)
        *caps = 0;
    if (speakerMode != nullptr)
        *speakerMode = kSpeakerModeStereo;
    return kOK;
}

Result System::setSpeakerMode(SpeakerMode mode)
{
    KitSystem* system = ToKit(this);
    Mutex::AutoLock guard(system->lock);
    if (system->initialized)
        return kErrInitialized;
    if (mode < kSpeakerModeRaw || mode > kSpeakerModeStereoMatrix)
        return kErrInvalidSpeaker;
    system->speakerMode = mode;
    return kOK;
}

Result System::getSpeakerMode(SpeakerMode* mode)
{
    if (mode == nullptr)
        return kErrInvalidParam;
    *mode = ToKit(this)->speakerMode;
    return kOK;
}

Result System::setDSPBufferSize(uint32_t length, int count)
{
    KitSystem* system = ToKit(this);
    Mutex::AutoLock guard(system->lock);
    if (system->initialized)
        return kErrInitialized;
    // One block is the step in which update mixes: 1024 frames at 48000 Hz are about 21 ms.
    if (length < 64 || length > 8192 || count < 2 || count > 16)
        return kErrInvalidParam;
    system->blockLength = length;
    system->blockCount = count;
    return kOK;
}

Result System::getDSPBufferSize(uint32_t* length, int* count)
{
    KitSystem* system = ToKit(this);
    if (length != nullptr)
        *length = system->blockLength;
    if (count != nullptr)
        *count = system->blockCount;
    return kOK;
}

Result System::setStreamBufferSize(uint32_t size, TimeUnit unit)
{
    KitSystem* system = ToKit(this);
    Mutex::AutoLock guard(system->lock);
    switch (unit)
    {
    case kTimeUnitRawBytes:
    case kTimeUnitPCMBytes:
        break;
    case kTimeUnitPCM:
        // Two channels of 4 bytes each make 8 bytes a frame.
        size *= 8; // stereo floats at most: the ring's frames
        break;
    case kTimeUnitMS:
        // 400 ms at 48000 Hz are 19200 frames, or 153600 bytes. The product of time and rate is
        // formed in 64 bits because it can exceed 32.
        size = static_cast<uint32_t>(static_cast<uint64_t>(size) * system->sampleRate / 1000 * 8);
        break;
    default:
        return kErrInvalidParam;
    }
    // The limits, 1024 bytes and 64 MiB, apply to the converted size, not to the number the caller
    // passed.
    if (size < 1024 || size > (64u << 20))
        return kErrInvalidParam;
    system->streamBufferBytes = size;
    return kOK;
}

Result System::setCallback(SystemCallback callback)
{
    KitSystem* system = ToKit(this);
    Mutex::AutoLock guard(system->lock);
    system->callback = callback;
    return kOK;
}

Result System::set3DRolloffCallback(RolloffCallback callback)
{
    KitSystem* system = ToKit(this);
    Mutex::AutoLock guard(system->lock);
    system->rolloff = callback;
    return kOK;
}

Result System::set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale)
{
    // NaN would pass the comparisons, so the finite tests are needed as well. Doppler and rolloff
    // may be switched off with 0, but a distance factor must be above 0.
    if (!KitFinite(dopplerScale) || !KitFinite(distanceFactor) || !KitFinite(rolloffScale) ||
        dopplerScale < 0.0f || distanceFactor <= 0.0f || rolloffScale < 0.0f)
        return kErrInvalidParam;
    KitSystem* system = ToKit(this);
    Mutex::AutoLock guard(system->lock);
    system->dopplerScale = dopplerScale;
    system->distanceFactor = distanceFactor;
    system->rolloffScale = rolloffScale;
    return kOK;
}

Result System::set3DListenerAttributes(int listener, const Vector* position, const Vector* velocity,
                                       const Vector* forward, const Vector* up)
{
    // There is a single listener, number 0. Null vectors below leave the stored value alone, so
    // one attribute can be updated by itself.
    if (listener != 0)
        return kErrInvalidParam;
    KitSystem* system = ToKit(this);
    Mutex::AutoLock guard(system->lock);
    if (position != nullptr)
        system->listener.position = *position;
    if (velocity != nullptr)
        system->listener.velocity = *velocity;
    if (forward != nullptr)
        system->listener.forward = *forward;
    if (up != nullptr)
        system->listener.up = *up;
    return kOK;
}

Result System::getSoftwareFormat(int* sampleRate, SoundFormat* format, int* outputChannels,
                                 int* maxInputChannels)
{
    KitSystem* system = ToKit(this);
    if (sampleRate != nullptr)
        *sampleRate = system->sampleRate;
    if (format != nullptr)
        *format = kSoundFormatPCMFloat;
    if (outputChannels != nullptr)
        *outputChannels = 2;
    if (maxInputChannels != nullptr)
        *maxInputChannels = kKitMaxChannels;
    return kOK;
}

Result System::getDSPClock(uint32_t* clockHigh, uint32_t* clockLow)
{
    // Read once, so both halves belong to the same moment. A clock of 4294967301 gives high 1 and
    // low 5.
    const uint64_t clock = ToKit(this)->dspClock.load();
    if (clockHigh != nullptr)
        *clockHigh = static_cast<uint32_t>(clock >> 32);
    if (clockLow != nullptr)
        *clockLow = static_cast<uint32_t>(clock);
    return kOK;
}

Result System::getChannelsPlaying(int* channels)
{
    if (channels == nullptr)
        return kErrInvalidParam;
    KitSystem* system = ToKit(this);
    Mutex::AutoLock guard(system->lock);
    int count = 0;
    // Voices that were started paused are in use and count as well.
    for (const KitVoice& voice : system->voices)
        count += voice.inUse ? 1 : 0;
    *channels = count;
    return kOK;
}

Result System::getMasterChannelGroup(ChannelGroup** group)
{
    if (group == nullptr)
        return kErrInvalidParam;
    KitSystem* system = ToKit(this);
    *group = system->master;
    // The master exists only between init and close; outside that time the caller gets null and an
    // error.
    return system->master != nullptr ? kOK : kErrUninitialized;
}

Result System::createChannelGroup(const char* name, ChannelGroup** group)
{
    if (group == nullptr)
        return kErrInvalidParam;
    *group = nullptr;
    KitSystem* system = ToKit(this);
    Mutex::AutoLock guard(system->lock);
    if (!system->initialized)
        return kErrUninitialized;
    KitGroup* created = NewKitGroup(system, name);
    if (created == nullptr)
        return kErrMemory;
    created->parent = system->master;
    // The parent's list is only a link for the group tree; system->groups remains the owner.
    system->master->children.push_back(created);
    *group = created;
    return kOK;
}

Result System::createSound(const char* nameOrData, uint32_t mode, CreateSoundExInfo* info, Sound** sound)
{
    if (sound == nullptr)
        return kErrInvalidParam;
    *sound = nullptr;
    KitSystem* system = ToKit(this);
    if (!system->initialized)
        return kErrUninitialized;
    // Decoding (and a user sample's read callback) runs without the lock.
    KitSound* created = nullptr;
    // Until it is added to the list below, the new sound belongs to this call alone.
    const Result result = CreateKitSound(system, nameOrData, mode, info, &created);
    if (result != kOK)
        return result;
    Mutex::AutoLock guard(system->lock);
    // Asked a second time because another thread may have closed the system while the sound was
    // being decoded without the lock.
    if (!system->initialized)
    {
        DestroyKitSound(created);
        return kErrUninitialized;
    }
    system->sounds.push_back(created);
    // The thread learns of the stream only when the sound is registered, so CloseKitSystem can
    // find and remove it.
    if (created->stream != nullptr)
        system->streamThread->Add(created->stream);
    *sound = created;
    return kOK;
}

Result System::playSound(int channelIndex, Sound* sound, bool paused, Channel* channel)
{
    if (sound == nullptr || channel == nullptr)
        return kErrInvalidParam;
    *channel = Channel();
    KitSystem* system = ToKit(this);
    Mutex::AutoLock guard(system->lock);
    if (!system->initialized)
        return kErrUninitialized;
    KitSound* kitSound = ToKit(sound);
    // While the caller may be writing to the samples, the sound must not be mixed.
    if (kitSound->locked)
        return kErrBadCommand;
    // A stream plays on one channel at a time: playing it again restarts it there.
    if (kitSound->stream != nullptr)
        for (KitVoice& voice : system->voices)
            if (voice.inUse && voice.sound == kitSound)
                StopKitVoice(system, voice);
    uint32_t index = 0;
    KitVoice* voice = TakeKitVoice(system, channelIndex, kitSound->priority, &index);
    // With a slot named by the caller, the number itself was wrong; otherwise no voice was free or
    // could be taken.
    if (voice == nullptr)
        return channelIndex >= 0 ? kErrInvalidParam : kErrChannelAlloc;
    const uint32_t mode = kitSound->mode.load();
    // The voice starts from the sound's defaults but has its own copies, so changing one channel
    // leaves other plays of the sound alone.
    voice->sound = kitSound;
    voice->mode = mode;
    voice->frequency = kitSound->info.frequency;
    voice->priority = kitSound->priority;
    voice->paused = paused;
    if (kitSound->stream != nullptr)
    {
        // The loop setting is stored before the reset is requested and the thread woken, so
        // refilling from frame 0 starts with the right one.
        kitSound->stream->loop.store((mode & kModeLoopNormal) != 0);
        RequestKitStreamReset(kitSound->stream, 0);
        system->streamThread->Wake();
    }
    // Works out the voice's derived state now, instead of leaving it unset until the next update.
    RefreshKitVoice(system, index, *voice);
    *channel = KitAccess::MakeChannel(system, index, voice->generation);
    return kOK;
}

Result System::playDSP(int channelIndex, DSP* dsp, bool paused, Channel* channel)
{
    if (dsp == nullptr || channel == nullptr)
        return kErrInvalidParam;
    *channel = Channel();
    KitSystem* system = ToKit(this);
    Mutex::AutoLock guard(system->lock);
    if (!system->initialized)
        return kErrUninitialized;
    KitDSP* kitDSP = ToKit(dsp);
    // A DSP is either part of a group's chain or the source of one channel, not both. A handle
    // left from a channel that has ended no longer finds a voice, so the DSP can be played again.
    if (kitDSP->group != nullptr || FindKitVoice(system, kitDSP->generatorChannel) != nullptr)
        return kErrDSPConnection;
    uint32_t index = 0;
    // A DSP has no priority of its own, so 128 is used when looking for a voice to take.
    KitVoice* voice = TakeKitVoice(system, channelIndex, 128, &index);
    if (voice == nullptr)
        return channelIndex >= 0 ? kErrInvalidParam : kErrChannelAlloc;
    voice->generator = kitDSP;
    voice->mode = kMode2D | kModeLoopOff;
    // Runs the generator at the rate of the mixer.
    voice->frequency = static_cast<float>(system->sampleRate);
    voice->paused = paused;
    RefreshKitVoice(system, index, *voice);
    *channel = KitAccess::MakeChannel(system, index, voice->generation);
    // Remembered so that the test above can refuse a second play while this one lasts.
    kitDSP->generatorChannel = KitAccess::ChannelID(*channel);
    return kOK;
}

Result System::createDSPByType(DSPType type, DSP** dsp)
{
    if (dsp == nullptr)
        return kErrInvalidParam;
    *dsp = nullptr;
    KitSystem* system = ToKit(this);
    Mutex::AutoLock guard(system->lock);
    if (!system->initialized)
        return kErrUninitialized;
    int count = 0;
    const KitParameterRange* ranges = GetKitEffectParameters(type, &count);
    // A type without a parameter table is one this kit does not offer.
    if (ranges == nullptr)
        return kErrUnsupported;
    KitDSP* created = KitNew<KitDSP>(kMemoryNormal);
    if (created == nullptr)
        return kErrMemory;
    created->system = system;
    created->type = type;
    created->effect = CreateKitEffect(type, static_cast<float>(system->sampleRate));
    if (created->effect == nullptr)
    {
        DestroyKitDSP(created);
        return kErrMemory;
    }
    created->parameterCount = count;
    // Fills the copy that getParameter reads. The effect is not sent these values, so this relies
    // on CreateKitEffect starting from the same defaults.
    for (int i = 0; i < count; ++i)
        created->parameters[i] = ranges[i].defaultValue;
    system->dsps.push_back(created);
    *dsp = created;
    return kOK;
}

Result System::createDSP(const DSPDescription* description, DSP** dsp)
{
    if (description == nullptr || dsp == nullptr)
        return kErrInvalidParam;
    *dsp = nullptr;
    KitSystem* system = ToKit(this);
    Mutex::AutoLock guard(system->lock);
    if (!system->initialized)
        return kErrUninitialized;
    KitDSP* created = KitNew<KitDSP>(kMemoryNormal);
    if (created == nullptr)
        return kErrMemory;
    created->system = system;
    // The work is done by the caller's read function, so no effect is created and there is no
    // parameter table to look up.
    created->type = kDSPTypeUnknown;
    created->read = description->read;
    created->userData = description->userData;
    system->dsps.push_back(created);
    *dsp = created;
    return kOK;
}

Result System::createReverb(Reverb** reverb)
{
    if (reverb == nullptr)
        return kErrInvalidParam;
    *reverb = nullptr;
    KitSystem* system = ToKit(this);
    Mutex::AutoLock guard(system->lock);
    if (!system->initialized)
        return kErrUninitialized;
    KitReverb* created = KitNew<KitReverb>(kMemoryNormal);
    if (created == nullptr)
        return kErrMemory;
    created->system = system;
    // Preset 0 has room -10000, so a new zone adds no reverb until setProperties gives it another
    // environment.
    created->properties = *GetReverbPreset(0);
    system->reverbs.push_back(created);
    *reverb = created;
    return kOK;
}
} // namespace AudioKit
