using System;
using VornaEngine;

namespace AI
{
// The scene until one is set: events go nowhere, nothing is available beyond the three
// alliances always open, delayed calls never run and nothing flies.
public sealed class NullGameScene : IGameScene
{
    public static readonly NullGameScene Instance = new NullGameScene();

    public void EnqueueEvent(string first, string second, int kind)
    {
    }
    public void EnqueueAllianceOutcome(Alliance.Name alliance, bool eliminated)
    {
    }
    public void RefreshRocketDisplay()
    {
    }
    public void RocketMapChanged()
    {
    }
    public void CheckAIPlayers()
    {
    }
    public void CheckAIRockets()
    {
    }
    public void CallLater(Action action, float seconds)
    {
    }

    public bool IsAllianceAvailable(Alliance.Name alliance)
    {
        return alliance >= Alliance.Name.Alliance1 && alliance <= Alliance.Name.Alliance3;
    }

    public int AvailableAllianceCount
    {
        get {
            return 3;
        }
    }

    public ITechTreeView FindPlayerView()
    {
        return null;
    }
    public IWeaponControl CreateWeaponControl(IStrategist owner)
    {
        return null;
    }
    public void ShowHints(int[] hints, int count)
    {
    }
    public void LaunchSuperWeapon(Vector3 position, INation target, AIStrategist strategist)
    {
    }
    public void DiscardFlyingObjects()
    {
    }
    public void OnOrderIssued(AIStrategist strategist, AIDecision decision, Order order)
    {
    }
}
}
