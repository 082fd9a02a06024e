using System;
using VornaEngine;

namespace AI
{
// The game's scene as the AI reaches it: the game controller's event queue and reports, the level
// manager's end checks, the scene root's delayed calls, the progress store's alliance
// availability, the player's view, the text tables, the super-weapon launcher and the objects
// flying over the globe. The game flow implements it for the game scene, the war director for the
// headless war; the AI manager holds the current one (NullGameScene until one is set).
public interface IGameScene
{
    // The game controller's event queue: kind 1 a mass strike, 2 a disarmament, 6 a super weapon
    // built (both texts lower case).
    void EnqueueEvent(string first, string second, int kind);

    // An alliance left the game: eliminated (its nations lost) or dissolved.
    void EnqueueAllianceOutcome(Alliance.Name alliance, bool eliminated);

    // The on-screen rocket figures follow the rocket map.
    void RefreshRocketDisplay();

    // A computer player has put rockets on the rocket map (the game checks its alert music).
    void RocketMapChanged();

    // The level ends when no AI alliance still has nations.
    void CheckAIPlayers();

    // In Disarmament an alliance's rockets reached 0: the level ends when no AI alliance holds any.
    void CheckAIRockets();

    // Runs the action after that many seconds of game time.
    void CallLater(Action action, float seconds);

    // Whether the progress store has made the alliance available, and how many are.
    bool IsAllianceAvailable(Alliance.Name alliance);
    int AvailableAllianceCount { get; }

    // The player's view that the player's tech tree links to, or null.
    ITechTreeView FindPlayerView();

    // A new weapon control for an alliance (under the owner's player), or null.
    IWeaponControl CreateWeaponControl(IStrategist owner);

    // The game's hint pages with these numbers.
    void ShowHints(int[] hints, int count);

    // Fires the strategist's chosen super weapon at the position.
    void LaunchSuperWeapon(Vector3 position, INation target, AIStrategist strategist);

    // Every live missile, interceptor and bomber discarded, the rockets' parent emptied.
    void DiscardFlyingObjects();

    // A strategist issued an order to one of its decisions (for traces; the game ignores it).
    void OnOrderIssued(AIStrategist strategist, AIDecision decision, Order order);
}
}
