namespace VornaEngine.SocialPlatforms
{
// A player of the social service.
public interface IUserProfile
{
    string userName { get; }
    string id { get; }
    bool isFriend { get; }
    UserState state { get; }
    Texture2D image { get; }
}
}
