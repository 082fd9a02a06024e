using System;

// One event waiting for the ticker: what it is about, the kind (1..6) and when it was queued
// (on the engine's clock, GameController.Clock, for the 8-second expiry of kinds 3 to 6).
public class QueuedEvent
{
    public string subject;
    // A second text (another name, a number) of kinds 4 and 6.
    public string detail;
    public int spare;
    public int kind;
    public DateTime posted;
}
