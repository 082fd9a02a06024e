using System;
using VornaEngine;

// On the root of a generated world in a level: the (seed, nations, alliances) it was made from,
// so that the war director knows whether the level's world is the one asked for.
public class WorldRecord : MonoBehaviour
{
    const int kNoDirector = 1;

    public int seed;
    public int nations;
    public int alliances;

    // A world in a level without a war director is a war that nothing runs or ends: said, and the
    // run ends with status 1.
    void Start()
    {
        if (FindObjectOfType(typeof(WarDirector)) != null)
            return;
        Debug.LogError("war: the level's world " + name + " has no war director (WarDirector) to run it");
        Environment.ExitCode = kNoDirector;
        Application.Quit();
    }
}
