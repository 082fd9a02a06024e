using System.Collections.Generic;

namespace AI
{
// The computer players' pace: the seconds between the last five notifications of the player's
// side, their median as the decision interval (3.25 s until there are any), limited to 2 to
// 4.5 s, and the jittered delay each player waits between its decisions. The AI manager owns
// one; times are seconds of game time.
public sealed class PaceTracker
{
    public const int HistoryLength = 5;
    public const float InitialInterval = 3.25f;
    public const float ShortestInterval = 2.0f;
    public const float LongestInterval = 4.5f;

    readonly BoundedHistory<float> m_Intervals = new BoundedHistory<float>(HistoryLength);
    // Reused by the median.
    readonly List<float> m_Sorted = new List<float>(HistoryLength);
    float m_LastEventTime;
    float m_Interval = InitialInterval;

    public PaceTracker(float now)
    {
        m_LastEventTime = now;
    }

    // The median of the intervals, unlimited.
    public float Interval
    {
        get {
            return m_Interval;
        }
    }

    // In arrival order.
    public IEnumerable<float> Intervals
    {
        get {
            return m_Intervals;
        }
    }

    // The interval limited to 2 .. 4.5 s.
    public float DecisionInterval
    {
        get {
            if (m_Interval < ShortestInterval)
                return ShortestInterval;
            return m_Interval > LongestInterval? LongestInterval : m_Interval;
        }
    }

    // A notification at now: one more interval (the oldest beyond five dropped), a new median.
    public void OnEvent(float now)
    {
        m_Intervals.Add(now - m_LastEventTime);
        m_LastEventTime = now;
        int n = m_Intervals.Count;
        if (n < 2)
        {
            m_Interval = m_Intervals.Newest;
            return;
        }
        m_Sorted.Clear();
        m_Sorted.AddRange(m_Intervals);
        m_Sorted.Sort();
        m_Interval = (m_Sorted[n / 2] + m_Sorted[(n - 1) / 2]) / 2f;
    }

    // Forgets the intervals; the next one counts from now. The median stays.
    public void Clear(float now)
    {
        m_Intervals.Clear();
        m_LastEventTime = now;
    }

    // A delay within ±jitter of the decision interval, from the engine's float range.
    public float NextDecisionDelay(float jitter, GameRandom random)
    {
        float interval = DecisionInterval;
        return random.Range(interval * (1f - jitter), interval * (1f + jitter));
    }
}
}
