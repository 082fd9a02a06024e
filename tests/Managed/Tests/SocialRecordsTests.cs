using System;
using NUnit.Framework;
using VornaEngine.SocialPlatforms;
using VornaEngine.SocialPlatforms.GameCenter;

namespace VornaEngine.ValueTests
{
[TestFixture]
public class SocialRecordsTests
{
    [TestCase(0, unchecked((int)0x80000000), 2147483648L)]
    [TestCase(1, 0, 4294967296L)]
    [TestCase(-1, -1, -1L)]
    [TestCase(0, 7, 7L)]
    public void ScoreValuesJoinTheirHalves(int high, int low, long expected)
    {
        GcScoreData data = new GcScoreData { category = "c", valueHigh = high, valueLow = low, rank = 3 };
        Score score = data.ToScore();
        Assert.AreEqual(expected, score.value);
        Assert.AreEqual(3, score.rank);
        Assert.AreEqual("c", score.leaderboardID);
    }

    [TestCase(0, 1970, 1, 1)]
    [TestCase(86400, 1970, 1, 2)]
    public void DatesCountSecondsSince1970(int seconds, int year, int month, int day)
    {
        GcAchievementData data = new GcAchievementData { identifier = "a", lastReportedDate = seconds };
        Assert.AreEqual(new DateTime(year, month, day), data.ToAchievement().lastReportedDate);
    }

    [TestCase(1, true)]
    [TestCase(2, false)]
    [TestCase(0, false)]
    public void OnlyOneMeansFriend(int isFriend, bool expected)
    {
        GcUserProfileData data = new GcUserProfileData { userName = "n", userID = "i", isFriend = isFriend };
        Assert.AreEqual(expected, data.ToUserProfile().isFriend);
    }

    [Test]
    public void FlagsOtherThanZeroAreTrue()
    {
        GcAchievementData achievement = new GcAchievementData { completed = 5, hidden = -1 };
        Assert.IsTrue(achievement.ToAchievement().completed);
        Assert.IsTrue(achievement.ToAchievement().hidden);
        GcAchievementDescriptionData description =
            new GcAchievementDescriptionData { hidden = 0, points = 4 };
        Assert.IsFalse(description.ToAchievementDescription().hidden);
        Assert.AreEqual(4, description.ToAchievementDescription().points);
    }

    [Test]
    public void StoreInArrayIgnoresNumbersOutsideTheArray()
    {
        UserProfile[] users = new UserProfile[2];
        GcUserProfileData data = new GcUserProfileData { userName = "n", userID = "i", isFriend = 1 };
        data.StoreInArray(ref users, 1);
        data.StoreInArray(ref users, 2);
        data.StoreInArray(ref users, -1);
        Assert.IsNull(users[0]);
        Assert.AreEqual("i", users[1].id);
    }

    [Test]
    public void ANewLeaderboardAsksForTheFirstTenOfAllTime()
    {
        Leaderboard board = new Leaderboard();
        Assert.AreEqual(1, board.range.from);
        Assert.AreEqual(10, board.range.count);
        Assert.AreEqual(TimeScope.AllTime, board.timeScope);
        Assert.AreEqual(UserScope.Global, board.userScope);
        Assert.AreEqual(0, board.scores.Length);
        Assert.AreEqual(0, board.GetUserFilter().Length);
    }

    [Test]
    public void DefaultProfilesCarryThePlaceholderID()
    {
        LocalUser user = new LocalUser();
        Assert.AreEqual(new UserProfile().id, user.id);
        Assert.IsFalse(user.authenticated);
        Assert.AreEqual(0, user.friends.Length);
        Assert.AreEqual(user.id, new Score("b", 1).userID);
        Assert.AreEqual(DateTime.MinValue, new Achievement("a", 1.0).lastReportedDate);
    }
}
}
