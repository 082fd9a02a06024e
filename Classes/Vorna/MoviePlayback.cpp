/*
 * Wraps an asset's playback and keeps the sound tracks on its time. The wrapped clock is the sole
 * source of time: rate changes, seeks and time queries go to it first, and FollowClock then passes
 * its time and rate to the tracks. Sound is thus brought along only when one of these calls is
 * made.
 */
#include "Classes/Vorna/MoviePlayback.h"

#include "Classes/Vorna/MovieSoundTrack.h"
#include "Runtime/Core/Log/LogAssert.h"

MoviePlayback::MoviePlayback(std::unique_ptr<MediaPlayback> clock) : m_Clock(std::move(clock)) {}

// Defined here because the header only declares MovieSoundTrack, and destroying the tracks needs
// the full type.
MoviePlayback::~MoviePlayback() = default;

std::unique_ptr<MediaPlayback> MoviePlayback::Create(MediaAsset& asset)
{
    std::unique_ptr<MediaPlayback> clock = asset.CreatePlayback();
    if (!clock)
        return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<MoviePlayback> playback(new MoviePlayback(std::move(clock)));
    for (int track : asset.GetAudioTrackIDs())
    {
        std::string error;
        std::unique_ptr<MediaSoundReader> reader = asset.CreateSoundReader(track, error);
        if (!reader)
        {
            WarningString(error + "; the movie plays without it");
            continue;
        }
        playback->m_Tracks.push_back(std::make_unique<MovieSoundTrack>(track, std::move(reader)));
    }
    return playback;
}

void MoviePlayback::FollowClock(const MediaTime& now)
{
    const float rate = m_Clock->GetRate();
    for (const std::unique_ptr<MovieSoundTrack>& track : m_Tracks)
        track->Follow(now.Seconds(), rate);
}

void MoviePlayback::SetRate(float rate)
{
    m_Clock->SetRate(rate);
    // The time is read back after the change, so the tracks get the new rate together with the
    // clock's own position.
    FollowClock(m_Clock->GetCurrentTime());
}

MediaTime MoviePlayback::GetCurrentTime()
{
    const MediaTime now = m_Clock->GetCurrentTime();
    FollowClock(now);
    return now;
}

void MoviePlayback::Seek(const MediaTime& time)
{
    m_Clock->Seek(time);
    // Each track is told of the jump before it is given the new time.
    for (const std::unique_ptr<MovieSoundTrack>& track : m_Tracks)
        track->Seek();
    FollowClock(m_Clock->GetCurrentTime());
}

void MoviePlayback::SetAudioMix(const std::vector<std::pair<int, float>>& volumes)
{
    m_Clock->SetAudioMix(volumes);
    // An ID without a track here affects the clock's mix alone; if an ID is listed twice, the last
    // volume stays.
    for (const auto& [trackID, volume] : volumes)
        for (const std::unique_ptr<MovieSoundTrack>& track : m_Tracks)
            if (track->GetTrackID() == trackID)
                track->SetVolume(volume);
}

double MoviePlayback::GetSoundingSeconds(int trackID)
{
    for (const std::unique_ptr<MovieSoundTrack>& track : m_Tracks)
        if (track->GetTrackID() == trackID)
            return track->GetSoundingSeconds();
    return -1.0;
}
