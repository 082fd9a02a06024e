using System.Collections.Generic;
using VornaEngine;

namespace ObjectScripts
{
// What the watched scripts were told, in order.
public static class Trail
{
    public static readonly List<string> Entries = new List<string>();
}

public class Watched : MonoBehaviour
{
    public string label = "";

    void OnDisable()
    {
        Trail.Entries.Add("OnDisable " + label);
    }

    void OnDestroy()
    {
        Trail.Entries.Add("OnDestroy " + label);
    }
}

public class DerivedWatched : Watched
{
}

public class Plain : MonoBehaviour
{
}

public class Pointing : MonoBehaviour
{
    public Watched target;
    public VornaEngine.Transform place;
}

public class Settings : ScriptableObject
{
    public static int constructed;

    public Settings()
    {
        ++constructed;
    }
}

public abstract class AbstractSettings : ScriptableObject
{
}

// Named like an engine class: still a script.
public class Transform : MonoBehaviour
{
}
}
