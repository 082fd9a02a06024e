#pragma once
// The records behind the kit's handles. The public classes have no data: each handle points at
// one of these, which derive from them. Everything here is guarded by the system's lock, except
// what the stream thread shares (KitStream's atomics) and the fields marked as read without it.
//
// Index:
//   KitStream   the ring of decoded frames a stream sound plays from
//   KitSound    a sample (all frames in memory) or a stream
//   KitDSP      a built-in effect or a user DSP; in one group's chain or generating for one voice
//   KitGroup    a node of the group tree: voices and child groups mix into it, its chain runs, its
//               volume applies
//   KitReverb   a 3D reverb zone
//   KitVoice    one playing channel
//   KitSystem   the lists of all of the above, the mixer's buffers, the output, the stream thread

#include "Platform/AudioKit/AudioKit.h"
#include "Platform/AudioKit/Internal/KitDecoder.h"
#include "Platform/AudioKit/Internal/KitMemory.h"
#include "Platform/AudioKit/Internal/KitOutputLimiter.h"
#include "Runtime/Core/Threads/Mutex.h"

#include <atomic>
#include <cstdint>

namespace AudioKit
{
class KitEffect;
class KitOutput;
class KitStreamThread;
struct KitSystem;

struct KitSound;

struct KitStream
{
    KitSound* owner = nullptr;
    KitDecoder* decoder = nullptr;
    // A user stream reads through the sound's callbacks instead.
    bool user = false;
    int channels = 0;
    SoundFormat format = kSoundFormatNone;
    uint64_t userLengthFrames = 0;
    uint64_t userPosition = 0;
    uint32_t chunkFrames = 1024;
    float* ring = nullptr;
    uint32_t capacityFrames = 0;
    uint8_t* scratch = nullptr; // one chunk in the native format
    // Totals of frames written by the stream thread and consumed by the mixer.
    std::atomic<uint64_t> written{0};
    std::atomic<uint64_t> consumed{0};
    // Set by the stream thread at the data's end (without looping) or on bad data.
    std::atomic<bool> ended{false};
    std::atomic<bool> loop{false};
    // A request (under the system's lock) to restart at resetFrame; the ring reads as empty
    // until the stream thread has served it.
    std::atomic<uint32_t> resetRequested{0};
    std::atomic<uint32_t> resetServed{0};
    uint64_t resetFrame = 0;
    // Released with its sound: the stream thread deletes it after its pass.
    std::atomic<bool> dead{false};
    KitStream* nextInThread = nullptr;
};

struct KitSound final : Sound
{
    KitSystem* system = nullptr;
    // Read without the lock (stream-thread callbacks ask for them).
    std::atomic<uint32_t> mode{0};
    KitFormatInfo info;
    int priority = 128;
    std::atomic<void*> userData{nullptr};
    // Sample data in the native format (kMemorySampleData).
    uint8_t* data = nullptr;
    size_t dataBytes = 0;
    KitStream* stream = nullptr;
    PCMReadCallback readCallback = nullptr;
    PCMSetPositionCallback setPositionCallback = nullptr;
    bool locked = false;
};

struct KitGroup;

struct KitDSP final : DSP
{
    KitSystem* system = nullptr;
    DSPType type = kDSPTypeUnknown;
    DSPReadCallback read = nullptr;
    void* userData = nullptr;
    bool bypass = false;
    bool active = true;
    KitGroup* group = nullptr;
    // The voice it generates for (channel ID), 0 when none.
    uint32_t generatorChannel = 0;
    float parameters[16] = {};
    int parameterCount = 0;
    KitEffect* effect = nullptr;
};

struct KitGroup final : ChannelGroup
{
    KitSystem* system = nullptr;
    char name[32] = {};
    float volume = 1.0f;
    KitGroup* parent = nullptr;
    KitVector<KitGroup*> children;
    KitVector<KitDSP*> chain;
    // Stereo frames of the block being mixed.
    float* buffer = nullptr;
    bool hasInput = false;
};

struct KitReverb final : Reverb
{
    KitSystem* system = nullptr;
    ReverbProperties properties;
    Vector position;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    bool active = true;
};

struct KitVoice
{
    // Counted up each time the voice is taken, so older channel handles go stale.
    uint32_t generation = 0;
    bool inUse = false;
    KitSound* sound = nullptr;
    KitDSP* generator = nullptr;
    KitGroup* group = nullptr;
    uint32_t mode = 0;
    // Read position: whole frames (total for streams) and the fraction to the next frame.
    uint64_t frame = 0;
    double fraction = 0.0;
    float frequency = 44100.0f;
    float volume = 1.0f;
    float pan = 0.0f;
    bool mute = false;
    bool paused = false;
    int priority = 128;
    bool hasStart = false;
    bool hasEnd = false;
    uint64_t startClock = 0;
    uint64_t endClock = 0;
    Vector position;
    Vector velocity;
    Vector coneOrientation{0.0f, 0.0f, 1.0f};
    float minDistance = 1.0f;
    float maxDistance = 10000.0f;
    float dopplerLevel = 1.0f;
    float coneInside = 360.0f;
    float coneOutside = 360.0f;
    float coneOutsideVolume = 1.0f;
    float panLevel = 1.0f;
    float spread = 0.0f;
    ReverbChannelProperties reverb;
    void* userData = nullptr;
    // What the mixer applies, worked out by RefreshVoice on the caller's thread.
    float gainLeft = 1.0f;
    float gainRight = 1.0f;
    float reverbSend = 1.0f;
    float dopplerScale = 1.0f;
};

struct KitListener
{
    Vector position;
    Vector velocity;
    Vector forward{0.0f, 0.0f, 1.0f};
    Vector up{0.0f, 1.0f, 0.0f};
};

struct KitSystem final : System
{
    Mutex lock;
    bool initialized = false;
    OutputType outputType = kOutputAutoDetect;
    char outputFile[1024] = {};
    double (*outputClock)(void*) = nullptr;
    void* outputClockData = nullptr;
    double clockOrigin = 0.0;
    bool outputFailed = false; // the output could not write a block; reported once
    int driver = 0;
    SpeakerMode speakerMode = kSpeakerModeStereo;
    uint32_t blockLength = 1024;
    int blockCount = 4;
    uint32_t streamBufferBytes = 64000;
    int sampleRate = 44100;
    SystemCallback callback = nullptr;
    RolloffCallback rolloff = nullptr;
    float dopplerScale = 1.0f;
    float distanceFactor = 1.0f;
    float rolloffScale = 1.0f;
    KitListener listener;

    KitVector<KitVoice> voices;
    KitGroup* master = nullptr;
    KitVector<KitGroup*> groups;
    KitVector<KitSound*> sounds;
    KitVector<KitDSP*> dsps;
    KitVector<KitReverb*> reverbs;
    std::atomic<uint64_t> dspClock{0};

    // Mixer scratch, sized at init for one block (see KitMixer.cpp).
    float* voiceFrames = nullptr;
    float* voiceOutput = nullptr;
    float* reverbInput = nullptr;
    float* reverbOutput = nullptr;
    float* silence = nullptr;
    float* outputBlock = nullptr;
    KitEffect* reverbEffect = nullptr;
    KitOutputLimiter limiter;
    const KitReverb* reverbApplied = nullptr;
    ReverbProperties reverbAppliedProperties{};
    float reverbWeight = 0.0f;

    KitOutput* output = nullptr;
    KitStreamThread* streamThread = nullptr;
};

// The record behind a handle (the handle points at it).
inline KitSystem* ToKit(System* system)
{
    return static_cast<KitSystem*>(system);
}
inline KitSound* ToKit(Sound* sound)
{
    return static_cast<KitSound*>(sound);
}
inline KitGroup* ToKit(ChannelGroup* group)
{
    return static_cast<KitGroup*>(group);
}
inline KitDSP* ToKit(DSP* dsp)
{
    return static_cast<KitDSP*>(dsp);
}
inline KitReverb* ToKit(Reverb* reverb)
{
    return static_cast<KitReverb*>(reverb);
}

// Channel handles: the voice index in the low 12 bits, its generation above; 0 is no channel.
constexpr uint32_t kKitVoiceIndexBits = 12;
constexpr int kKitMaxVoices = 1 << kKitVoiceIndexBits;

struct KitAccess
{
    static Channel MakeChannel(KitSystem* system, uint32_t index, uint32_t generation);
    static KitSystem* ChannelSystem(const Channel& channel) { return ToKit(channel.m_System); }
    static uint32_t ChannelID(const Channel& channel) { return channel.m_ID; }
};

// The voice of a live channel, or null (with the lock held by the caller).
KitVoice* FindKitVoice(KitSystem* system, uint32_t channelID);

// Makes a sound from a file, memory or the user's callbacks (KitSoundCreation.cpp), without the
// system's lock: decoding and a user sample's read callback take their time. *out stays null on
// failure.
Result CreateKitSound(KitSystem* system, const char* nameOrData, uint32_t mode, const CreateSoundExInfo* info,
                      KitSound** out);

// --- Operations of the system, with its lock held ---
// Stops the voice: its handle goes stale, a generator DSP is freed from it.
void StopKitVoice(KitSystem* system, KitVoice& voice);
// Works out the voice's gains, pan and Doppler scale from its settings and the listener.
void RefreshKitVoice(KitSystem* system, uint32_t index, KitVoice& voice);
// Mixes one block of blockLength stereo frames into out and advances the DSP clock.
void MixKitBlock(KitSystem* system, float* out);
// Allocates the mixer's scratch and the group buffers for the block length; false without memory.
bool AllocateKitMixer(KitSystem* system);
void ReleaseKitMixer(KitSystem* system);
bool AllocateKitGroupBuffer(KitSystem* system, KitGroup* group);
// Detaches the DSP from its chain and from the voice it generates for.
void DetachKitDSP(KitSystem* system, KitDSP* dsp);
// Frees the records (no lock needed: nothing else refers to them any more).
void DestroyKitSound(KitSound* sound);
void DestroyKitDSP(KitDSP* dsp);
void DestroyKitGroup(KitSystem* system, KitGroup* group);

// Restarts a stream sound at a frame (the ring reads empty until the stream thread served it).
void RequestKitStreamReset(KitStream* stream, uint64_t frame);
// Frames the mixer may read now (0 while a restart is pending).
uint64_t KitStreamAvailable(const KitStream& stream);
} // namespace AudioKit
