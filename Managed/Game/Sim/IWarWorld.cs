using System.Collections.Generic;
using AI;

// What the war director runs a war over: the simulated world, or the nations and flying objects
// of a globe level. It is the AI's scene, steps once a frame, writes the event log and tells the
// invariant checks what its nations may hold.
public interface IWarWorld
{
    IGameScene Scene { get; }
    IReadOnlyList<INation> WarNations { get; }
    // Why the level ended by itself, or null.
    string EndReason { get; }
    // The first order a strategist handed to a decision that does not take its type, or null.
    string MisroutedOrder { get; }

    void Step(float deltaTime, float timeScale);
    string NationLabel(INation nation);
    // The most rockets the nation may hold (its capacity, or what it started with if more).
    int StockCeiling(INation nation);

    void LogText(string what);
    void LogAlliance(Alliance.Name alliance, string what);
}
