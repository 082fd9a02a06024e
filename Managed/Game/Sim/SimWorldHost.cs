using System.Collections.Generic;
using VornaEngine;

// A world for a level whose nations are the simulation's stand-ins (the game level, until its
// nations live on the globe): made over the level's active nations as it wakes and stepped every
// frame, its log kept silent. The AI's scene stays the level's own.
public class SimWorldHost : MonoBehaviour
{
    public int alliances = 11;
    // Progress per second of the simulated missiles.
    public float missileSpeed = 0.1f;

    SimWorld m_World;

    public SimWorld World
    {
        get {
            return m_World;
        }
    }

    // The level's active nations by their index.
    public static List<SimNation> LevelNations()
    {
        var found = new List<SimNation>();
        foreach (Object candidate in FindObjectsOfType(typeof(SimNation)))
        {
            var nation = candidate as SimNation;
            if (nation != null && nation.gameObject.activeInHierarchy)
                found.Add(nation);
        }
        found.Sort((a, b) => a.index.CompareTo(b.index));
        return found;
    }

    void Awake()
    {
        m_World = new SimWorld(LevelNations(), alliances, missileSpeed, new EventLog(null));
    }

    void Update()
    {
        m_World.Step(Time.deltaTime, Time.timeScale);
    }
}
