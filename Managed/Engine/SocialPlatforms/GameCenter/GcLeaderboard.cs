using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VornaEngine.SocialPlatforms.GameCenter
{
// The managed handle of one native leaderboard request; native code fills its leaderboard by
// calling SetScores, SetLocalScore, SetMaxRange and SetTitle by name.
[StructLayout(LayoutKind.Sequential)]
public class GcLeaderboard
{
#pragma warning disable 649
    IntPtr m_InternalLeaderboard;
#pragma warning restore 649
    Leaderboard m_GenericLeaderboard;

    internal GcLeaderboard(Leaderboard board)
    {
        m_GenericLeaderboard = board;
    }

    ~GcLeaderboard()
    {
        try
        {
            Dispose();
        }
        catch (Exception)
        {
            // A finalizer must not let anything escape.
        }
    }

    internal bool Contains(Leaderboard board)
    {
        return ReferenceEquals(m_GenericLeaderboard, board);
    }

    internal void SetScores(GcScoreData[] scoreDatas)
    {
        if (m_GenericLeaderboard == null)
            return;
        Score[] scores = new Score[scoreDatas.Length];
        for (int i = 0; i < scoreDatas.Length; ++i)
            scores[i] = scoreDatas[i].ToScore();
        m_GenericLeaderboard.SetScores(scores);
    }

    internal void SetLocalScore(GcScoreData scoreData)
    {
        if (m_GenericLeaderboard != null)
            m_GenericLeaderboard.SetLocalUserScore(scoreData.ToScore());
    }

    internal void SetMaxRange(uint maxRange)
    {
        if (m_GenericLeaderboard != null)
            m_GenericLeaderboard.SetMaxRange(maxRange);
    }

    internal void SetTitle(string title)
    {
        if (m_GenericLeaderboard != null)
            m_GenericLeaderboard.SetTitle(title);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    internal extern void Internal_LoadScores(string category, int from, int count, int playerScope,
                                             int timeScope);

    [MethodImpl(MethodImplOptions.InternalCall)]
    internal extern void Internal_LoadScoresWithUsers(string category, int timeScope, string[] userIDs);

    [MethodImpl(MethodImplOptions.InternalCall)]
    internal extern bool Loading();

    [MethodImpl(MethodImplOptions.InternalCall)]
    internal extern void Dispose();
}
}
