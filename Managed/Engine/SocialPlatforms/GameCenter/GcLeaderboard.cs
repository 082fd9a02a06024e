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
    IntPtr internalLeaderboard;
#pragma warning restore 649
    Leaderboard genericLeaderboard;

    internal GcLeaderboard(Leaderboard board)
    {
        genericLeaderboard = board;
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
        return ReferenceEquals(genericLeaderboard, board);
    }

    internal void SetScores(GcScoreData[] scoreDatas)
    {
        if (genericLeaderboard == null)
            return;
        Score[] scores = new Score[scoreDatas.Length];
        for (int i = 0; i < scoreDatas.Length; ++i)
            scores[i] = scoreDatas[i].ToScore();
        genericLeaderboard.SetScores(scores);
    }

    internal void SetLocalScore(GcScoreData scoreData)
    {
        if (genericLeaderboard != null)
            genericLeaderboard.SetLocalUserScore(scoreData.ToScore());
    }

    internal void SetMaxRange(uint maxRange)
    {
        if (genericLeaderboard != null)
            genericLeaderboard.SetMaxRange(maxRange);
    }

    internal void SetTitle(string title)
    {
        if (genericLeaderboard != null)
            genericLeaderboard.SetTitle(title);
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
