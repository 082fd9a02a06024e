namespace VornaEngine.SocialPlatforms
{
// The fixed texts of the social data classes.
static class SocialTexts
{
    public const string DefaultUserName = "Uninitialized";
    public const string PlaceholderID = "0";
    public const string DefaultAchievementID = "unknown";
    public const string DefaultLeaderboardID = "unknown";
    public const string Separator = " - ";
}
}
