using System;
using Object = VornaEngine.Object;

// One platform variant of a collection source: its name and the source it builds from.
[Serializable]
public class plkPlatformEntry
{
    public string name = "";
    public Object source;

    public bool IsValid
    {
        get {
            return !string.IsNullOrEmpty(name) && source != null;
        }
    }

    public void CopyFrom(plkPlatformEntry other)
    {
        name = other.name;
        source = other.source;
    }
}
