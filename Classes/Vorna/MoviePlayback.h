#pragma once
// The playback of a movie with its sound: the asset's own playback, the clock the frames follow,
// and each of the asset's sound tracks played through the engine's audio in step with it
// (MovieSoundTrack): a rate change, a seek and each look at the clock bring the sound along, and
// the audio mix sets each track's volume. A track that does not open is left out with a
// message; the movie then plays without it. Main thread.
#include "Platform/Media/MediaSource.h"

#include <memory>
#include <vector>

class MovieSoundTrack;

class MoviePlayback final : public MediaPlayback
{
  public:
    // Null when the asset gives no playback.
    static std::unique_ptr<MediaPlayback> Create(MediaAsset& asset);
    ~MoviePlayback() override;

    float GetRate() const override { return m_Clock->GetRate(); }
    void SetRate(float rate) override;
    MediaTime GetCurrentTime() override;
    void Seek(const MediaTime& time) override;
    void SetAudioMix(const std::vector<std::pair<int, float>>& volumes) override;
    void SetEndCallback(std::function<void()> onEnd) override { m_Clock->SetEndCallback(std::move(onEnd)); }

    // For tests: the seconds the track with that ID sounds at, negative while it is silent or
    // not played.
    double GetSoundingSeconds(int trackID);

  private:
    explicit MoviePlayback(std::unique_ptr<MediaPlayback> clock);
    void FollowClock(const MediaTime& now);

    std::unique_ptr<MediaPlayback> m_Clock;
    std::vector<std::unique_ptr<MovieSoundTrack>> m_Tracks;
};
