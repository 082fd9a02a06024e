#pragma once
// The audio asset: the encoded bytes and their description as the asset pipeline stored them,
// made into a kit sound when loaded (decoded into a sample, kept compressed, or streamed), and
// the channels it hands to sources. A streamed clip keeps one kit stream per channel playing at
// once and reuses streams whose channels have ended.

#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>
#include <string>
#include <vector>

class AudioClip;
class WWW;

// How clips made by scripts get their samples: the scripting side installs these. read fills
// count floats (interleaved frames), on the thread that creates a sampled clip or on the kit's
// stream thread for a streamed one; setPosition hears of a new read position in frames.
struct AudioClipUserCallbacks
{
    void (*read)(AudioClip& clip, float* data, uint32_t count) = nullptr;
    void (*setPosition)(AudioClip& clip, uint32_t position) = nullptr;
};

class AudioClip : public NamedObject
{
    VORNA_DECLARE_OBJECT_CLASS(AudioClip, NamedObject, 83)
  public:
    enum LoadMode
    {
        kDecompressOnLoad = 0,
        kCompressedInMemory = 1,
        kStreamFromDisc = 2,
    };

    AudioClip(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void FinishLoading(int mode) override;
    void ThreadAwake() override;

    VORNA_DECLARE_SERIALIZE(AudioClip)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // True when a sound exists afterwards.
    bool LoadSound();
    void ReleaseSounds();
    // A clip not fed by a download is ready when it has a sound. A web clip is ready once its
    // sound was made; until then every call tries again.
    bool IsReadyToPlay();
    // A paused channel for a source to start; null without a sound or a free voice.
    AudioKit::Channel CreateChannel();

    float GetLength() const;
    uint32_t GetSampleCount() const;
    int GetChannelCount() const { return m_Channels; }
    int GetFrequency() const { return m_Frequency; }
    int GetBitsPerSample() const { return m_BitsPerSample; }
    void Set3D(bool threeD);
    bool Is3D() const { return m_3D; }
    // The kit mode bits the clip's sound is made with.
    uint32_t CalculateSoundMode() const;
    int GetStreamInstanceCount() const { return static_cast<int>(m_StreamInstances.size()); }

    // Interleaved floats of count frames from the frame offset; the copy is cut to the clip (logged).
    void GetData(float* destination, uint32_t count, uint32_t offset);
    // Writes count frames of interleaved floats at the frame offset; values beyond -1..1 are
    // clamped to the format's range, frames past the clip's end are dropped (logged).
    void SetData(const float* source, uint32_t count, uint32_t offset);

    // A clip of the given shape whose samples come from the user callbacks: decoded into a sample
    // at once (the reader runs now), or streamed. False when no sound could be made.
    bool InitUserClip(const char* name, uint32_t samples, int channels, int frequency, bool threeD,
                      bool stream);
    bool IsUserClip() const { return m_UserClip; }
    static void SetUserCallbacks(const AudioClipUserCallbacks& callbacks);
    static const AudioClipUserCallbacks& GetUserCallbacks();

    // Feeds the clip from the download (type 0: from the URL's extension): false (logged) when
    // the type is unknown, a tracker module is to be streamed or the type is Ogg Vorbis. The
    // clip keeps a reference to the download and tries to make its sound at once.
    bool InitWWWStream(WWW* download, bool stream, int type);
    bool IsWebClip() const { return m_WWW != nullptr; }

    void SetAudioData(const uint8_t* bytes, size_t size);
    const dynamic_array<uint8_t>& GetAudioData() const { return m_AudioData; }

    int32_t m_Format = 0;
    int32_t m_Type = 0;
    bool m_3D = true;
    bool m_UseHardware = false;
    int32_t m_Stream = kDecompressOnLoad;

  protected:
    ~AudioClip() override;

  private:
    struct StreamInstance
    {
        AudioKit::Sound* sound;
        AudioKit::Channel channel;
    };

    AudioKit::Sound* CreateKitSound();
    void DropWWW();
    // The bytes of count frames from the frame offset, locked in the clip's sound; false (and
    // nothing locked) when there is nothing to reach or the lock failed (logged).
    struct SampleLock
    {
        AudioKit::SoundFormat format = AudioKit::kSoundFormatNone;
        void* part1 = nullptr;
        void* part2 = nullptr;
        uint32_t length1 = 0;
        uint32_t length2 = 0;
        size_t values = 0;
    };
    bool LockSamples(uint32_t count, uint32_t offset, SampleLock& lock);

    dynamic_array<uint8_t> m_AudioData{MemoryLabel::AudioData};
    AudioKit::Sound* m_Sound = nullptr;
    uint32_t m_LoadedMode = 0;
    int m_Frequency = 0;
    int m_Channels = 0;
    int m_BitsPerSample = 0;
    bool m_UserClip = false;
    bool m_UserStream = false;
    bool m_CutShortReported = false;
    uint32_t m_UserSamples = 0;
    std::vector<StreamInstance> m_StreamInstances;
    WWW* m_WWW = nullptr;
    bool m_WWWStream = false;
    // 3 not ready, 0 ready.
    int m_LoadState = 3;
};
VORNA_DECLARE_CLASS_REGISTRAR(AudioClip)

template <class TransferFunction> void AudioClip::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.SetVersion(4);
    transfer.Transfer(m_Format, "m_Format");
    transfer.Transfer(m_Type, "m_Type");
    transfer.Transfer(m_3D, "m_3D");
    transfer.Transfer(m_UseHardware, "m_UseHardware");
    transfer.Align();
    transfer.Transfer(m_Stream, "m_Stream");
    transfer.Transfer(m_AudioData, "m_AudioData");
    transfer.Align();
}

// The sound type of a file extension (lower case compared): 0 when unknown.
int GetAudioTypeFromExtension(const char* extension);
// The extension of a URL's last path component (query and fragment left out), as written.
std::string GetURLExtension(const std::string& url);

// A new clip fed by the download (see InitWWWStream), made 3D or not; null (the clip destroyed)
// when it cannot be.
AudioClip* CreateAudioClipFromWWW(WWW& download, bool threeD, bool stream, int type);
// A new 2D clip holding a copy of the downloaded bytes as compressed Ogg Vorbis, named after the
// URL's last path component; null (the clip destroyed) when no sound could be made of them.
AudioClip* CreateAudioClipOGGFromWWW(WWW& download);
// The URL's extension names a known audio type other than Ogg Vorbis.
bool IsFormatSupportedByPlatform(const std::string& url);
