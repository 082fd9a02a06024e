using System;
using System.IO;
using NUnit.Framework;
using VornaEngine.SocialPlatforms;
using VornaEngine.SocialPlatforms.GameCenter;

namespace VornaEngine.BindingTests
{
[TestFixture]
public class GameCenterTests
{
    const string kStore = @"{
  ""localPlayer"": {""alias"": ""Ada"", ""playerID"": ""G:1""},
  ""friends"": [""G:2""],
  ""players"": [{""alias"": ""Bo"", ""playerID"": ""G:2""}],
  ""achievementDescriptions"": [{""identifier"": ""first"", ""title"": ""First"", ""maximumPoints"": 10},
                                {""identifier"": ""second"", ""title"": ""Second"", ""hidden"": true, ""maximumPoints"": 20}],
  ""achievements"": [{""identifier"": ""first"", ""percentComplete"": 60, ""lastReportedDate"": 100}],
  ""leaderboards"": [{""category"": ""high"", ""title"": ""High scores"",
                      ""scores"": [{""playerID"": ""G:2"", ""value"": 40, ""date"": 5},
                                   {""playerID"": ""G:3"", ""value"": 5000000000, ""date"": 86400}]}]
}";

    string m_Folder;
    GameCenterPlatform m_Platform;

    [SetUp]
    public void FreshStore()
    {
        m_Folder = Path.Combine(Path.GetTempPath(), "vorna-gc-" + Guid.NewGuid().ToString("N"));
        Directory.CreateDirectory(m_Folder);
        File.WriteAllText(Path.Combine(m_Folder, "GameCenter.json"), kStore);
        Native.UseGameCenterStore(Path.Combine(m_Folder, "GameCenter.json"));
        m_Platform = new GameCenterPlatform();
    }

    [TearDown]
    public void RemoveStore()
    {
        Native.UseNoGameCenter();
        Directory.Delete(m_Folder, true);
    }

    // Authenticates and runs frames until the answer arrived.
    void Authenticate()
    {
        bool? result = null;
        m_Platform.Authenticate(m_Platform.localUser, success => result = success);
        for (int frame = 0; frame < 4 && result == null; ++frame)
            Native.EndGameCenterFrame();
        Assert.AreEqual(true, result);
    }

    [Test]
    public void AuthenticationAnswersOnTheNextFrameAndFillsTheLocalUser()
    {
        ILocalUser user = m_Platform.localUser;
        Assert.AreSame(user, m_Platform.localUser);
        bool? result = null;
        m_Platform.Authenticate(user, success => result = success);
        Assert.IsNull(result);
        Native.EndGameCenterFrame();
        Assert.AreEqual(true, result);
        Assert.IsTrue(m_Platform.localUser.authenticated);
        Assert.AreEqual("Ada", m_Platform.localUser.userName);
        Assert.AreEqual("G:1", m_Platform.localUser.id);

        // Already authenticated: the answer comes before the call returns.
        result = null;
        m_Platform.Authenticate(user, success => result = success);
        Assert.AreEqual(true, result);
        Assert.AreEqual(0, Native.QueuedGameCenterCallbacks());
    }

    [Test]
    public void WithoutGameCenterRequestsFailAtOnce()
    {
        Native.UseNoGameCenter();
        bool? authenticated = null;
        m_Platform.Authenticate(m_Platform.localUser, success => authenticated = success);
        Assert.AreEqual(false, authenticated);
        Assert.IsFalse(m_Platform.localUser.authenticated);

        Native.BeginLogCapture();
        bool? reported = null;
        m_Platform.ReportScore(5, "high", success => reported = success);
        IAchievement[] achievements = null;
        m_Platform.LoadAchievements(list => achievements = list);
        StringAssert.Contains("Must authenticate first", Native.EndLogCapture());
        Assert.AreEqual(false, reported);
        Assert.AreEqual(0, achievements.Length);
        Assert.AreEqual(0, Native.QueuedGameCenterCallbacks());
    }

    [Test]
    public void ProgressIsRefusedBelowTheStoredPercentAndAcceptedAbove()
    {
        Authenticate();
        bool? first = null;
        m_Platform.ReportProgress("first", 50.0, success => first = success);
        Native.EndGameCenterFrame();
        Assert.AreEqual(false, first);

        bool? second = null;
        m_Platform.ReportProgress("first", 75.0, success => second = success);
        Native.EndGameCenterFrame();
        Assert.AreEqual(true, second);

        IAchievement[] achievements = null;
        m_Platform.LoadAchievements(list => achievements = list);
        Assert.AreEqual(1, achievements.Length);
        Assert.AreEqual("first", achievements[0].id);
        Assert.AreEqual(75.0, achievements[0].percentCompleted);
        Assert.AreEqual(new DateTime(1970, 1, 2), achievements[0].lastReportedDate);
    }

    [Test]
    public void LeaderboardsReceiveTheirScoresBeforeTheCallback()
    {
        Authenticate();
        ILeaderboard board = m_Platform.CreateLeaderboard();
        board.id = "high";
        Assert.IsFalse(m_Platform.GetLoading(board));
        bool? loaded = null;
        m_Platform.LoadScores(board, success => loaded = success);
        Assert.AreEqual(2, board.scores.Length);
        Assert.AreEqual(5000000000L, board.scores[0].value);
        Assert.AreEqual(1, board.scores[0].rank);
        Assert.AreEqual("G:2", board.scores[1].userID);
        Assert.AreEqual("High scores", board.title);
        Assert.AreEqual(2u, board.maxRange);
        Assert.IsNull(loaded);
        Native.EndGameCenterFrame();
        Assert.AreEqual(true, loaded);
        Assert.IsFalse(m_Platform.GetLoading(board));

        IScore[] best = null;
        m_Platform.LoadScores("high", scores => best = scores);
        Assert.AreEqual(1, best.Length);
        Assert.AreEqual("G:3", best[0].userID);

        bool? reported = null;
        m_Platform.ReportScore(9000000000L, "high", success => reported = success);
        Native.EndGameCenterFrame();
        Assert.AreEqual(true, reported);
        m_Platform.LoadScores(board, success => loaded = success);
        Assert.AreEqual(9000000000L, board.localUserScore.value);
        Assert.AreEqual("G:1", board.scores[0].userID);
    }

    [Test]
    public void FriendsAndDescriptionsArriveThroughTheirCallbacks()
    {
        Authenticate();
        bool? friendsLoaded = null;
        m_Platform.LoadFriends(m_Platform.localUser, success => friendsLoaded = success);
        Native.EndGameCenterFrame();
        Assert.AreEqual(true, friendsLoaded);
        Assert.AreEqual(1, m_Platform.localUser.friends.Length);
        Assert.AreEqual("Bo", m_Platform.localUser.friends[0].userName);
        Assert.IsTrue(m_Platform.localUser.friends[0].isFriend);

        IAchievementDescription[] descriptions = null;
        m_Platform.LoadAchievementDescriptions(list => descriptions = list);
        Assert.IsNull(descriptions);
        Native.EndGameCenterFrame();
        Assert.AreEqual(2, descriptions.Length);
        Assert.AreEqual("second", descriptions[1].id);
        Assert.AreEqual(20, descriptions[1].points);
        Assert.IsTrue(descriptions[1].hidden);

        IUserProfile[] users = null;
        m_Platform.LoadUsers(new string[0], list => users = list);
        Native.EndGameCenterFrame();
        Assert.AreEqual(0, users.Length);
    }

    // A profile not filled yet, the local user's before authentication included, shows a blank image.
    [Test]
    public void AProfileNotFilledYetHasABlankImage()
    {
        foreach (IUserProfile profile in new IUserProfile[] { new UserProfile(), new LocalUser() })
        {
            Assert.IsNotNull(profile.image);
            Assert.AreEqual(32, profile.image.width);
            Assert.AreEqual(32, profile.image.height);
        }
    }

    [Test]
    public void ResetClearsTheAchievements()
    {
        Authenticate();
        bool? reset = null;
        GameCenterPlatform.ResetAllAchievements(success => reset = success);
        Native.EndGameCenterFrame();
        Assert.AreEqual(true, reset);
        IAchievement[] achievements = null;
        m_Platform.LoadAchievements(list => achievements = list);
        Assert.AreEqual(0, achievements.Length);
    }
}
}
