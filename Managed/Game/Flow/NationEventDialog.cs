using System;
using AI;
using VornaEngine;

// The player's interaction controller, as far as the game controller uses it so far: the input
// lock, the player's alliance and strategist, the time played and the launch total. It is the
// AI manager's pace source (the player's side), which hands it the player's strategist when a
// game starts. Taps, modes, orders and hints are still to come (the README's Not yet).
public class NationEventDialog : MonoBehaviour, IPaceSource
{
    public bool inputLocked;
    public Alliance.Name playerAllianceName;
    public float playTime;
    public float launchTotal;
    [NonSerialized]
    public AIStrategist playerAlliance;

    public event EventHandler Notified;

    public AIStrategist Strategist
    {
        get { return playerAlliance; }
        set { playerAlliance = value; }
    }

    // Tells the computer players that the player acted (their pace follows it).
    public void Notify()
    {
        EventHandler handler = Notified;
        if (handler != null)
            handler(this, EventArgs.Empty);
    }
}
