using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;

namespace VornaEngine.SocialPlatforms.GameCenter
{
// The social platform over Game Center. Requests go out through internal calls; answers come back
// through the static entry points below, which native code calls by name (some at once, the
// "done" ones one per frame at the end of the player loop).
public class GameCenterPlatform : ISocialPlatform
{
    static Action<bool> s_AuthenticateHandler;
    static Action<bool> s_FriendsHandler;
    static Action<IAchievementDescription[]> s_DescriptionsHandler;
    static Action<IAchievement[]> s_AchievementsHandler;
    static Action<bool> s_ProgressHandler;
    static Action<bool> s_ScoreReportHandler;
    static Action<IScore[]> s_ScoresHandler;
    static Action<bool> s_LeaderboardHandler;
    static Action<IUserProfile[]> s_UsersHandler;
    static Action<bool> s_ResetHandler;
    static AchievementDescription[] s_DescriptionCache;
    static UserProfile[] s_Friends;
    static UserProfile[] s_Users;
    static LocalUser s_LocalUser;
    static List<GcLeaderboard> s_LeaderboardRequests;

    static GameCenterPlatform()
    {
        s_DescriptionCache = new AchievementDescription[0];
        s_Friends = new UserProfile[0];
        s_Users = new UserProfile[0];
        s_LeaderboardRequests = new List<GcLeaderboard>();
    }

    // Internal calls.
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern void Internal_Authenticate();
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern bool Internal_Authenticated();
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern string Internal_UserName();
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern string Internal_UserID();
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern bool Internal_Underage();
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern Texture2D Internal_UserImage();
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern void Internal_LoadFriends();
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern void Internal_LoadAchievementDescriptions();
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern void Internal_LoadAchievements();
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern void Internal_ReportProgress(string id, double progress);
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern void Internal_ReportScore(long score, string category);
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern void Internal_LoadScores(string category);
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern void Internal_ShowAchievementsUI();
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern void Internal_ShowLeaderboardUI();
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern void Internal_LoadUsers(string[] userIds);
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern void Internal_ResetAllAchievements();
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern void Internal_ShowDefaultAchievementBanner(bool value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern void Internal_ShowSpecificLeaderboardUI(string leaderboardID, int timeScope);

    // The social platform.
    public ILocalUser localUser
    {
        get {
            if (s_LocalUser == null)
                s_LocalUser = new LocalUser();
            if (Internal_Authenticated() && s_LocalUser.id == SocialTexts.PlaceholderID)
                PopulateLocalUser();
            return s_LocalUser;
        }
    }

    public void Authenticate(ILocalUser user, Action<bool> callback)
    {
        s_AuthenticateHandler = callback;
        Internal_Authenticate();
    }

    public void LoadFriends(ILocalUser user, Action<bool> callback)
    {
        s_FriendsHandler = callback;
        Internal_LoadFriends();
    }

    public void LoadAchievementDescriptions(Action<IAchievementDescription[]> callback)
    {
        if (!VerifyAuthentication())
        {
            callback(new AchievementDescription[0]);
            return;
        }
        s_DescriptionsHandler = callback;
        Internal_LoadAchievementDescriptions();
    }

    public void ReportProgress(string id, double progress, Action<bool> callback)
    {
        if (!VerifyAuthentication())
        {
            callback(false);
            return;
        }
        s_ProgressHandler = callback;
        Internal_ReportProgress(id, progress);
    }

    public void LoadAchievements(Action<IAchievement[]> callback)
    {
        if (!VerifyAuthentication())
        {
            callback(new Achievement[0]);
            return;
        }
        s_AchievementsHandler = callback;
        Internal_LoadAchievements();
    }

    public void ReportScore(long score, string board, Action<bool> callback)
    {
        if (!VerifyAuthentication())
        {
            callback(false);
            return;
        }
        s_ScoreReportHandler = callback;
        Internal_ReportScore(score, board);
    }

    public void LoadScores(string category, Action<IScore[]> callback)
    {
        if (!VerifyAuthentication())
        {
            callback(new Score[0]);
            return;
        }
        s_ScoresHandler = callback;
        Internal_LoadScores(category);
    }

    public void LoadScores(ILeaderboard board, Action<bool> callback)
    {
        if (!VerifyAuthentication())
        {
            callback(false);
            return;
        }
        s_LeaderboardHandler = callback;
        Leaderboard genericBoard = (Leaderboard)board;
        GcLeaderboard request = new GcLeaderboard(genericBoard);
        s_LeaderboardRequests.Add(request);
        if (genericBoard.GetUserFilter().Length > 0)
            request.Internal_LoadScoresWithUsers(board.id, (int)board.timeScope,
                                                 genericBoard.GetUserFilter());
        else
            request.Internal_LoadScores(board.id, board.range.from, board.range.count, (int)board.userScope,
                                        (int)board.timeScope);
    }

    public bool GetLoading(ILeaderboard board)
    {
        if (!VerifyAuthentication())
            return false;
        foreach (GcLeaderboard request in s_LeaderboardRequests)
        {
            if (request.Contains((Leaderboard)board))
                return request.Loading();
        }
        return false;
    }

    public void LoadUsers(string[] userIds, Action<IUserProfile[]> callback)
    {
        if (!VerifyAuthentication())
        {
            callback(new UserProfile[0]);
            return;
        }
        s_UsersHandler = callback;
        Internal_LoadUsers(userIds);
    }

    public void ShowAchievementsUI()
    {
        Internal_ShowAchievementsUI();
    }

    public void ShowLeaderboardUI()
    {
        Internal_ShowLeaderboardUI();
    }

    public ILeaderboard CreateLeaderboard()
    {
        return new Leaderboard();
    }

    public IAchievement CreateAchievement()
    {
        return new Achievement();
    }

    public static void ResetAllAchievements(Action<bool> callback)
    {
        s_ResetHandler = callback;
        Internal_ResetAllAchievements();
    }

    public static void ShowDefaultAchievementBanner(bool value)
    {
        Internal_ShowDefaultAchievementBanner(value);
    }

    public static void ShowLeaderboardUI(string leaderboardID, TimeScope timeScope)
    {
        Internal_ShowSpecificLeaderboardUI(leaderboardID, (int)timeScope);
    }

    bool VerifyAuthentication()
    {
        if (!localUser.authenticated)
        {
            Debug.Log("Must authenticate first");
            return false;
        }
        return true;
    }

    static void PopulateLocalUser()
    {
        s_LocalUser.SetAuthenticated(Internal_Authenticated());
        s_LocalUser.SetUserName(Internal_UserName());
        s_LocalUser.SetUserID(Internal_UserID());
        s_LocalUser.SetUnderage(Internal_Underage());
        s_LocalUser.SetImage(Internal_UserImage());
    }

    static void ResetUserArray(ref UserProfile[] array, int size)
    {
        if (array == null || array.Length != size)
            array = new UserProfile[size];
    }

    static void StoreUserImage(ref UserProfile[] array, Texture2D texture, int number)
    {
        if (array.Length > number && number >= 0)
            array[number].SetImage(texture);
        else
        {
            Debug.Log("Failed to store user image");
            Debug.Log("Index out of bounds: " + number + " of " + array.Length);
        }
    }

    // Entry points native code calls by name.
    static void AuthenticateCallbackWrapper(int result)
    {
        if (s_AuthenticateHandler == null)
            return;
        // The native answer may come before any script read the local user.
        if (s_LocalUser == null)
            s_LocalUser = new LocalUser();
        PopulateLocalUser();
        s_AuthenticateHandler(result == 1);
    }

    static void ClearFriends(int size)
    {
        ResetUserArray(ref s_Friends, size);
    }

    static void SetFriends(GcUserProfileData data, int number)
    {
        data.StoreInArray(ref s_Friends, number);
    }

    static void SetFriendImage(Texture2D texture, int number)
    {
        StoreUserImage(ref s_Friends, texture, number);
    }

    static void TriggerFriendsCallbackWrapper(int result)
    {
        if (s_Friends != null && s_LocalUser != null)
            s_LocalUser.SetFriends(s_Friends);
        if (s_FriendsHandler != null)
            s_FriendsHandler(result == 1);
    }

    // The native layer's answer to a friends load made before authentication; it ends the load
    // as the queued answer does.
    static void FriendsCallbackWrapper(int result)
    {
        TriggerFriendsCallbackWrapper(result);
    }

    static void ClearUsers(int size)
    {
        ResetUserArray(ref s_Users, size);
    }

    static void SetUser(GcUserProfileData data, int number)
    {
        data.StoreInArray(ref s_Users, number);
    }

    static void SetUserImage(Texture2D texture, int number)
    {
        StoreUserImage(ref s_Users, texture, number);
    }

    static void TriggerUsersCallbackWrapper()
    {
        if (s_UsersHandler != null)
            s_UsersHandler(s_Users);
    }

    static void ClearAchievementDescriptions(int size)
    {
        if (s_DescriptionCache == null || s_DescriptionCache.Length != size)
            s_DescriptionCache = new AchievementDescription[size];
    }

    static void SetAchievementDescription(GcAchievementDescriptionData data, int number)
    {
        s_DescriptionCache[number] = data.ToAchievementDescription();
    }

    static void SetAchievementDescriptionImage(Texture2D texture, int number)
    {
        if (s_DescriptionCache.Length <= number || number < 0)
        {
            Debug.Log("Achievement description number out of bounds when setting image");
            return;
        }
        s_DescriptionCache[number].SetImage(texture);
    }

    static void TriggerAchievementDescriptionCallback()
    {
        if (s_DescriptionsHandler == null || s_DescriptionCache == null)
            return;
        if (s_DescriptionCache.Length == 0)
            Debug.Log("No achievement descriptions returned");
        s_DescriptionsHandler(s_DescriptionCache);
    }

    static void AchievementCallbackWrapper(GcAchievementData[] result)
    {
        if (s_AchievementsHandler == null)
            return;
        if (result.Length == 0)
            Debug.Log("No achievements returned");
        Achievement[] achievements = new Achievement[result.Length];
        for (int i = 0; i < result.Length; ++i)
            achievements[i] = result[i].ToAchievement();
        s_AchievementsHandler(achievements);
    }

    static void ProgressCallbackWrapper(bool success)
    {
        if (s_ProgressHandler != null)
            s_ProgressHandler(success);
    }

    static void ScoreCallbackWrapper(bool success)
    {
        if (s_ScoreReportHandler != null)
            s_ScoreReportHandler(success);
    }

    static void ScoreLoaderCallbackWrapper(GcScoreData[] result)
    {
        if (s_ScoresHandler == null)
            return;
        Score[] scores = new Score[result.Length];
        for (int i = 0; i < result.Length; ++i)
            scores[i] = result[i].ToScore();
        s_ScoresHandler(scores);
    }

    static void LeaderboardCallbackWrapper(bool success)
    {
        if (s_LeaderboardHandler != null)
            s_LeaderboardHandler(success);
    }

    static void TriggerResetAchievementCallback(bool success)
    {
        if (s_ResetHandler != null)
            s_ResetHandler(success);
    }
}
}
