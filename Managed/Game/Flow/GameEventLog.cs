using System;
using System.Globalization;
using System.Text;
using AI;
using VornaEngine;

// The war's event log in the game level: one line per order of a computer player (and of the
// player's own strategist), tap on the globe, build, launch, interception, destroyed nation,
// eliminated alliance and ending, each stamped with the game time, hashed as the AI war's log is.
// The ending closes the log with "eventlog sha256=<hex> events=<n> end=<won|lost|exhausted>";
// printLines writes every line to the standard output as well. A scene without the component
// logs nothing.
public class GameEventLog : MonoBehaviour
{
    public bool printLines;

    static GameEventLog s_Instance;
    EventLog m_Log;
    readonly StringBuilder m_Line = new StringBuilder(96);

    public static GameEventLog Instance
    {
        get {
            return s_Instance;
        }
    }

    public int Count
    {
        get {
            return m_Log != null ? m_Log.Count : 0;
        }
    }

    void Awake()
    {
        s_Instance = this;
        Begin();
    }

    void OnDestroy()
    {
        if (s_Instance == this)
            s_Instance = null;
    }

    // A fresh log for the next war.
    public void Begin()
    {
        m_Log = new EventLog(printLines ? Console.Out : null);
    }

    public void Add(string text)
    {
        if (m_Log == null)
            return;
        m_Line.Length = 0;
        m_Line.Append(Time.time.ToString("F2", CultureInfo.InvariantCulture)).Append(' ').Append(text);
        m_Log.Add(m_Line.ToString());
    }

    // Writes the hash line; the log takes nothing more until the next war begins.
    public string Finish(string how)
    {
        if (m_Log == null)
            return null;
        string line = m_Log.SummaryLine(how);
        Console.Out.Write(line + "\n");
        Debug.Log("GameEventLog: " + line);
        m_Log = null;
        return line;
    }

    public static void Record(string text)
    {
        if (s_Instance != null)
            s_Instance.Add(text);
    }

    public static void RecordOrder(AIStrategist strategist, Order order)
    {
        if (s_Instance == null || strategist == null)
            return;
        s_Instance.Add(strategist.AllianceName + " " + strategist.CurrentMode + " " + order.Type);
    }

    public static void RecordEnd(string how)
    {
        if (s_Instance != null)
            s_Instance.Finish(how);
    }
}
