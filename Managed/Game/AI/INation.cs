using System;
using System.Collections.Generic;
using VornaEngine;

namespace AI
{
// A nation as the AI sees and drives it: what the AI reads of its state and the actions it
// starts. The game's Nation behaviour and the simulated nations of the headless war implement
// it; the names are the nation's own (Managed/Game/NAMES.md maps the AI's names onto them).
//
// States: 0 in no alliance, 1 in play and idle, 2 building a rocket, 3 researching, 4 invading a
// neighbour, 5 dismantling, 6 being invaded, 7 destroyed (out of play), 8 reloading after a
// launch. Rocket kinds 0, 1, 2 are short, medium and long range.
public interface INation
{
    int State { get; set; }

    // The name of the alliance holding the nation; None when it has no alliance.
    Alliance.Name AllianceName { get; }

    // The alliance holding the nation, or null.
    Alliance Owner { get; }

    // The alliance the nation belonged to when the game started.
    Alliance.Name HomeAlliance { get; }

    // Rockets held per kind; the nation's own array, which the AI only reads.
    int[] RocketCounts { get; }

    // The most rockets, of all kinds together, the nation may hold.
    int Capacity { get; }

    // Strength points left (the countdown counter); 0 puts the nation out of play.
    int Health { get; }

    // Rockets launched and nations conquered since set-up or destruction (tallies A and B).
    int Launches { get; }
    int Conquests { get; }

    // The nation's position on the globe.
    Vector3 Position { get; }

    // The name of the scene object the nation's object hangs under (its region); empty for none.
    string RegionName { get; }

    // Raised after every change of the nation (its alliance, the end of a timed action).
    event EventHandler Changed;

    void SetAlliance(Alliance alliance);

    // The research state the nation follows; null detaches it from its tree.
    void SetStateRecord(TechTree tree);

    // The nation's tree; a nation with neither alliance nor tree gets a new tree first.
    TechTree GetStateRecord();

    // A new list: the first neighbour list, then the second.
    List<INation> GetNeighbours();

    int GetRocketTotal();
    bool CanStoreMore();
    bool CanBuild(int kind);
    bool CanReach(Vector3 position);

    // The timed actions; the requester is the deciding AI object, or null for the player.
    void StartBuild(object requester, int kind);
    void StartDismantle(object requester, int kind);
    // Whether the invasion started (the target must be free, or destroyed in another alliance).
    bool StartInvasion(object requester, INation target);
    void StartResearch(object requester, TechTree.Branches branch);

    // Launches the rocket that fits the distance; whether one left. The extra value goes with
    // the rocket (the AI passes its deciding object).
    bool FireAt(INation target, Vector3 position, object extra);

    // With a rocket of kind 0 in stock: fires an interceptor at the flying object, counts it on
    // the object, uses up the rocket and is busy (state 8) for a while; nothing without one.
    void Intercept(object requester, IFlyingObject rocket);

    // Puts the incoming-rocket event on the game controller's queue and, while the object exists,
    // shows the warning where it flies.
    void AnnounceIncoming(IFlyingObject rocket);

    // One hit: a point of strength less.
    void StepCountdown();

    void SetMaterials(Material ownerMaterial, Material busyMaterial);
    // The highlight drawn over the nation: hidden, and drawn with the material from now on.
    void SetHighlight(Material material);
    // Shows or hides the highlight.
    void ShowHighlight(bool visible);
    void RestoreMaterials();
    void UpdateInfoPanel();
    // Shows the panel's entries exactly when the nation's tree says so.
    void UpdatePanelVisibility();
}
}
