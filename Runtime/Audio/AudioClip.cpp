/*
 * Turns encoded bytes, a web download or script callbacks into kit sounds and hands out paused
 * channels that play them. LoadSound works out the mode bits, has CreateKitSound build the sound,
 * then keeps it in m_Sound or as the first of m_StreamInstances; CreateChannel, GetLength and the
 * sample access choose their route by which of the two is filled. Settings such as m_3D, m_Type
 * and m_Stream must be in place before LoadSound, which reads them. The user callbacks are shared
 * by the whole process and find their clip through the sound's user data.
 */
#include "Runtime/Audio/AudioClip.h"

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Services/Web/WWW.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

VORNA_IMPLEMENT_OBJECT_CLASS(AudioClip, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(AudioClip)

namespace
{
// Decides between a compressed sample and a stream for clips kept compressed in memory. Ogg Vorbis
// is not listed, so such a clip becomes a stream over its bytes.
bool IsCompressedSampleType(int type)
{
    switch (type)
    {
    case AudioKit::kSoundTypeAIFF:
    case AudioKit::kSoundTypeIT:
    case AudioKit::kSoundTypeMOD:
    case AudioKit::kSoundTypeMPEG:
    case AudioKit::kSoundTypeRaw:
    case AudioKit::kSoundTypeS3M:
    case AudioKit::kSoundTypeWAV:
    case AudioKit::kSoundTypeXM:
    case AudioKit::kSoundTypeXMA:
        return true;
    default:
        return false;
    }
}

bool IsTrackerType(int type)
{
    return type == AudioKit::kSoundTypeIT || type == AudioKit::kSoundTypeMOD ||
           type == AudioKit::kSoundTypeS3M || type == AudioKit::kSoundTypeXM;
}

std::string LowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The URL's last path component, query and fragment left out.
std::string GetURLLastComponent(const std::string& url)
{
    // The query goes first, so a slash or dot inside it is not taken for part of the path:
    // music/song.MP3?v=a/1.2 gives song.MP3.
    std::string path = url.substr(0, url.find_first_of("?#"));
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsAccurateTimeType(int type)
{
    return IsTrackerType(type) || type == AudioKit::kSoundTypeMPEG;
}

// A float in -1..1 scaled to a signed integer of the given full scale, saturating at both ends
// (1.0 would otherwise wrap to the most negative value).
AudioClipUserCallbacks s_AudioClipUserCallbacks;

// Kit threads: the clip is the sound's user data. The whole request goes to the reader, so no
// shared array of a fixed size is involved.
AudioKit::Result AudioClipPCMRead(AudioKit::Sound* sound, void* data, uint32_t byteCount)
{
    void* userData = nullptr;
    sound->getUserData(&userData);
    // Silence first, so the kit gets defined samples when no reader is installed or the reader
    // leaves some unwritten.
    std::memset(data, 0, byteCount);
    if (userData != nullptr && s_AudioClipUserCallbacks.read != nullptr)
        s_AudioClipUserCallbacks.read(*static_cast<AudioClip*>(userData), static_cast<float*>(data),
                                      byteCount / sizeof(float));
    return AudioKit::kOK;
}

AudioKit::Result AudioClipPCMSetPosition(AudioKit::Sound* sound, int, uint32_t position, AudioKit::TimeUnit)
{
    void* userData = nullptr;
    sound->getUserData(&userData);
    if (userData != nullptr && s_AudioClipUserCallbacks.setPosition != nullptr)
        s_AudioClipUserCallbacks.setPosition(*static_cast<AudioClip*>(userData), position);
    return AudioKit::kOK;
}

int64_t ClipSampleToInteger(float value, double fullScale)
{
    // NaN fails both comparisons below and would reach the integer cast, which is undefined for
    // it.
    if (std::isnan(value))
        return 0;
    const double scaled = static_cast<double>(value) * fullScale;
    // The top is one below full scale: with 32768, an input of 1.0 gives 32767, -1.0 gives -32768
    // and 0.5 gives 16384. Double holds 2147483647 exactly, which a float cannot.
    if (scaled >= fullScale - 1.0)
        return static_cast<int64_t>(fullScale - 1.0);
    if (scaled <= -fullScale)
        return static_cast<int64_t>(-fullScale);
    return static_cast<int64_t>(scaled);
}
} // namespace

std::string GetURLExtension(const std::string& url)
{
    // Searching just the last component keeps a dot in a folder name from starting an extension.
    const std::string last = GetURLLastComponent(url);
    const size_t dot = last.find_last_of('.');
    return dot == std::string::npos ? std::string() : last.substr(dot + 1);
}

bool IsFormatSupportedByPlatform(const std::string& url)
{
    const int type = GetAudioTypeFromExtension(GetURLExtension(url).c_str());
    return type != 0 && type != AudioKit::kSoundTypeOggVorbis;
}

AudioClip* CreateAudioClipFromWWW(WWW& download, bool threeD, bool stream, int type)
{
    AudioClip* clip = CreateObjectFromCode<AudioClip>();
    clip->Reset();
    // Reset turns m_3D on, so the choice follows it, and it precedes InitWWWStream because the
    // sound may be made there with the current m_3D.
    clip->Set3D(threeD);
    // Failure here means a refused type; a download that has yet to arrive still counts as
    // success.
    if (!clip->InitWWWStream(&download, stream, type))
    {
        DestroyObjectImmediate(clip);
        return nullptr;
    }
    return clip;
}

AudioClip* CreateAudioClipOGGFromWWW(WWW& download)
{
    AudioClip* clip = CreateObjectFromCode<AudioClip>();
    clip->Reset();
    clip->SetName(GetURLLastComponent(download.GetUrl()).c_str());
    // Lock and unlock bracket the copy; SetAudioData duplicates the bytes, so the clip needs
    // nothing from the download afterwards.
    download.LockPartialData();
    clip->SetAudioData(download.GetPartialData(), download.GetPartialSize());
    download.UnlockPartialData();
    // These replace the values from Reset and must precede LoadSound. Ogg Vorbis with
    // kCompressedInMemory yields a stream, so the bytes stay in m_AudioData and the sound lands in
    // m_StreamInstances.
    clip->m_3D = false;
    clip->m_UseHardware = false;
    clip->m_Stream = AudioClip::kCompressedInMemory;
    clip->m_Type = AudioKit::kSoundTypeOggVorbis;
    clip->m_Format = AudioKit::kSoundFormatPCM16;
    if (!clip->LoadSound())
    {
        DestroyObjectImmediate(clip);
        return nullptr;
    }
    return clip;
}

int GetAudioTypeFromExtension(const char* extension)
{
    // Null counts as no extension. An ending missing from the list, such as aif, gives 0, and the
    // caller must then name the type.
    const std::string lower = LowerCase(extension != nullptr ? extension : "");
    if (lower == "ogg")
        return AudioKit::kSoundTypeOggVorbis;
    if (lower == "mp2" || lower == "mp3")
        return AudioKit::kSoundTypeMPEG;
    if (lower == "wav")
        return AudioKit::kSoundTypeWAV;
    if (lower == "it")
        return AudioKit::kSoundTypeIT;
    if (lower == "xm")
        return AudioKit::kSoundTypeXM;
    if (lower == "s3m")
        return AudioKit::kSoundTypeS3M;
    if (lower == "mod")
        return AudioKit::kSoundTypeMOD;
    return 0;
}

AudioClip::AudioClip(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

AudioClip::~AudioClip()
{
    // Sounds go before the download they were made from, and while the clip that user sounds hold
    // as their callback target still exists.
    ReleaseSounds();
    DropWWW();
}

void AudioClip::DropWWW()
{
    if (m_WWW == nullptr)
        return;
    // The back link is cleared only while it still names this clip, as another clip may have
    // claimed the download. This comes before Release, which may drop the last reference.
    if (m_WWW->GetStreamingAudioClip() == this)
        m_WWW->SetStreamingAudioClip(nullptr);
    m_WWW->Release();
    m_WWW = nullptr;
    m_WWWStream = false;
}

bool AudioClip::InitWWWStream(WWW* download, bool stream, int type)
{
    if (download == nullptr)
        return false;
    const std::string url = download->GetUrl();
    const std::string extension = GetURLExtension(url);
    // A type given by the caller wins over the extension.
    if (type == 0)
        type = GetAudioTypeFromExtension(extension.c_str());
    if (type == 0)
    {
        ErrorStringObject(
            FormatString("Unable to determine the audio type from the URL (%s) . Please specify the type.",
                         url.c_str()),
            GetInstanceID());
        return false;
    }
    if (stream && IsTrackerType(type))
    {
        ErrorStringObject("Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully "
                          "downloaded before they can play.",
                          GetInstanceID());
        return false;
    }
    if (type == AudioKit::kSoundTypeOggVorbis)
    {
        ErrorStringObject(
            FormatString("Streaming of '%s' on this platform is not supported", LowerCase(extension).c_str()),
            GetInstanceID());
        return false;
    }
    // The checks are over, so the old sound and download can go; a refused request returns earlier
    // and leaves the clip as it was.
    ReleaseSounds();
    DropWWW();
    m_Type = type;
    // DropWWW gives this reference back.
    download->Retain();
    m_WWW = download;
    download->SetStreamingAudioClip(this);
    m_WWWStream = stream;
    // A failure here is not an error: the data may still be on its way, and IsReadyToPlay tries
    // again.
    LoadSound();
    return true;
}

bool AudioClip::IsReadyToPlay()
{
    if (m_WWW == nullptr)
        return m_Sound != nullptr || !m_StreamInstances.empty();
    if (m_LoadState == 0)
        return true;
    // LoadSound sets m_LoadState to 0 on success, so later calls return early instead of releasing
    // and rebuilding the sound.
    if (!LoadSound())
    {
        m_LoadState = 3;
        return false;
    }
    m_LoadState = 0;
    return true;
}

// Of this class's fields, just the five settings below are restored; sounds, audio bytes, the
// download and the user clip fields stay.
void AudioClip::Reset()
{
    Super::Reset();
    m_Format = 0;
    m_Type = 0;
    m_3D = true;
    m_UseHardware = false;
    m_Stream = kDecompressOnLoad;
}

void AudioClip::ThreadAwake()
{
    Super::ThreadAwake();
    LoadSound();
}

void AudioClip::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // Bit 0x2 skips the load. Loading twice is not harmless: LoadSound first releases the current
    // sound, and a fully decoded clip has already given up the bytes needed to make it again.
    if ((mode & 0x2) == 0)
        LoadSound();
}

void AudioClip::SetAudioData(const uint8_t* bytes, size_t size)
{
    // The contents are overwritten at once, so they need no initialising; with size 0 the copy is
    // skipped and bytes may be null.
    m_AudioData.resize_uninitialized(size);
    if (size != 0)
        std::memcpy(m_AudioData.data(), bytes, size);
}

void AudioClip::SetUserCallbacks(const AudioClipUserCallbacks& callbacks)
{
    // Replaces the one set used by all user clips, those already made included, since the kit
    // callbacks look it up on each call.
    s_AudioClipUserCallbacks = callbacks;
}

const AudioClipUserCallbacks& AudioClip::GetUserCallbacks()
{
    return s_AudioClipUserCallbacks;
}

bool AudioClip::InitUserClip(const char* name, uint32_t samples, int channels, int frequency, bool threeD,
                             bool stream)
{
    // Reset comes first since it would wipe the format and m_3D set below.
    Reset();
    ReleaseSounds();
    m_UserClip = true;
    m_UserSamples = samples;
    m_UserStream = stream;
    m_Channels = channels;
    m_Frequency = frequency;
    m_3D = threeD;
    // Must stay float: the read callback passes the kit's buffer on as floats, and CreateKitSound
    // sizes the sound with sizeof(float).
    m_Format = AudioKit::kSoundFormatPCMFloat;
    m_BitsPerSample = 32;
    SetName(name);
    return LoadSound();
}

uint32_t AudioClip::CalculateSoundMode() const
{
    uint32_t mode = AudioKit::kModeLoopNormal | AudioKit::kModeSoftware | AudioKit::kModeMPEGSearch |
                    AudioKit::kMode3DCustomRolloff | (m_3D ? AudioKit::kMode3D : AudioKit::kMode2D);
    // The source is chosen in order: download, user callbacks, then m_AudioData. An MPEG clip kept
    // compressed gets the open-memory, compressed-sample and accurate-time bits, while a download
    // gets the stream bit even when m_WWWStream is false.
    if (m_WWW != nullptr)
        mode |= AudioKit::kModeCreateStream;
    else if (m_UserClip)
        mode |= AudioKit::kModeOpenUser | (m_UserStream ? AudioKit::kModeCreateStream : 0u);
    else if (m_Stream == kCompressedInMemory)
        mode |= AudioKit::kModeOpenMemory |
                (IsCompressedSampleType(m_Type) ? AudioKit::kModeCreateCompressedSample
                                                : AudioKit::kModeCreateStream);
    else
        mode |= AudioKit::kModeOpenMemory;
    if (IsAccurateTimeType(m_Type))
        mode |= AudioKit::kModeAccurateTime;
    return mode;
}

AudioKit::Sound* AudioClip::CreateKitSound()
{
    AudioManager* manager = GetAudioManager();
    if (manager != nullptr && m_WWW != nullptr)
    {
        // A sample waits for the whole download; a stream starts on what has arrived.
        if (!m_WWWStream && !m_WWW->IsDoneOrStreamReady())
            return nullptr;
        return manager->CreateSoundFromWWW(m_WWW, m_3D, m_Type, m_Format, m_Frequency, m_Channels,
                                           m_WWWStream, this);
    }
    // A user clip has no bytes of its own, so an empty m_AudioData stops just the other clips.
    if (manager == nullptr || (m_AudioData.empty() && !m_UserClip))
        return nullptr;
    AudioKit::CreateSoundExInfo info;
    info.suggestedSoundType = static_cast<AudioKit::SoundType>(m_Type);
    info.format = static_cast<AudioKit::SoundFormat>(m_Format);
    info.length = static_cast<uint32_t>(m_AudioData.size());
    info.defaultFrequency = m_Frequency;
    info.numChannels = m_Channels;
    // The callbacks read this back to find the clip, so the clip must outlive the sound.
    info.userData = this;
    const uint32_t mode = CalculateSoundMode();
    if (m_UserClip)
    {
        // Widened before multiplying so that the check sees the true size: 2 channels of 600000000
        // frames need 4800000000 bytes, above the 32-bit limit, and are refused rather than
        // wrapped.
        const uint64_t bytes = static_cast<uint64_t>(m_Channels) * m_UserSamples * sizeof(float);
        if (bytes > UINT32_MAX)
        {
            ErrorStringObject(FormatString("Audio clip '%s' is too long", GetName()), GetInstanceID());
            return nullptr;
        }
        info.length = static_cast<uint32_t>(bytes);
        info.pcmReadCallback = &AudioClipPCMRead;
        info.pcmSetPositionCallback = &AudioClipPCMSetPosition;
    }
    // The first argument is the address of the encoded bytes or, for a user clip, its name, as its
    // samples come through the callbacks.
    AudioKit::Sound* sound =
        manager->CreateSound(m_UserClip ? GetName() : reinterpret_cast<const char*>(m_AudioData.data()),
                             &info, mode, m_UseHardware);
    if (sound == nullptr)
        ErrorStringObject(FormatString("Audio clip '%s' could not be loaded", GetName()), GetInstanceID());
    // Damaged data is not a failure: the sound is still returned, with a warning.
    bool cutShort = false;
    if (sound != nullptr && !m_CutShortReported && sound->getCutShort(&cutShort) == AudioKit::kOK && cutShort)
    {
        // Once per clip: streams open their data again for every source that plays them.
        m_CutShortReported = true;
        uint32_t milliseconds = 0;
        sound->getLength(&milliseconds, AudioKit::kTimeUnitMS);
        ReportLogMessage(
            FormatString("Audio clip '%s': its audio data (%zu bytes) is cut short or damaged; it "
                         "plays only the %.3f s that decode",
                         GetName(), m_AudioData.size(), milliseconds / 1000.0),
            0, __FILE__, __LINE__, kLogModeWarning, GetInstanceID());
    }
    return sound;
}

bool AudioClip::LoadSound()
{
    // The old sound goes before the new one is tried, so a failed load leaves the clip with none.
    ReleaseSounds();
    // Taken before m_Type and m_3D are updated from the sound, since a change in either could give
    // other bits than those in force when it was made.
    const uint32_t mode = CalculateSoundMode();
    AudioKit::Sound* sound = CreateKitSound();
    if (sound == nullptr)
        return false;
    m_LoadedMode = mode;
    m_LoadState = 0;
    AudioKit::SoundType type;
    AudioKit::SoundFormat format;
    int channels = 0, bits = 0;
    sound->getFormat(&type, &format, &channels, &bits);
    // Zero means not known, so the kit's finding is kept; a stored type or format is left alone.
    // Channels, bits and frequency are overwritten in any case.
    if (m_Type == 0)
        m_Type = type;
    if (m_Format == 0)
        m_Format = format;
    m_Channels = channels;
    m_BitsPerSample = bits;
    float frequency = 0.0f;
    sound->getDefaults(&frequency, nullptr);
    m_Frequency = static_cast<int>(frequency);
    uint32_t soundMode = 0;
    sound->getMode(&soundMode);
    m_3D = (soundMode & AudioKit::kMode3D) != 0;
    // A stream serves one channel at a time, so it becomes the first reusable instance, with no
    // channel yet. A web stream goes to m_Sound instead, because CreateChannel rebuilds it for
    // each play; a web clip that waits for its whole download lands in the instances.
    if ((mode & AudioKit::kModeCreateStream) != 0 && !m_WWWStream)
        m_StreamInstances.push_back({sound, AudioKit::Channel()});
    else
    {
        m_Sound = sound;
        // The sample holds the decoded sound; the encoded bytes are no longer needed.
        if ((mode & (AudioKit::kModeCreateCompressedSample | AudioKit::kModeCreateStream)) == 0)
            m_AudioData.clear_dealloc();
    }
    return true;
}

void AudioClip::ReleaseSounds()
{
    for (StreamInstance& instance : m_StreamInstances)
    {
        // The channel stops before the stream it plays from is released.
        instance.channel.stop();
        instance.sound->release();
    }
    m_StreamInstances.clear();
    if (m_Sound != nullptr)
        m_Sound->release();
    m_Sound = nullptr;
}

AudioKit::Channel AudioClip::CreateChannel()
{
    AudioManager* manager = GetAudioManager();
    AudioKit::Channel channel;
    if (manager == nullptr)
        return channel;
    if (m_WWWStream && m_WWW != nullptr)
    {
        // A web stream plays one channel at a time, from the start of the download.
        if (m_Sound != nullptr)
            m_Sound->release();
        m_Sound = CreateKitSound();
        channel = manager->PlaySound(m_Sound, true);
    }
    else if (m_Sound != nullptr)
        channel = manager->PlaySound(m_Sound, true);
    else if (!m_StreamInstances.empty())
    {
        StreamInstance* free = nullptr;
        for (StreamInstance& instance : m_StreamInstances)
        {
            bool playing = false, paused = false;
            // Paused counts as live, because a channel is handed out paused and its source may not
            // have started it yet; treating it as free would give one stream to two sources. A
            // failed isPlaying call marks the stream as free.
            const bool live = instance.channel.isPlaying(&playing) == AudioKit::kOK &&
                              (playing || (instance.channel.getPaused(&paused) == AudioKit::kOK && paused));
            if (!live)
            {
                free = &instance;
                break;
            }
        }
        // While the first stream plays, a second source gets a new one and the list grows to two;
        // once either channel ends, the next call reuses its stream. The list shrinks only in
        // ReleaseSounds.
        if (free != nullptr)
        {
            free->channel = manager->PlaySound(free->sound, true);
            channel = free->channel;
        }
        else if (AudioKit::Sound* sound = CreateKitSound())
        {
            channel = manager->PlaySound(sound, true);
            m_StreamInstances.push_back({sound, channel});
        }
    }
    if (!channel.IsNull())
        channel.setMode(m_3D ? AudioKit::kMode3D : AudioKit::kMode2D);
    return channel;
}

float AudioClip::GetLength() const
{
    // The stream instances come from the same data, so the first can stand for them.
    AudioKit::Sound* sound =
        m_Sound != nullptr ? m_Sound : (m_StreamInstances.empty() ? nullptr : m_StreamInstances[0].sound);
    uint32_t milliseconds = 0;
    if (sound == nullptr || sound->getLength(&milliseconds, AudioKit::kTimeUnitMS) != AudioKit::kOK)
        return 0.0f;
    // The kit reports whole milliseconds, so 2500 gives 2.5 and finer detail is lost.
    return static_cast<float>(milliseconds) / 1000.0f;
}

uint32_t AudioClip::GetSampleCount() const
{
    // The count is in frames: LockSamples multiplies by the channels, so a stereo clip of 1000
    // samples holds 2000 floats.
    AudioKit::Sound* sound =
        m_Sound != nullptr ? m_Sound : (m_StreamInstances.empty() ? nullptr : m_StreamInstances[0].sound);
    uint32_t samples = 0;
    if (sound == nullptr || sound->getLength(&samples, AudioKit::kTimeUnitPCM) != AudioKit::kOK)
        return 0;
    return samples;
}

void AudioClip::Set3D(bool threeD)
{
    m_3D = threeD;
    const uint32_t mode = threeD ? AudioKit::kMode3D : AudioKit::kMode2D;
    if (m_Sound != nullptr)
        m_Sound->setMode(mode);
    // Streams already handed out switch too, through their channels. Channels of m_Sound are not
    // kept, but CreateChannel applies m_3D to later ones.
    for (StreamInstance& instance : m_StreamInstances)
    {
        instance.sound->setMode(mode);
        instance.channel.setMode(mode);
    }
}

bool AudioClip::LockSamples(uint32_t count, uint32_t offset, SampleLock& lock)
{
    int channels = 0, bits = 0;
    // Callers must have checked m_Sound for null and cut count and offset to the clip, as neither
    // is tested here.
    m_Sound->getFormat(nullptr, &lock.format, &channels, &bits);
    const uint32_t sampleBytes = static_cast<uint32_t>(bits / 8);
    if (count == 0 || sampleBytes == 0)
        return false;
    // Frames become bytes: 100 frames from frame 50 of a 16-bit stereo clip are 400 bytes at byte
    // 200, which makes 200 values.
    const uint32_t wanted = count * channels * sampleBytes;
    const AudioKit::Result locked = m_Sound->lock(offset * channels * sampleBytes, wanted, &lock.part1,
                                                  &lock.part2, &lock.length1, &lock.length2);
    if (locked != AudioKit::kOK)
    {
        ErrorString(AudioKit::ResultString(locked));
        return false;
    }
    // Counts values in part1 alone and no more than were asked for, so the loops that walk part1
    // stay within it.
    lock.values = std::min(lock.length1, wanted) / sampleBytes;
    return true;
}

// The destination must hold count times the channel count floats; whatever is not copied keeps its
// old contents.
void AudioClip::GetData(float* destination, uint32_t count, uint32_t offset)
{
    if (m_Sound == nullptr)
    {
        if (!m_StreamInstances.empty())
            ErrorStringObject("Cannot get data from streamed sample", GetInstanceID());
        return;
    }
    if ((m_LoadedMode & AudioKit::kModeCreateStream) != 0)
    {
        // A web stream keeps its sound here, but a stream has no samples to reach.
        ErrorStringObject("Cannot get data from streamed sample", GetInstanceID());
        return;
    }
    const uint32_t samples = GetSampleCount();
    // The offset is bounded as well as the count: reads stay inside the clip.
    if (offset > samples)
        offset = samples;
    // The offset is at most samples here, so the subtraction cannot wrap, whereas offset + count
    // could. With 1000 frames, offset 900 and count 200, 100 frames are copied.
    if (count > samples - offset)
    {
        WarningString(FormatString("Data longer than the AudioClip: %s. %i sample(s) copied", GetName(),
                                   static_cast<int>(samples - offset)));
        count = samples - offset;
    }
    SampleLock lock;
    if (!LockSamples(count, offset, lock))
        return;
    const uint8_t* bytes = static_cast<const uint8_t*>(lock.part1);
    const size_t values = lock.values;
    switch (lock.format)
    {
    case AudioKit::kSoundFormatPCM8:
        // The bytes are read as signed, so 0x80 is -128 and gives -1.0.
        for (size_t i = 0; i < values; ++i)
            destination[i] = static_cast<float>(static_cast<int8_t>(bytes[i])) / 128.0f;
        break;
    case AudioKit::kSoundFormatPCM16:
        for (size_t i = 0; i < values; ++i)
        {
            int16_t value;
            // memcpy avoids reading through a pointer that may not be aligned for int16_t.
            std::memcpy(&value, bytes + i * 2, 2);
            destination[i] = static_cast<float>(value) / 32768.0f;
        }
        break;
    case AudioKit::kSoundFormatPCM24:
        for (size_t i = 0; i < values; ++i)
        {
            const uint8_t* at = bytes + i * 3;
            int32_t value = at[0] | (at[1] << 8) | (at[2] << 16);
            // Bit 23 is the sign, so the top byte is filled with ones to carry it. Bytes 00 00 80
            // make 0x800000, which becomes -8388608 and reads as -1.0.
            if ((value & 0x800000) != 0)
                value |= ~0xFFFFFF;
            destination[i] = static_cast<float>(value) / 8388608.0f;
        }
        break;
    case AudioKit::kSoundFormatPCM32:
        for (size_t i = 0; i < values; ++i)
        {
            int32_t value;
            std::memcpy(&value, bytes + i * 4, 4);
            destination[i] = static_cast<float>(static_cast<double>(value) / 2147483648.0);
        }
        break;
    case AudioKit::kSoundFormatPCMFloat:
        std::memcpy(destination, bytes, values * 4);
        break;
    default:
        ErrorString("Conversion from this format NOT supported");
        break;
    }
    // An unsupported format gets here as well, so the lock is undone for it too.
    m_Sound->unlock(lock.part1, lock.part2, lock.length1, lock.length2);
}

void AudioClip::SetData(const float* source, uint32_t count, uint32_t offset)
{
    if (m_Sound == nullptr)
    {
        if (!m_StreamInstances.empty())
            ErrorStringObject("Cannot set data on streamed sample", GetInstanceID());
        return;
    }
    if ((m_LoadedMode & AudioKit::kModeCreateStream) != 0)
    {
        // A web stream keeps its sound here, but a stream has no samples to reach.
        ErrorStringObject("Cannot set data on streamed sample", GetInstanceID());
        return;
    }
    const uint32_t samples = GetSampleCount();
    if (offset > samples)
        offset = samples;
    // The warning counts lost frames: 200 frames at offset 900 of a 1000-frame clip store 100 and
    // discard 100.
    if (count > samples - offset)
    {
        WarningString(FormatString("Data too long to fit the audioclip: %s. %i sample(s) discarded",
                                   GetName(), static_cast<int>(count - (samples - offset))));
        count = samples - offset;
    }
    SampleLock lock;
    if (!LockSamples(count, offset, lock))
        return;
    uint8_t* bytes = static_cast<uint8_t*>(lock.part1);
    const size_t values = lock.values;
    // The integer full scales match the divisors in GetData, so an in-range value comes back
    // within one step: at 16 bits 1.0 is stored as 32767 and read as about 0.99997.
    for (size_t i = 0; i < values; ++i)
    {
        switch (lock.format)
        {
        case AudioKit::kSoundFormatPCM8:
            bytes[i] = static_cast<uint8_t>(static_cast<int8_t>(ClipSampleToInteger(source[i], 128.0)));
            break;
        case AudioKit::kSoundFormatPCM16:
        {
            const int16_t value = static_cast<int16_t>(ClipSampleToInteger(source[i], 32768.0));
            std::memcpy(bytes + i * 2, &value, 2);
            break;
        }
        case AudioKit::kSoundFormatPCM24:
        {
            const int32_t value = static_cast<int32_t>(ClipSampleToInteger(source[i], 8388608.0));
            // Low byte first, the order in which GetData puts them together.
            bytes[i * 3] = static_cast<uint8_t>(value);
            bytes[i * 3 + 1] = static_cast<uint8_t>(value >> 8);
            bytes[i * 3 + 2] = static_cast<uint8_t>(value >> 16);
            break;
        }
        case AudioKit::kSoundFormatPCM32:
        {
            const int32_t value = static_cast<int32_t>(ClipSampleToInteger(source[i], 2147483648.0));
            std::memcpy(bytes + i * 4, &value, 4);
            break;
        }
        case AudioKit::kSoundFormatPCMFloat:
            // Stored as it is, without the clamp or NaN test of the integer formats.
            std::memcpy(bytes + i * 4, &source[i], 4);
            break;
        default:
            // The break leaves just the switch, so moving i to the end is what stops the loop; the
            // unlock below still runs.
            i = values;
            break;
        }
    }
    m_Sound->unlock(lock.part1, lock.part2, lock.length1, lock.length2);
}
