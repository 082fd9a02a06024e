using System.Runtime.InteropServices;

namespace VornaEngine.SocialPlatforms.GameCenter
{
// An achievement description as Game Center sends it; filled by native code.
[StructLayout(LayoutKind.Sequential)]
public struct GcAchievementDescriptionData
{
    public string identifier;
    public string title;
    public Texture2D image;
    public string achievedDescription;
    public string unachievedDescription;
    public int hidden;
    public int points;

    public AchievementDescription ToAchievementDescription()
    {
        return new AchievementDescription(identifier, title, image, achievedDescription,
                                          unachievedDescription, hidden != 0, points);
    }
}
}
