using System;

namespace VornaEngine.SocialPlatforms
{
// The local player's progress on one achievement.
public class Achievement : IAchievement
{
    bool m_Completed;
    bool m_Hidden;
    DateTime m_LastReportedDate;

    public Achievement(string id, double percentCompleted, bool completed, bool hidden,
                       DateTime lastReportedDate)
    {
        this.id = id;
        this.percentCompleted = percentCompleted;
        m_Completed = completed;
        m_Hidden = hidden;
        m_LastReportedDate = lastReportedDate;
    }

    public Achievement(string id, double percent) : this(id, percent, false, false, DateTime.MinValue)
    {
    }

    public Achievement() : this(SocialTexts.DefaultAchievementID, 0.0)
    {
    }

    public override string ToString()
    {
        return id + SocialTexts.Separator + percentCompleted + SocialTexts.Separator + completed +
               SocialTexts.Separator + hidden + SocialTexts.Separator + lastReportedDate;
    }

    public void SetCompleted(bool value)
    {
        m_Completed = value;
    }
    public void SetHidden(bool value)
    {
        m_Hidden = value;
    }
    public void SetLastReportedDate(DateTime date)
    {
        m_LastReportedDate = date;
    }

    public string id { get; set; }
    public double percentCompleted { get; set; }
    public bool completed
    {
        get {
            return m_Completed;
        }
    }
    public bool hidden
    {
        get {
            return m_Hidden;
        }
    }
    public DateTime lastReportedDate
    {
        get {
            return m_LastReportedDate;
        }
    }
}
}
