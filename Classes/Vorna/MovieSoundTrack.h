#pragma once
// One sound track of a movie, played through the engine's audio as an audio source plays a
// streamed 2D clip: a user stream of the audio kit, made and played through the audio manager,
// fed from the track's reader on the kit's stream thread, in the manager's group without the
// listener's effects that follows the listener's volume. It follows the movie's clock: paused
// at rate 0 and past the end, started at the clock's place, moved back in step when the clock
// and the sound part by more than a quarter of a second (a seek, or a device whose clock runs
// apart from the movie's), and dropped, unreleased, when the audio system it was made on shut
// down (it is made again on the next one). Main thread.
#include "Platform/AudioKit/AudioKit.h"
#include "Platform/Media/MediaSource.h"

#include <cstdint>
#include <memory>

class AudioManager;

class MovieSoundTrack
{
  public:
    MovieSoundTrack(int trackID, std::unique_ptr<MediaSoundReader> reader);
    ~MovieSoundTrack();
    MovieSoundTrack(const MovieSoundTrack&) = delete;
    MovieSoundTrack& operator=(const MovieSoundTrack&) = delete;

    int GetTrackID() const { return m_TrackID; }
    void SetVolume(float volume);
    // The movie's clock at seconds, moving at rate: the sound starts, pauses, resumes or moves
    // to match it. While the engine is paused (a full-screen movie over it) its loop does not
    // mix, so this mixes what is due.
    void Follow(double seconds, float rate);
    // The clock jumped: the sound goes on from its new place at the next Follow.
    void Seek() { m_MovePending = true; }

    // The seconds of the track the sound is at; negative while it does not sound.
    double GetSoundingSeconds();

  private:
    bool Start(AudioManager& manager);
    void Release();
    bool HoldsLiveHandles() const;

    static AudioKit::Result ReadPCM(AudioKit::Sound* sound, void* data, uint32_t byteCount);
    static AudioKit::Result SetPCMPosition(AudioKit::Sound* sound, int subsound, uint32_t position,
                                           AudioKit::TimeUnit unit);

    int m_TrackID;
    std::unique_ptr<MediaSoundReader> m_Reader;
    AudioKit::Sound* m_Sound = nullptr;
    AudioKit::Channel m_Channel;
    uint32_t m_Generation = 0;
    uint64_t m_LengthFrames = 0;
    float m_Volume = 1.0f;
    bool m_MovePending = true;
    // A stream the kit refused is not asked for again every frame.
    bool m_Refused = false;
};
