using System;

namespace VornaEngine.SocialPlatforms
{
// The local player's progress on one achievement.
public interface IAchievement
{
    string id { get; set; }
    double percentCompleted { get; set; }
    bool completed { get; }
    bool hidden { get; }
    DateTime lastReportedDate { get; }
}
}
