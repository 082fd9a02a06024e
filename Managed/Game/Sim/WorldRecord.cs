using VornaEngine;

// On the root of a generated world in a level: the (seed, nations, alliances) it was made from,
// so that the war director knows whether the level's world is the one asked for.
public class WorldRecord : MonoBehaviour
{
    public int seed;
    public int nations;
    public int alliances;
}
