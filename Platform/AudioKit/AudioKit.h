#pragma once
// Our software audio kit: a system that mixes voices (channels) through a tree of channel groups
// with DSP chains into a stereo float output, sounds decoded from PCM, WAV and Ogg Vorbis (whole
// samples or streams decoded on a stream thread), 3D positioning with a rolloff callback, DSP-clock
// scheduling, built-in effects, user DSPs and 3D reverbs. The output is an SDL2 audio device, or
// a clock-paced mixer that discards its blocks (no sound) or writes them to a WAV file.
//
// Every call returns a Result; kOK is 0. Handles of sounds, groups, DSPs and reverbs are owned by
// the system and stay valid until released (or the system is released); a Channel is a value
// that goes stale (kErrInvalidHandle) once its voice ends, is stopped or is taken by another play.
//
// Threads: every call may come from any thread; the system serialises them with its own lock.
// The mixer runs on the output's thread (SDL's callback thread) or inside System::update for the
// clock-paced outputs; DSP read callbacks run there. PCM read callbacks of user streams run on the
// stream thread, those of user samples inside createSound. The rolloff callback runs inside
// System::update and the 3D setters, on the calling thread. Callbacks must not release the
// object they are called for.

#include <cstdint>

namespace AudioKit
{
class System;
class Sound;
class ChannelGroup;
class DSP;
class Reverb;

enum Result : int32_t
{
    kOK = 0,
    kErrBadCommand = 1,
    kErrChannelAlloc = 2,
    kErrDSPConnection = 5,
    kErrDSPFormat = 6,
    kErrDSPNotFound = 7,
    kErrFileBad = 19,
    kErrFileCouldNotSeek = 20,
    kErrFileEOF = 22,
    kErrFileNotFound = 23,
    kErrFormat = 25,
    kErrInitialization = 29,
    kErrInitialized = 30,
    kErrInternal = 31,
    kErrInvalidHandle = 36,
    kErrInvalidParam = 37,
    kErrInvalidSpeaker = 40,
    kErrMemory = 43,
    kErrNeedsSoftware = 46,
    kErrNotReady = 54,
    kErrOutputAllocated = 55,
    kErrOutputCreateBuffer = 56,
    kErrOutputDriverCall = 57,
    kErrOutputFormat = 59,
    kErrOutputInit = 60,
    kErrReverbInstance = 70,
    kErrUninitialized = 81,
    kErrUnsupported = 82,
    kErrUpdate = 83,
};
// The kit's text for a result; "Unknown error." for a code above 95. (Not ErrorString: the
// engine's log macro of that name would take it over.)
const char* ResultString(int32_t result);

// Mode bits of sounds and channels. Looping and 2D/3D can be changed per channel.
enum ModeBits : uint32_t
{
    kModeDefault = 0,
    kModeLoopOff = 0x1,
    kModeLoopNormal = 0x2,
    kMode2D = 0x8,
    kMode3D = 0x10,
    kModeHardware = 0x20,
    kModeSoftware = 0x40,
    kModeCreateStream = 0x80,
    kModeCreateSample = 0x100,
    kModeCreateCompressedSample = 0x200,
    kModeOpenUser = 0x400,
    kModeOpenMemory = 0x800,
    kModeOpenMemoryPoint = 0x1000,
    kModeOpenRaw = 0x2000,
    kModeUnicode = 0x4000,
    kModeMPEGSearch = 0x8000,
    kModeIgnoreTags = 0x10000,
    kModeAccurateTime = 0x20000,
    kMode3DCustomRolloff = 0x40000,
};

// Stored numbers of serialized clips: keep them.
enum SoundType : int32_t
{
    kSoundTypeUnknown = 0,
    kSoundTypeAudioQueue = 1,
    kSoundTypeAIFF = 2,
    kSoundTypeIT = 10,
    kSoundTypeMOD = 12,
    kSoundTypeMPEG = 13,
    kSoundTypeOggVorbis = 14,
    kSoundTypeRaw = 16,
    kSoundTypeS3M = 17,
    kSoundTypeUser = 19,
    kSoundTypeWAV = 20,
    kSoundTypeXM = 21,
    kSoundTypeXMA = 22,
};

enum SoundFormat : int32_t
{
    kSoundFormatNone = 0,
    kSoundFormatPCM8 = 1,
    kSoundFormatPCM16 = 2,
    kSoundFormatPCM24 = 3,
    kSoundFormatPCM32 = 4,
    kSoundFormatPCMFloat = 5,
};

enum TimeUnit : uint32_t
{
    kTimeUnitMS = 1,
    kTimeUnitPCM = 2,
    kTimeUnitPCMBytes = 4,
    kTimeUnitRawBytes = 8,
};

enum DelayType : int32_t
{
    kDelayDSPClockStart = 0,
    kDelayDSPClockEnd = 1,
};

// The built-in effects; their parameters are listed with DSPEffects.
enum DSPType : int32_t
{
    kDSPTypeUnknown = 0,
    kDSPTypeMixer = 1,
    kDSPTypeOscillator = 2,
    kDSPTypeLowPass = 3,
    kDSPTypeHighPass = 5,
    kDSPTypeEcho = 6,
    kDSPTypeDistortion = 8,
    kDSPTypeChorus = 12,
    kDSPTypeSFXReverb = 17,
};

// Modes above stereo are accepted and mixed down to stereo.
enum SpeakerMode : int32_t
{
    kSpeakerModeRaw = 0,
    kSpeakerModeMono = 1,
    kSpeakerModeStereo = 2,
    kSpeakerModeQuad = 3,
    kSpeakerModeSurround = 4,
    kSpeakerMode5Point1 = 5,
    kSpeakerMode7Point1 = 6,
    kSpeakerModeStereoMatrix = 7,
};

enum OutputType : int32_t
{
    // An SDL2 audio device (the dummy driver when SDL_AUDIODRIVER=dummy).
    kOutputAutoDetect = 0,
    // Mixed as the output clock advances and discarded.
    kOutputNoSound = 1,
    // Mixed as the output clock advances into the WAV file of setOutputFile (32-bit float).
    kOutputWavWriter = 2,
};

enum InitFlags : uint32_t
{
    kInitNormal = 0,
    kInitEnableProfile = 0x20,
};

enum SystemCallbackType : int32_t
{
    kSystemCallbackDeviceListChanged = 0,
};

// The type bits handed to the memory callbacks.
enum MemoryType : uint32_t
{
    kMemoryNormal = 0,
    kMemoryStreamFile = 1,
    kMemoryStreamDecode = 2,
    kMemorySampleData = 4,
    kMemoryDSPBuffer = 8,
};

// The free-channel index for playSound and playDSP.
constexpr int kChannelFree = -1;
constexpr float kSpeedOfSound = 340.0f;

struct Vector
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

class Channel;

typedef void* (*MemoryAllocCallback)(uint32_t size, uint32_t type);
typedef void* (*MemoryReallocCallback)(void* pointer, uint32_t size, uint32_t type);
typedef void (*MemoryFreeCallback)(void* pointer, uint32_t type);
// Fills byteCount bytes of the user sound's data in its format.
typedef Result (*PCMReadCallback)(Sound* sound, void* data, uint32_t byteCount);
typedef Result (*PCMSetPositionCallback)(Sound* sound, int subsound, uint32_t position, TimeUnit unit);
// Gain 0..1 of a 3D channel with kMode3DCustomRolloff at a distance from the listener.
typedef float (*RolloffCallback)(Channel channel, float distance);
typedef Result (*SystemCallback)(System* system, SystemCallbackType type, void* data1, void* data2);
// File callbacks a sound may read its bytes through in place of a file (createSound's name is
// handed to open). open gives the file's size, the handle and the user data the other three
// get. read copies up to size bytes, saying how many: kErrFileEOF when fewer than asked,
// kErrNotReady when the bytes are not there yet. They run on the thread that creates the sound
// and, for a stream, on the stream thread.
typedef Result (*FileOpenCallback)(const char* name, uint32_t* fileSize, void** handle, void** userData);
typedef Result (*FileCloseCallback)(void* handle, void* userData);
typedef Result (*FileReadCallback)(void* handle, void* buffer, uint32_t size, uint32_t* bytesRead,
                                   void* userData);
typedef Result (*FileSeekCallback)(void* handle, uint32_t position, void* userData);

struct DSPState
{
    DSP* instance;
};
// Processes length frames of inChannels interleaved floats from in into outChannels of out.
typedef Result (*DSPReadCallback)(DSPState* state, float* in, float* out, uint32_t length, int inChannels,
                                  int outChannels);

struct CreateSoundExInfo
{
    int32_t cbsize = sizeof(CreateSoundExInfo);
    // Bytes of the memory block, of the file region, or of a user sound's data.
    uint32_t length = 0;
    uint32_t fileOffset = 0;
    int32_t numChannels = 0;
    int32_t defaultFrequency = 0;
    SoundFormat format = kSoundFormatNone;
    // Bytes per read callback of user sounds (default 16384).
    uint32_t decodeBufferSize = 0;
    SoundType suggestedSoundType = kSoundTypeUnknown;
    PCMReadCallback pcmReadCallback = nullptr;
    PCMSetPositionCallback pcmSetPositionCallback = nullptr;
    void* userData = nullptr;
    // 0 hardware then software, 1 software only (there is no hardware decoder: both decode here).
    int32_t audioQueuePolicy = 0;
    // All four set: the bytes come through them (not with kModeOpenMemory or kModeOpenUser).
    FileOpenCallback fileOpen = nullptr;
    FileCloseCallback fileClose = nullptr;
    FileReadCallback fileRead = nullptr;
    FileSeekCallback fileSeek = nullptr;
};

struct DSPDescription
{
    char name[32] = {};
    uint32_t version = 0;
    int32_t channels = 0;
    DSPReadCallback read = nullptr;
    void* userData = nullptr;
};

// A reverb environment; levels in millibels, times in seconds, references in hertz.
struct ReverbProperties
{
    int32_t instance;
    int32_t environment;
    float environmentDiffusion;
    int32_t room;
    int32_t roomHF;
    int32_t roomLF;
    float decayTime;
    float decayHFRatio;
    float decayLFRatio;
    int32_t reflections;
    float reflectionsDelay;
    int32_t reverb;
    float reverbDelay;
    float modulationTime;
    float modulationDepth;
    float hfReference;
    float lfReference;
    float diffusion;
    float density;
    uint32_t flags;
};
constexpr int kReverbPresetCount = 27;
constexpr uint32_t kReverbDefaultFlags = 0x33F;
// The standard environments 0 OFF, 1 GENERIC ... 26 PSYCHOTIC; null outside 0-26.
const ReverbProperties* GetReverbPreset(int index);

// A channel's send to the reverb: room -10000 keeps it out of every reverb.
struct ReverbChannelProperties
{
    int32_t direct = 0;
    int32_t room = 0;
    uint32_t flags = 0;
    DSP* connectionPoint = nullptr;
};

// Before any system exists: where the kit's memory comes from (null callbacks: the C heap).
Result Memory_Initialize(void* pool, int poolLength, MemoryAllocCallback alloc, MemoryReallocCallback realloc,
                         MemoryFreeCallback free, uint32_t typeFlags);
// The kit writes no debug output of its own: accepted and ignored.
Result Debug_SetLevel(int level);
Result System_Create(System** system);

class Channel
{
  public:
    Channel() = default;
    bool IsNull() const { return m_ID == 0; }
    bool operator==(const Channel& other) const { return m_System == other.m_System && m_ID == other.m_ID; }
    bool operator!=(const Channel& other) const { return !(*this == other); }

    Result stop();
    Result isPlaying(bool* playing);
    Result getPaused(bool* paused);
    Result setPaused(bool paused);
    // Start or end on the DSP clock (frames mixed since init), as its high and low words.
    Result setDelay(DelayType type, uint32_t clockHigh, uint32_t clockLow);
    Result getDelay(DelayType type, uint32_t* clockHigh, uint32_t* clockLow);
    Result setPosition(uint32_t position, TimeUnit unit);
    Result getPosition(uint32_t* position, TimeUnit unit);
    Result setMode(uint32_t mode);
    Result getMode(uint32_t* mode);
    Result setVolume(float volume);
    Result getVolume(float* volume);
    Result setFrequency(float frequency);
    Result getFrequency(float* frequency);
    Result getCurrentSound(Sound** sound);
    Result setPriority(int priority);
    Result setPan(float pan);
    Result setMute(bool mute);
    Result setReverbProperties(const ReverbChannelProperties* properties);
    Result set3DMinMaxDistance(float minDistance, float maxDistance);
    Result set3DDopplerLevel(float level);
    Result set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume);
    Result set3DConeOrientation(const Vector* orientation);
    Result set3DAttributes(const Vector* position, const Vector* velocity);
    Result get3DAttributes(Vector* position, Vector* velocity);
    Result set3DPanLevel(float level);
    Result set3DSpread(float angle);
    Result setChannelGroup(ChannelGroup* group);
    Result getChannelGroup(ChannelGroup** group);
    Result setUserData(void* userData);
    Result getUserData(void** userData);

  private:
    friend class System;
    friend struct KitAccess;
    System* m_System = nullptr;
    uint32_t m_ID = 0;
};

class System
{
  public:
    Result init(int maxChannels, uint32_t flags, void* extraDriverData);
    // Stops and releases everything made through the system; init may run again.
    Result close();
    Result release();
    // Applies 3D changes and, for the clock-paced outputs, mixes the blocks that are due.
    Result update();

    Result setOutput(OutputType output);
    Result getOutput(OutputType* output);
    // The WAV file of kOutputWavWriter; replaced when the system initialises.
    Result setOutputFile(const char* path);
    // The clock (seconds) that paces kOutputNoSound and kOutputWavWriter; null: the monotonic
    // clock. Read by update() on the calling thread.
    Result setOutputClock(double (*clock)(void* userData), void* userData);
    Result getNumDrivers(int* count);
    Result getDriver(int* driver);
    Result setDriver(int driver);
    Result getDriverCaps(int driver, uint32_t* caps, SpeakerMode* speakerMode);
    Result setSpeakerMode(SpeakerMode mode);
    Result getSpeakerMode(SpeakerMode* mode);
    Result setDSPBufferSize(uint32_t length, int count);
    Result getDSPBufferSize(uint32_t* length, int* count);
    Result setStreamBufferSize(uint32_t size, TimeUnit unit);
    Result setCallback(SystemCallback callback);
    Result set3DRolloffCallback(RolloffCallback callback);
    Result set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale);
    Result set3DListenerAttributes(int listener, const Vector* position, const Vector* velocity,
                                   const Vector* forward, const Vector* up);
    Result getSoftwareFormat(int* sampleRate, SoundFormat* format, int* outputChannels,
                             int* maxInputChannels);
    Result getDSPClock(uint32_t* clockHigh, uint32_t* clockLow);
    Result getChannelsPlaying(int* channels);

    Result getMasterChannelGroup(ChannelGroup** group);
    Result createChannelGroup(const char* name, ChannelGroup** group);
    // nameOrData: a UTF-8 path (or, with kModeUnicode, UTF-16 ending in a zero unit), or the data
    // block with kModeOpenMemory (copied) and kModeOpenMemoryPoint (must outlive the sound); unused
    // with kModeOpenUser.
    Result createSound(const char* nameOrData, uint32_t mode, CreateSoundExInfo* info, Sound** sound);
    Result playSound(int channelIndex, Sound* sound, bool paused, Channel* channel);
    Result playDSP(int channelIndex, DSP* dsp, bool paused, Channel* channel);
    Result createDSPByType(DSPType type, DSP** dsp);
    Result createDSP(const DSPDescription* description, DSP** dsp);
    Result createReverb(Reverb** reverb);

  protected:
    System() = default;
    ~System() = default;
};

class Sound
{
  public:
    Result release();
    Result setMode(uint32_t mode);
    Result getMode(uint32_t* mode);
    Result getLength(uint32_t* length, TimeUnit unit);
    Result getFormat(SoundType* type, SoundFormat* format, int* channels, int* bits);
    Result getDefaults(float* frequency, int* priority);
    // Whether the data stops before the end its headers promise (a WAV data chunk or an Ogg page
    // cut short): the sound then holds only what lies before the cut.
    Result getCutShort(bool* cutShort);
    // Sample data only: the bytes [offset, offset + length) in the sound's format, in at most two
    // parts (the second is empty here).
    Result lock(uint32_t offset, uint32_t length, void** part1, void** part2, uint32_t* length1,
                uint32_t* length2);
    Result unlock(void* part1, void* part2, uint32_t length1, uint32_t length2);
    Result getUserData(void** userData);
    Result setUserData(void* userData);

  protected:
    Sound() = default;
    ~Sound() = default;
};

class ChannelGroup
{
  public:
    Result release();
    // The child leaves its previous parent.
    Result addGroup(ChannelGroup* child);
    Result setVolume(float volume);
    Result getVolume(float* volume);
    // Appends the DSP to the end of the group's chain; it must be in no other chain.
    Result addDSP(DSP* dsp);
    Result getName(char* name, int length);

  protected:
    ChannelGroup() = default;
    ~ChannelGroup() = default;
};

class DSP
{
  public:
    Result release();
    // A bypassed DSP passes its input through unchanged.
    Result setBypass(bool bypass);
    Result getBypass(bool* bypass);
    // An inactive DSP is skipped like a bypassed one.
    Result setActive(bool active);
    Result getActive(bool* active);
    // Leaves the chain it is in (or the channel it generates for); nothing when in none.
    Result remove();
    Result setParameter(int index, float value);
    Result getParameter(int index, float* value);
    Result getType(DSPType* type);
    Result getUserData(void** userData);
    Result setUserData(void* userData);

  protected:
    DSP() = default;
    ~DSP() = default;
};

class Reverb
{
  public:
    Result release();
    // Full reverb within minDistance of the listener, fading to none at maxDistance.
    Result set3DAttributes(const Vector* position, float minDistance, float maxDistance);
    Result setProperties(const ReverbProperties* properties);
    Result getProperties(ReverbProperties* properties);
    Result setActive(bool active);
    Result getActive(bool* active);

  protected:
    Reverb() = default;
    ~Reverb() = default;
};
} // namespace AudioKit
