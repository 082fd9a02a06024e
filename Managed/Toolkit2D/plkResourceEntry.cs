using System;

// An asset of the toolkit settings' table that can be loaded by name. Only the name and the key
// are read while playing; the path is the authoring tool's.
[Serializable]
public class plkResourceEntry
{
    public string assetPath = "";
    public string assetName = "";
    public string resourceKey = "";
}
