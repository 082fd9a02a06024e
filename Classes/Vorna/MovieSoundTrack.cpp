/*
 * Keeps one sound track in step with the movie's clock. Follow does the steering: it decides
 * whether the track should sound at the given time, makes the stream through Start when there is
 * none, and moves, retunes or pauses the channel. The kit pulls samples through the two static
 * callbacks, which reach the reader through the sound's user data. The sound and channel handles
 * belong to one run of the audio system, so they are checked against its generation before they
 * are released or their volume or position is used.
 */
#include "Classes/Vorna/MovieSoundTrack.h"

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Core/Log/LogAssert.h"

#include <cmath>
#include <limits>

namespace
{
// Further apart than this, the sound is moved to the clock's place.
constexpr double kMostDrift = 0.25;
} // namespace

MovieSoundTrack::MovieSoundTrack(int trackID, std::unique_ptr<MediaSoundReader> reader)
    : m_TrackID(trackID), m_Reader(std::move(reader))
{
    // The kit counts a user stream's length in bytes (32 bits) and its position in frames.
    const uint64_t frameBytes = (uint64_t)m_Reader->GetChannels() * sizeof(float);
    // Rounded down to whole frames. A stereo track has 8 bytes a frame, so at most 536870911
    // frames fit, about 3.1 hours at 48000 Hz; anything longer is cut there.
    const uint64_t most = std::numeric_limits<uint32_t>::max() / frameBytes;
    m_LengthFrames = std::min<uint64_t>(m_Reader->GetLengthFrames(), most);
}

MovieSoundTrack::~MovieSoundTrack()
{
    // Runs before the members are destroyed, so the stream is let go while the reader its
    // callbacks use still exists.
    Release();
}

bool MovieSoundTrack::HoldsLiveHandles() const
{
    return m_Sound != nullptr && GetAudioManager() != nullptr &&
           AudioManager::GetSystemGeneration() == m_Generation;
}

void MovieSoundTrack::Release()
{
    // Released with the system when it shut down: the handles are gone, and so is the stream
    // thread that read the reader.
    if (HoldsLiveHandles())
        m_Sound->release();
    // The reader is kept, so Start can make a new stream over it. That stream begins at the
    // track's start, hence the pending move.
    m_Sound = nullptr;
    m_Channel = AudioKit::Channel();
    m_MovePending = true;
}

void MovieSoundTrack::SetVolume(float volume)
{
    // Kept even without a channel, because Start gives it to the next one.
    m_Volume = volume;
    if (HoldsLiveHandles())
        m_Channel.setVolume(volume);
}

AudioKit::Result MovieSoundTrack::ReadPCM(AudioKit::Sound* sound, void* data, uint32_t byteCount)
{
    void* user = nullptr;
    sound->getUserData(&user);
    auto* reader = static_cast<MediaSoundReader*>(user);
    // What the track does not fill stays silent (the kit cleared it).
    const size_t frames = byteCount / (sizeof(float) * (size_t)reader->GetChannels());
    reader->Read(static_cast<float*>(data), frames);
    return AudioKit::kOK;
}

AudioKit::Result MovieSoundTrack::SetPCMPosition(AudioKit::Sound* sound, int, uint32_t position,
                                                 AudioKit::TimeUnit unit)
{
    if (unit != AudioKit::kTimeUnitPCM)
        return AudioKit::kErrInvalidParam;
    void* user = nullptr;
    sound->getUserData(&user);
    static_cast<MediaSoundReader*>(user)->Seek(position);
    return AudioKit::kOK;
}

bool MovieSoundTrack::Start(AudioManager& manager)
{
    // A refusal lasts for the life of this object; Release does not clear it.
    if (m_Refused || m_LengthFrames == 0)
        return false;
    AudioKit::CreateSoundExInfo info;
    info.length = (uint32_t)(m_LengthFrames * (uint64_t)m_Reader->GetChannels() * sizeof(float));
    info.numChannels = m_Reader->GetChannels();
    info.defaultFrequency = m_Reader->GetSampleRate();
    info.format = AudioKit::kSoundFormatPCMFloat;
    info.pcmReadCallback = &MovieSoundTrack::ReadPCM;
    info.pcmSetPositionCallback = &MovieSoundTrack::SetPCMPosition;
    info.userData = m_Reader.get();
    const uint32_t mode = AudioKit::kModeOpenUser | AudioKit::kModeCreateStream | AudioKit::kMode2D |
                          AudioKit::kModeLoopOff | AudioKit::kModeSoftware;
    m_Sound = manager.CreateSound(nullptr, &info, mode, false);
    if (m_Sound == nullptr)
    {
        ErrorString("The movie's sound track " + std::to_string(m_TrackID) +
                    " cannot be played: the audio system refused its stream");
        m_Refused = true;
        return false;
    }
    m_Generation = AudioManager::GetSystemGeneration();
    // Played paused, so nothing is heard from the track's start before Follow has moved the
    // channel to the clock's place.
    m_Channel = manager.PlaySound(m_Sound, true);
    m_Channel.setChannelGroup(manager.GetChannelGroup(AudioManager::kGroupNoFXUseVolume));
    m_Channel.setVolume(m_Volume);
    m_MovePending = true;
    return true;
}

void MovieSoundTrack::Follow(double seconds, float rate)
{
    if (m_Sound != nullptr && !HoldsLiveHandles())
    {
        m_Sound = nullptr;
        m_Channel = AudioKit::Channel();
        m_MovePending = true;
    }
    AudioManager* manager = GetAudioManager();
    if (manager == nullptr || manager->GetSystem() == nullptr)
        return;
    const int sampleRate = m_Reader->GetSampleRate();
    const double frame = std::floor(seconds * sampleRate);
    // At 48000 Hz, 2.5 s is frame 120000. A clock before zero, or at or past the last frame,
    // counts as silence and not as an error.
    const bool sounding = rate > 0.0f && frame >= 0.0 && frame < (double)m_LengthFrames;
    if (!sounding)
    {
        if (m_Sound != nullptr)
            m_Channel.setPaused(true);
    }
    else
    {
        bool playing = false;
        // A channel the kit took back (its voice stolen) is played again.
        if (m_Sound != nullptr && m_Channel.isPlaying(&playing) != AudioKit::kOK)
            Release();
        if (m_Sound != nullptr || Start(*manager))
        {
            // A paused channel reports -1 here, so a resumed sound is placed anew however small
            // its drift was.
            const double at = GetSoundingSeconds();
            if (m_MovePending || at < 0.0 || std::fabs(at - seconds) > kMostDrift)
                m_Channel.setPosition((uint32_t)frame, AudioKit::kTimeUnitPCM);
            m_MovePending = false;
            // Speed is made by retuning: a 44100 Hz track at rate 2 plays at 88200 Hz, and its
            // pitch rises with it.
            m_Channel.setFrequency((float)sampleRate * rate);
            m_Channel.setPaused(false);
        }
    }
    if (manager->IsPaused())
        manager->GetSystem()->update();
}

double MovieSoundTrack::GetSoundingSeconds()
{
    if (!HoldsLiveHandles())
        return -1.0;
    uint32_t position = 0;
    bool paused = true;
    if (m_Channel.getPosition(&position, AudioKit::kTimeUnitPCM) != AudioKit::kOK ||
        m_Channel.getPaused(&paused) != AudioKit::kOK || paused)
        return -1.0;
    return (double)position / m_Reader->GetSampleRate();
}
