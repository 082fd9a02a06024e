using System.Collections.Generic;

namespace AI
{
// The world outside the AI's model, as the model reaches it: the AI manager's nations, players
// and shared mode, and the game's scene. The AI manager implements it and installs itself as
// AIWorld.Current; tests install fakes.
public interface IAIWorld
{
    // Every nation of the scene, in a fixed order.
    IReadOnlyList<INation> GetNations();

    // The strategists of the current game's opponents, in the manager's order; null for a
    // player that has none yet.
    IReadOnlyList<IStrategist> GetActiveStrategists();

    // Whether the shared AI mode is Disarmament.
    bool IsDisarmament { get; }

    // An alliance's rockets reached 0 in Disarmament: the level manager checks whether any AI
    // alliance still holds rockets.
    void CheckAIRockets();

    // The player's view that the tech tree links to (the nation event dialog), or null.
    ITechTreeView FindPlayerView();

    // A new weapon control for an alliance, on a game object of its own under the owner's
    // player; null where the scene has none.
    IWeaponControl CreateWeaponControl(IStrategist owner);

    // The opponents requested plus one (the player's alliance).
    int AllianceCount { get; }

    // The human player's strategist, or null before a game starts.
    IStrategist PlayerStrategist { get; }

    // The game's scene; never null (NullGameScene when there is none).
    IGameScene Scene { get; }
}
}
