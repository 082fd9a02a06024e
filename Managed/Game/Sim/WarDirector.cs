using System;
using System.Collections.Generic;
using System.Globalization;
using AI;
using VornaEngine;

// Runs a headless war of computer players: over a globe level's own nations and flying objects
// (GlobeWarWorld), or over the simulated world (the level's, or a generated one when the
// player's arguments ask for another); starts the AI manager's game with the human
// player's alliance driven by a script, runs at the set time scale, and ends when one alliance
// is left or at the time cap. The event log goes to the standard output line by line; the run
// ends with "eventlog sha256=<hex> events=<n> end=<alliance|time>" and quits. A breach of the
// invariants (with check=1), an exception or an error fails the run: status 1 (a bad argument:
// status 2).
public class WarDirector : MonoBehaviour
{
    const float kRetaliationEvery = 20f;
    const int kStartFrame = 2;
    const int kBadArguments = 2;
    const int kFailed = 1;

    // Set in the scene; each overridden by a player argument. A count of 0 takes the level's
    // world record.
    public int seed;
    public int nations;
    public int alliances;
    public string script = GameNames.EscalateScript;
    public float timeScale = 16f;
    public float minutes = 20f;
    public bool check;
    public bool retaliation;
    public bool printEvents = true;
    // Progress per second of the simulated missiles.
    public float missileSpeed = 0.1f;
    // Seconds between the notifications of the player's side.
    public float pacePeriod = 3f;
    public Alliance.Name playerAlliance = Alliance.Name.Alliance1;

    WarSettings m_Settings;
    IWarWorld m_World;
    EventLog m_Log;
    SimPaceSource m_Pace;
    SimHuman m_Human;
    AIManager m_Manager;
    readonly InvariantChecker m_Checker = new InvariantChecker();
    readonly Dictionary<AIStrategist, AIStrategist.Mode> m_LoggedModes =
        new Dictionary<AIStrategist, AIStrategist.Mode>();
    readonly List<AIPlayer> m_Sides = new List<AIPlayer>();
    int m_Frames;
    float m_StartTime;
    float m_NextRetaliation;
    bool m_Started;
    bool m_Ended;
    int m_Failures;
    string m_FirstFailure;

    public WarSettings Settings
    {
        get {
            return m_Settings;
        }
    }
    public IWarWorld World
    {
        get {
            return m_World;
        }
    }

    void Awake()
    {
        Application.RegisterLogCallback(OnLog);
        m_Settings = SettingsFromScene();
        string problem = m_Settings.Apply(Environment.GetCommandLineArgs());
        if (problem == null)
            problem = SceneProblem();
        if (problem != null)
        {
            Fail("war: " + problem, kBadArguments);
            return;
        }
        GameRandom.SetRootSeed(m_Settings.Seed);
        DecisionMap.Instance.Reset(false);
        Alliance.ClearNamesInUse();
        RocketMap.Instance.Reset();
        Time.timeScale = m_Settings.TimeScale;
        Time.fixedDeltaTime = 0.02f * m_Settings.TimeScale;
        m_Log = new EventLog(m_Settings.PrintEvents ? Console.Out : null);
        List<INation> globe = GlobeWarWorld.LevelNations();
        if (globe.Count == 0)
        {
            m_World = new SimWorld(FindOrBuildWorld(), m_Settings.Alliances, missileSpeed, m_Log);
            return;
        }
        // A globe level's world is the one its text holds: only the seed may change.
        if (m_Settings.Nations != globe.Count || m_Settings.Alliances != alliances)
        {
            Fail("war: this level's globe has " + globe.Count + " nations in " + alliances + " alliances",
                 kBadArguments);
            return;
        }
        m_World = new GlobeWarWorld(globe, m_Settings.Alliances, m_Log);
    }

    // The scene's own values that no argument overrides.
    string SceneProblem()
    {
        if (!(missileSpeed > 0f) || float.IsInfinity(missileSpeed))
            return "the scene's missileSpeed " + missileSpeed.ToString(CultureInfo.InvariantCulture) +
                   ": a missile's speed is a finite number above 0";
        if (!(pacePeriod > 0f) || float.IsInfinity(pacePeriod))
            return "the scene's pacePeriod " + pacePeriod.ToString(CultureInfo.InvariantCulture) +
                   ": the pace is a finite number of seconds above 0";
        return null;
    }

    WarSettings SettingsFromScene()
    {
        var settings = new WarSettings {
            Seed = (uint)seed,
            Nations = nations,
            Alliances = alliances,
            Script = script,
            TimeScale = timeScale,
            Minutes = minutes,
            Check = check,
            Retaliation = retaliation,
            PrintEvents = printEvents,
            PlayerAlliance = (int)playerAlliance,
        };
        if (nations == 0 && GlobeWarWorld.LevelNations().Count > 0)
            settings.Nations = GlobeWarWorld.LevelNations().Count;
        WorldRecord record = LevelRecord();
        if (record != null)
        {
            if (nations == 0)
                settings.Nations = record.nations;
            if (alliances == 0)
                settings.Alliances = record.alliances;
            if (seed == 0)
                settings.Seed = (uint)record.seed;
        }
        return settings;
    }

    static WorldRecord LevelRecord()
    {
        var record = FindObjectOfType(typeof(WorldRecord)) as WorldRecord;
        return record != null && record.gameObject.activeInHierarchy ? record : null;
    }

    // The level's world when it is the one asked for; otherwise the level's is put away and the
    // asked-for world generated in its place.
    List<SimNation> FindOrBuildWorld()
    {
        WorldRecord record = LevelRecord();
        WarSettings s = m_Settings;
        if (record != null && (uint)record.seed == s.Seed && record.nations == s.Nations &&
            record.alliances == s.Alliances)
        {
            return SimWorldHost.LevelNations();
        }
        if (record != null)
            record.gameObject.SetActive(false);
        return WorldBuilder.Build(WorldGenerator.Generate(s.Seed, s.Nations, s.Alliances));
    }

    void Update()
    {
        if (m_Ended || m_World == null)
            return;
        ++m_Frames;
        if (!m_Started)
        {
            if (m_Frames >= kStartFrame)
                StartWar();
            return;
        }
        float now = Time.time;
        if (m_Settings.Check)
            CheckInvariants();
        LogModeChanges();
        m_World.Step(Time.deltaTime, Time.timeScale);
        m_Pace.Step(now);
        m_Human.Step(now - m_StartTime);
        if (m_Settings.Retaliation && now - m_StartTime >= m_NextRetaliation)
        {
            m_NextRetaliation += kRetaliationEvery;
            EnterRetaliation();
        }
        LogModeChanges();
        m_Checker.AcceptModes(m_Sides);
        if (m_Failures > 0)
        {
            End("failed");
            return;
        }
        string winner = LastAlliance();
        if (winner != null)
            End(winner);
        else if (m_World.EndReason != null)
            End("checked");
        else if (now - m_StartTime >= m_Settings.Minutes * 60f)
            End("time");
    }

    void StartWar()
    {
        m_Started = true;
        m_Manager = AIManager.Instance;
        if (m_Manager == null)
        {
            Fail("war: the level has no AI manager", kFailed);
            return;
        }
        m_Manager.Scene = m_World.Scene;
        m_Pace = new SimPaceSource(pacePeriod);
        m_Manager.SetPaceSource(m_Pace);
        m_StartTime = Time.time;
        m_NextRetaliation = kRetaliationEvery;
        m_World.LogText("war seed=" + m_Settings.Seed + " nations=" + m_World.WarNations.Count +
                        " alliances=" + m_Settings.Alliances + " script=" + m_Settings.Script +
                        " timescale=" + m_Settings.TimeScale.ToString(CultureInfo.InvariantCulture));
        var player = (Alliance.Name)m_Settings.PlayerAlliance;
        int players = m_Manager.StartGame(player, m_Settings.Alliances - 1);
        m_World.LogText("game started: " + players + " nations for " + SimWorld.Tag(player));
        m_Human = new SimHuman(m_Settings.Script, m_Manager, m_World);
        m_Sides.Clear();
        if (m_Manager.GetPlayerAIPlayer() != null)
            m_Sides.Add(m_Manager.GetPlayerAIPlayer());
        m_Sides.AddRange(m_Manager.GetActivePlayers());
        m_Checker.AcceptModes(m_Sides);
    }

    // The retaliation switch: every running AI strategist in Balanced is set to Retaliation, which
    // no other code enters, so that the tit-for-tat records decide its attacks.
    void EnterRetaliation()
    {
        foreach (AIPlayer player in m_Manager.GetActivePlayers())
        {
            AIStrategist strategist = player.Strategist;
            if (strategist != null && player.IsRunning &&
                strategist.CurrentMode == AIStrategist.Mode.Balanced)
                strategist.CurrentMode = AIStrategist.Mode.Retaliation;
        }
    }

    void LogModeChanges()
    {
        for (int i = 0; i < m_Sides.Count; ++i)
        {
            AIStrategist strategist = m_Sides[i].Strategist;
            if (strategist == null)
                continue;
            AIStrategist.Mode logged;
            if (m_LoggedModes.TryGetValue(strategist, out logged) && logged == strategist.CurrentMode)
                continue;
            m_LoggedModes[strategist] = strategist.CurrentMode;
            m_World.LogAlliance(strategist.AllianceName, "mode " + strategist.CurrentMode);
        }
    }

    void CheckInvariants()
    {
        string breach = m_Checker.Check(m_World, m_Manager);
        if (breach != null)
            Failure("invariant breach: " + breach);
    }

    // The one alliance (of the game's sides) that still has nations ("none" when no side has), or
    // null while two or more have.
    string LastAlliance()
    {
        string last = null;
        int alive = 0;
        for (int i = 0; i < m_Sides.Count; ++i)
        {
            AIStrategist strategist = m_Sides[i].Strategist;
            if (strategist != null && strategist.Entry.Alliance.Members.Count > 0)
            {
                ++alive;
                last = strategist.AllianceName.ToString().ToLowerInvariant();
            }
        }
        if (alive > 1)
            return null;
        return alive == 1 ? last : "none";
    }

    void End(string how)
    {
        m_Ended = true;
        if (m_Manager != null)
            m_Manager.StopAll();
        foreach (AIPlayer side in m_Sides)
        {
            AIStrategist strategist = side.Strategist;
            if (strategist == null)
                continue;
            TechTree tree = strategist.TechTree;
            m_World.LogAlliance(strategist.AllianceName,
                                "summary members=" + strategist.Entry.Alliance.Members.Count +
                                    " rockets=" + strategist.Entry.TotalRockets +
                                    " tech=" + tree.GetLevel(TechTree.Branches.Arms) + "/" +
                                    tree.GetLevel(TechTree.Branches.Logistics) + "/" +
                                    tree.GetLevel(TechTree.Branches.Intelligence) + "/" +
                                    tree.GetLevel(TechTree.Branches.Defence) +
                                    " mode=" + strategist.CurrentMode);
        }
        Console.Out.Write(m_Log.SummaryLine(how) + "\n");
        if (m_Failures > 0)
        {
            Console.Out.Write("war failed: " + m_FirstFailure + "\n");
            Environment.ExitCode = kFailed;
        }
        Application.Quit();
    }

    void OnLog(string message, string stackTrace, int type)
    {
        // 0 an error, 4 an exception.
        if (type == 0 || type == 4)
            Failure(message);
    }

    void Failure(string message)
    {
        if (m_Failures++ == 0)
            m_FirstFailure = message;
    }

    void Fail(string message, int status)
    {
        m_Ended = true;
        Console.Out.Write(message + "\n");
        Environment.ExitCode = status;
        Application.Quit();
    }

    void OnDestroy()
    {
        Application.RegisterLogCallback(null);
    }
}
