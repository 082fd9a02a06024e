using System;
using Object = VornaEngine.Object;

// A named reference of a collection source, with an index (-1: none).
[Serializable]
public class plkSourceEntry
{
    public string name = "";
    public Object target;
    public int index = -1;

    public void CopyFrom(plkSourceEntry other)
    {
        name = other.name;
        target = other.target;
        index = other.index;
    }

    public bool Equals(plkSourceEntry other)
    {
        return other != null && string.Equals(name, other.name, StringComparison.Ordinal) &&
               ReferenceEquals(target, other.target) && index == other.index;
    }
}
