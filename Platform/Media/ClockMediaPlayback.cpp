/*
 * Derives a movie's position from a clock on demand instead of advancing it, so the end is
 * noticed, and its callback run, only when the current time is asked for.
 */
#include "Platform/Media/ClockMediaPlayback.h"

#include <algorithm>
#include <cmath>

namespace
{
// Times at 600 per second: whole values for the usual frame rates.
constexpr int32_t kPlaybackTimescale = 600;
} // namespace

// m_Anchor calls m_Clock, so m_Clock must stay declared before it.
ClockMediaPlayback::ClockMediaPlayback(std::function<double()> clock, double durationSeconds)
    : m_Clock(std::move(clock)), m_Duration(durationSeconds), m_Anchor(m_Clock())
{
}

double ClockMediaPlayback::Position() const
{
    return m_Position + m_Rate * (m_Clock() - m_Anchor);
}

void ClockMediaPlayback::SetRate(float rate)
{
    // Time played so far is banked at the old rate before the anchor moves.
    m_Position = Position();
    m_Anchor = m_Clock();
    m_Rate = rate;
}

MediaTime ClockMediaPlayback::GetCurrentTime()
{
    double position = Position();
    if (position >= m_Duration && m_Rate != 0.0f)
    {
        position = m_Duration;
        // Stopping before the callback keeps a nested time query from reporting the end again.
        SetRate(0.0f);
        m_Position = m_Duration;
        if (m_OnEnd)
            m_OnEnd();
    }
    return MediaTime::Make((int64_t)std::llround(position * kPlaybackTimescale), kPlaybackTimescale);
}

void ClockMediaPlayback::Seek(const MediaTime& time)
{
    m_Position = std::min(std::max(time.Seconds(), 0.0), m_Duration);
    m_Anchor = m_Clock();
}
