namespace AI
{
// One alliance's player as its strategist reaches it (AIPlayer).
public interface IAIPlayer
{
    Alliance.Name AllianceName { get; }

    // The human player's alliance: keeps its statistics and reactions but never decides.
    bool Frozen { get; }

    // The decision timer runs.
    bool IsRunning { get; }

    AIStrategist Strategist { get; }

    // Stops the alliance: no more decisions, its marker hidden.
    void Stop();

    // Hides the alliance's marker and its children.
    void HideMarker();
}
}
