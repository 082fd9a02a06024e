namespace VornaEngine.SocialPlatforms
{
public enum UserScope
{
    Global = 0,
    FriendsOnly = 1,
}
}
