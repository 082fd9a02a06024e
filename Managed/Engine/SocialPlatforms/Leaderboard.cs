namespace VornaEngine.SocialPlatforms
{
// A leaderboard request and what it loaded.
public class Leaderboard : ILeaderboard
{
    bool m_Loading;
    IScore m_LocalUserScore;
    uint m_MaxRange;
    IScore[] m_Scores;
    string m_Title;
    string[] m_UserIDs;

    // Ranks 1 to 10 of all time over all players.
    public Leaderboard()
    {
        id = SocialTexts.DefaultLeaderboardID;
        range = new Range(1, 10);
        userScope = UserScope.Global;
        timeScope = TimeScope.AllTime;
        m_Loading = false;
        m_LocalUserScore = new Score(SocialTexts.DefaultLeaderboardID, 0);
        m_MaxRange = 0;
        m_Scores = new Score[0];
        m_Title = SocialTexts.DefaultLeaderboardID;
        m_UserIDs = new string[0];
    }

    public void SetUserFilter(string[] userIDs)
    {
        m_UserIDs = userIDs;
    }
    public string[] GetUserFilter()
    {
        return m_UserIDs;
    }
    public void SetLocalUserScore(IScore score)
    {
        m_LocalUserScore = score;
    }
    public void SetMaxRange(uint maxRange)
    {
        m_MaxRange = maxRange;
    }
    public void SetScores(IScore[] scores)
    {
        m_Scores = scores;
    }
    public void SetTitle(string title)
    {
        m_Title = title;
    }

    public override string ToString()
    {
        return "ID: '" + id + "' Title: '" + m_Title + "' Loading: '" + m_Loading + "' Range: [" +
               range.from + "," + range.count + "] MaxRange: '" + m_MaxRange + "' Scores: '" +
               m_Scores.Length + "' UserScope: '" + userScope + "' TimeScope: '" + timeScope +
               "' UserFilter: '" + m_UserIDs.Length + "'";
    }

    public bool loading
    {
        get {
            return m_Loading;
        }
    }
    public string id { get; set; }
    public UserScope userScope { get; set; }
    public Range range { get; set; }
    public TimeScope timeScope { get; set; }
    public IScore localUserScore
    {
        get {
            return m_LocalUserScore;
        }
    }
    public uint maxRange
    {
        get {
            return m_MaxRange;
        }
    }
    public IScore[] scores
    {
        get {
            return m_Scores;
        }
    }
    public string title
    {
        get {
            return m_Title;
        }
    }
}
}
