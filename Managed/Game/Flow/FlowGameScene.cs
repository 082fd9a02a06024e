using System;
using AI;
using VornaEngine;

// The game scene as the AI reaches it: the controller's ticker and alliance news, the scene
// bootstrap's delayed calls, the progress record's unlocks, the help pages and the globe's launch
// pad for super weapons, the flying objects' discard, the level manager's end checks and the
// alliances' super-weapon launchers, and the player's view that the player's tech tree links to.
public sealed class FlowGameScene : IGameScene
{
    readonly GameController m_Controller;

    public FlowGameScene(GameController controller)
    {
        m_Controller = controller;
    }

    public void EnqueueEvent(string first, string second, int kind)
    {
        if (m_Controller != null)
            m_Controller.EnqueueEvent(first, second, kind);
    }

    // Eliminated or dissolved, the alliance has left the war.
    public void EnqueueAllianceOutcome(Alliance.Name alliance, bool eliminated)
    {
        GameEventLog.Record(alliance + (eliminated ? " eliminated" : " dissolved"));
        if (m_Controller != null)
            m_Controller.EnqueueAllianceNews((int)alliance, false);
    }

    public void RefreshRocketDisplay()
    {
    }

    public void RocketMapChanged()
    {
        if (m_Controller != null)
            m_Controller.CheckAlertMusic();
    }

    public void CheckAIPlayers()
    {
        if (LevelManager.Instance != null)
            LevelManager.Instance.CheckGameOver();
    }

    public void CheckAIRockets()
    {
        if (LevelManager.Instance != null)
            LevelManager.Instance.CheckArmsExhausted();
    }

    public void CallLater(Action action, float seconds)
    {
        if (SceneBootstrap.Instance != null)
            SceneBootstrap.Instance.CallLater(action, seconds);
    }

    public bool IsAllianceAvailable(Alliance.Name alliance)
    {
        if (ProgressRecord.Instance != null)
            return ProgressRecord.Instance.IsAllianceUnlocked((int)alliance);
        return NullGameScene.Instance.IsAllianceAvailable(alliance);
    }

    public int AvailableAllianceCount
    {
        get { return ProgressRecord.Instance != null ? ProgressRecord.Instance.CountUnlockedAlliances() : NullGameScene.Instance.AvailableAllianceCount; }
    }

    // The scene's nation dialog, found by its name.
    public ITechTreeView FindPlayerView()
    {
        GameObject holder = GameObject.Find(GameNames.NationDialogObject);
        return holder != null ? holder.GetComponent<NationEventDialog>() : null;
    }

    public IWeaponControl CreateWeaponControl(IStrategist owner)
    {
        return LauncherOf(owner);
    }

    // The alliance's launcher lives on its AI player's object, one per player, reused by every game.
    public static SuperWeaponLauncher LauncherOf(IStrategist owner)
    {
        var strategist = owner as AIStrategist;
        var player = strategist != null ? strategist.Player as AIPlayer : null;
        if (player == null)
            return null;
        SuperWeaponLauncher launcher = player.GetComponent<SuperWeaponLauncher>();
        return launcher != null ? launcher : player.gameObject.AddComponent<SuperWeaponLauncher>();
    }

    // The first count pages of the list, shown while the game waits.
    public void ShowHints(int[] hints, int count)
    {
        if (hints == null)
            return;
        int[] pages = new int[Math.Min(count, hints.Length)];
        Array.Copy(hints, pages, pages.Length);
        StringTables.Instance.ShowPages(pages, true);
    }

    // The globe's launch pad fires the alliance's chosen weapon.
    public void LaunchSuperWeapon(Vector3 position, INation target, AIStrategist strategist)
    {
        GameObject holder = GameObject.Find(GameNames.LaunchPadObject);
        SuperWeaponLaunchPad pad = holder != null ? holder.GetComponent<SuperWeaponLaunchPad>() : null;
        if (pad != null)
            pad.Launch(position, target as Nation, strategist);
    }

    // Every live missile, then interceptor, then bomber goes with its launch frame.
    public void DiscardFlyingObjects()
    {
        DiscardEveryFlyingObject();
    }

    public static void DiscardEveryFlyingObject()
    {
        Discard(typeof(Missile));
        Discard(typeof(Interceptor));
        Discard(typeof(Bomber));
    }

    static void Discard(Type type)
    {
        foreach (VornaEngine.Object found in VornaEngine.Object.FindObjectsOfType(type))
        {
            var flying = found as GlobeObject;
            if (flying != null && flying.IsAlive)
                flying.Discard();
        }
    }

    public void OnOrderIssued(AIStrategist strategist, AIDecision decision, Order order)
    {
        GameEventLog.RecordOrder(strategist, order);
    }
}
