namespace VornaEngine.SocialPlatforms
{
// The player on this device.
public interface ILocalUser : IUserProfile
{
    IUserProfile[] friends { get; }
    bool authenticated { get; }
    bool underage { get; }
}
}
