using System;

namespace VornaEngine.SocialPlatforms
{
// One entry of a leaderboard.
public interface IScore
{
    string leaderboardID { get; set; }
    long value { get; set; }
    DateTime date { get; }
    string formattedValue { get; }
    string userID { get; }
    int rank { get; }
}
}
