using System;
using System.Runtime.InteropServices;

namespace VornaEngine.SocialPlatforms.GameCenter
{
// The local player's progress on an achievement as Game Center sends it; filled by native code.
[StructLayout(LayoutKind.Sequential)]
public struct GcAchievementData
{
    public string identifier;
    public double percentCompleted;
    public int completed;
    public int hidden;
    public int lastReportedDate; // seconds since 1970

    public Achievement ToAchievement()
    {
        return new Achievement(identifier, percentCompleted, completed != 0, hidden != 0,
                               new DateTime(1970, 1, 1, 0, 0, 0, 0).AddSeconds(lastReportedDate));
    }
}
}
