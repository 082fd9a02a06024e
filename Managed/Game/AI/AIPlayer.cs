using System.Collections;
using System.Collections.Generic;
using AI;
using VornaEngine;

// The scene behaviour standing for one alliance. It owns the alliance's strategist and is what
// makes a computer-controlled alliance think: its decision timer calls the strategist every few
// seconds of game time. It marks the alliance's nations when the alliance plays, hands them back
// when it does not, stops the alliance when all its nations are lost, and blinks them on request.
//
// The human player's alliance has one too, frozen: its strategist keeps statistics, research and
// reactions but the player never decides.
public class AIPlayer : MonoBehaviour, IAIPlayer
{
    const float kBlinkStep = 0.05f;
    const float kFadeInSeconds = 1.0f;
    const float kHoldSeconds = 7.0f;
    const float kFadeOutSeconds = 5.0f;
    static readonly float[] s_BlinkAlphas = { 0.4f, 0f, 0.8f, 0f, 0.2f, 0f, 0.8f, 0f, 0.2f };

    // Set in the scene.
    public AIManager manager;
    public Material activeMaterial;
    public Material activeAlternateMaterial;
    public Material releaseMaterial;
    public Material releaseAlternateMaterial;
    public Material highlightMaterial;
    // Shown while the alliance plays.
    public GameObject marker;
    // The starting level of each of the four tech-tree branches.
    public int[] startLevels = new int[TechTree.BranchCount];
    // Never None.
    public Alliance.Name allianceName = Alliance.Name.Alliance1;

    AIStrategist m_Strategist;
    Alliance m_Alliance;
    bool m_Frozen;
    bool m_Stopped;
    bool m_Running;
    bool m_Blinking;
    readonly DecisionTimer m_Timer = new DecisionTimer();
    GameRandom m_Random;

    public Alliance.Name AllianceName
    {
        get {
            return allianceName;
        }
    }
    public AIStrategist Strategist
    {
        get {
            return m_Strategist;
        }
    }
    public Alliance Alliance
    {
        get {
            return m_Alliance;
        }
    }
    public bool IsRunning
    {
        get {
            return m_Running;
        }
    }
    public bool IsStopped
    {
        get {
            return m_Stopped;
        }
    }
    public bool IsBlinking
    {
        get {
            return m_Blinking;
        }
    }
    public float DecisionTimerRemaining
    {
        get {
            return m_Timer.Remaining;
        }
    }

    // Set by the AI manager for the human player's alliance.
    public bool Frozen
    {
        get {
            return m_Frozen;
        }
        set {
            m_Frozen = value;
        }
    }

    public AIStrategist GetStrategist()
    {
        return m_Strategist;
    }

    AIManager Manager
    {
        get {
            return manager != null ? manager : AIManager.Instance;
        }
    }

    // The player's own stream: its timer's draws do not depend on the other players'.
    GameRandom Random
    {
        get {
            if (m_Random == null)
                m_Random = GameRandom.Create(GameRandom.Owner.Player, (int)allianceName);
            return m_Random;
        }
    }

    void Start()
    {
        m_Running = false;
        if (Manager != null)
            Manager.Register(this);
        m_Timer.Stop();
    }

    void Update()
    {
        if (!m_Running || m_Frozen)
            return;
        if (m_Timer.Advance(Time.deltaTime))
        {
            m_Strategist.Tick();
            m_Timer.Rearm(Manager.Pace, Random);
        }
        if (m_Strategist.Entry.MemberCount != 0)
            return;
        // The alliance has no nations left; it is eliminated if another AI alliance outlives it.
        bool outlived = false;
        IReadOnlyList<IStrategist> opponents = Manager.GetActiveStrategists();
        for (int i = 0; i < opponents.Count && !outlived; ++i)
        {
            IStrategist opponent = opponents[i];
            outlived =
                opponent != null && opponent.Entry != null && opponent.Entry.Alliance.Members.Count > 0;
        }
        if (outlived && !m_Stopped)
        {
            Debug.Log("AI alliance eliminated: " + allianceName);
            Manager.Scene.EnqueueAllianceOutcome(allianceName, true);
        }
        Stop();
    }

    // A new strategist for the alliance (which makes its tree, decision-map entry and alliance);
    // only while the behaviour is enabled.
    public void StartDecision()
    {
        if (!enabled)
            return;
        m_Strategist = new AIStrategist(allianceName, startLevels, this);
        m_Alliance = m_Strategist.Entry.Alliance;
    }

    // Shows the marker, marks every member with the alliance's look and tree, and starts the timer
    // (the first decision 1 to 5 s later). The frozen player's tree links to the player's view and
    // the status group shows its entries.
    public void ActivateNations()
    {
        ShowMarker(true);
        if (m_Frozen)
        {
            m_Strategist.TechTree.Activate();
            StatusGroup group = StatusGroup.FindInScene();
            if (group != null)
                group.ShowAll(m_Strategist);
        }
        IReadOnlyList<INation> members = m_Alliance.Members;
        for (int i = 0; i < members.Count; ++i)
        {
            INation nation = members[i];
            nation.SetMaterials(activeMaterial, activeAlternateMaterial);
            nation.SetStateRecord(m_Strategist.TechTree);
            nation.UpdateInfoPanel();
            nation.SetHighlight(highlightMaterial);
        }
        m_Timer.Start(Random);
        m_Running = true;
    }

    // Hands the nations carrying this alliance's name back: the release look, no alliance.
    public void ReleaseNations()
    {
        ShowMarker(false);
        IReadOnlyList<INation> nations = Manager.GetNations();
        for (int i = 0; i < nations.Count; ++i)
        {
            INation nation = nations[i];
            if (nation.AllianceName != allianceName)
                continue;
            nation.SetMaterials(releaseMaterial, releaseAlternateMaterial);
            nation.State = 0;
            nation.SetAlliance(null);
            nation.UpdateInfoPanel();
        }
    }

    // A reset strategist for a resumed game; the frozen player's status group hides.
    public void ResumeDecision()
    {
        if (m_Strategist != null)
            m_Strategist.Reset();
        if (m_Frozen)
        {
            StatusGroup group = StatusGroup.FindInScene();
            if (group != null)
                group.HideAll();
        }
    }

    public void Stop()
    {
        ShowMarker(false);
        m_Stopped = true;
        m_Running = false;
        m_Timer.Stop();
    }

    public void HideMarker()
    {
        ShowMarker(false);
    }

    public void SetTimer(float seconds)
    {
        m_Timer.Remaining = seconds;
    }

    // Blinks the alliance's nations, then fades their highlight in, holds it and fades it out;
    // nothing while a blink runs.
    public void StartBlink()
    {
        if (m_Blinking)
            return;
        m_Blinking = true;
        StartCoroutine(Blink());
    }

    // Waits of 0.05 s of real time; fades in and out count real time, the hold game time.
    IEnumerator Blink()
    {
        SetHighlightAlpha(0f);
        ShowHighlights(true);
        yield return new WaitForSeconds(kBlinkStep * Time.timeScale);
        for (int i = 0; i < s_BlinkAlphas.Length; ++i)
        {
            SetHighlightAlpha(s_BlinkAlphas[i]);
            yield return new WaitForSeconds(kBlinkStep * Time.timeScale);
        }
        float elapsed = 0f;
        SetHighlightAlpha(0f);
        // The fades count real seconds on the engine's clock, also across a change of speed.
        var clock = new RealClock();
        while (elapsed < kFadeInSeconds)
        {
            SetHighlightAlpha(elapsed / kFadeInSeconds);
            yield return new WaitForEndOfFrame();
            elapsed += clock.Step();
        }
        SetHighlightAlpha(1f);
        elapsed = 0f;
        while (elapsed < kHoldSeconds)
        {
            yield return new WaitForEndOfFrame();
            elapsed += Time.deltaTime;
        }
        elapsed = 0f;
        clock.Restart();
        while (elapsed < kFadeOutSeconds)
        {
            SetHighlightAlpha(1f - elapsed / kFadeOutSeconds);
            yield return new WaitForEndOfFrame();
            elapsed += clock.Step();
        }
        ShowHighlights(false);
        m_Blinking = false;
    }

    void SetHighlightAlpha(float alpha)
    {
        if (highlightMaterial == null)
            return;
        Color colour = highlightMaterial.color;
        colour.a = alpha;
        highlightMaterial.color = colour;
    }

    void ShowHighlights(bool visible)
    {
        if (m_Alliance == null)
            return;
        IReadOnlyList<INation> members = m_Alliance.Members;
        for (int i = 0; i < members.Count; ++i)
            members[i].ShowHighlight(visible);
    }

    // A marker destroyed elsewhere is left alone.
    void ShowMarker(bool visible)
    {
        if (marker != null)
            marker.SetActiveRecursively(visible);
    }
}
