using System;
using System.Globalization;
using System.Text;
using AI;
using VornaEngine;

// What the two headless wars (the simulated world and the globe level) share as the AI's scene:
// the event-log line, the delayed calls, the alliances on offer, the end checks and the scene's
// calls that only log.
public abstract class WarLogScene
{
    protected readonly EventLog m_Log;
    protected readonly DelayedCallQueue m_Calls = new DelayedCallQueue();
    protected readonly StringBuilder m_Line = new StringBuilder(128);
    readonly bool[] m_Available = new bool[Enum.GetValues(typeof(Alliance.Name)).Length];
    string m_EndReason;

    protected WarLogScene(int alliances, EventLog log)
    {
        m_Log = log;
        for (int a = 1; a <= alliances && a < m_Available.Length; ++a)
            m_Available[a] = true;
    }

    // Why the level ended by itself (an end check found no AI alliance or no AI rocket left), or null.
    public string EndReason
    {
        get {
            return m_EndReason;
        }
    }

    // The first order a strategist handed to a decision that does not execute its type.
    public string MisroutedOrder { get; private set; }

    public void EnqueueEvent(string first, string second, int kind)
    {
        Line().Append("event k").Append(kind).Append(' ').Append(first);
        if (!string.IsNullOrEmpty(second))
            m_Line.Append(' ').Append(second);
        Flush();
    }

    public void EnqueueAllianceOutcome(Alliance.Name alliance, bool eliminated)
    {
        Line().Append(SimWorld.Tag(alliance)).Append(eliminated ? " eliminated" : " dissolved");
        Flush();
    }

    // The headless wars play no music.
    public void RocketMapChanged()
    {
    }

    // The level ends once no AI alliance has nations.
    public void CheckAIPlayers()
    {
        if (AIManager.Instance == null || m_EndReason != null)
            return;
        if (!SimWorld.AnyAIAllianceLeft())
            m_EndReason = "no AI alliance left";
    }

    // In Disarmament the level ends once no AI alliance holds a rocket.
    public void CheckAIRockets()
    {
        if (AIManager.Instance == null || m_EndReason != null)
            return;
        int rockets = SimWorld.AIRockets();
        Line().Append("disarmament check: AI rockets ").Append(rockets);
        Flush();
        if (rockets == 0)
            m_EndReason = "AI alliances disarmed";
    }

    public void CallLater(Action action, float seconds)
    {
        m_Calls.Add(action, Time.time + seconds);
    }

    // Alliances 1 to 3 always, the others when the world has them.
    public bool IsAllianceAvailable(Alliance.Name alliance)
    {
        int value = (int)alliance;
        if (value >= 1 && value <= 3)
            return true;
        return value > 3 && value < m_Available.Length && m_Available[value];
    }

    public int AvailableAllianceCount
    {
        get {
            int count = 3;
            for (int a = 4; a < m_Available.Length; ++a)
            {
                if (m_Available[a])
                    ++count;
            }
            return count;
        }
    }

    public void ShowHints(int[] hints, int count)
    {
        Line().Append("hints");
        foreach (int hint in hints)
            m_Line.Append(' ').Append(hint);
        Flush();
    }

    public void OnOrderIssued(AIStrategist strategist, AIDecision decision, Order order)
    {
        Line()
            .Append(SimWorld.Tag(strategist.AllianceName))
            .Append(' ')
            .Append(strategist.CurrentMode)
            .Append(' ')
            .Append(order.Type);
        if (order.TargetAlliance != Alliance.Name.None)
            m_Line.Append("->").Append(SimWorld.Tag(order.TargetAlliance));
        m_Line.Append(" p").Append(order.Priority);
        Flush();
        if (!decision.Accepts(order.Type) && MisroutedOrder == null)
            MisroutedOrder = order.Type + " went to " + decision.GetType().Name;
    }

    public void LogAlliance(Alliance.Name alliance, string what)
    {
        Line().Append(SimWorld.Tag(alliance)).Append(' ').Append(what);
        Flush();
    }

    public void LogText(string what)
    {
        Line().Append(what);
        Flush();
    }

    // A new line of the log, stamped with the game time.
    protected StringBuilder Line()
    {
        m_Line.Length = 0;
        m_Line.Append("t=").Append(Time.time.ToString("F3", CultureInfo.InvariantCulture)).Append(' ');
        return m_Line;
    }

    protected void Flush()
    {
        m_Log.Add(m_Line.ToString());
        m_Line.Length = 0;
    }
}
