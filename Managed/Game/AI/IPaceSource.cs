using System;

namespace AI
{
// The component of the player's side whose notifications set the computer players' pace: the AI
// manager times its events and hands it the player's strategist.
public interface IPaceSource
{
    event EventHandler Notified;

    // The player's strategist; the AI manager sets it when a game starts.
    AIStrategist Strategist { get; set; }
}
}
