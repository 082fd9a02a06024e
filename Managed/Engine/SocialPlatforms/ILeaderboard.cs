namespace VornaEngine.SocialPlatforms
{
// A leaderboard request: which board, whose scores, which ranks and which period.
public interface ILeaderboard
{
    bool loading { get; }
    string id { get; set; }
    UserScope userScope { get; set; }
    Range range { get; set; }
    TimeScope timeScope { get; set; }
    IScore localUserScore { get; }
    uint maxRange { get; }
    IScore[] scores { get; }
    string title { get; }
}
}
