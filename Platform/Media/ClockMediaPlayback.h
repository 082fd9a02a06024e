#pragma once

// A playback that follows a clock (seconds, steady): its position moves at its rate from the
// last seek or rate change, stops at the duration and tells the end once. Movies without sound
// of their own play on it. Main thread.

#include "Platform/Media/MediaSource.h"

class ClockMediaPlayback final : public MediaPlayback
{
  public:
    ClockMediaPlayback(std::function<double()> clock, double durationSeconds);

    float GetRate() const override { return m_Rate; }
    void SetRate(float rate) override;
    MediaTime GetCurrentTime() override;
    void Seek(const MediaTime& time) override;
    void SetAudioMix(const std::vector<std::pair<int, float>>& volumes) override { m_AudioMix = volumes; }
    void SetEndCallback(std::function<void()> onEnd) override { m_OnEnd = std::move(onEnd); }

    const std::vector<std::pair<int, float>>& GetAudioMix() const { return m_AudioMix; }

  private:
    double Position() const;

    std::function<double()> m_Clock;
    std::function<void()> m_OnEnd;
    std::vector<std::pair<int, float>> m_AudioMix;
    double m_Duration;
    double m_Anchor;
    double m_Position = 0.0;
    float m_Rate = 0.0f;
};
