using System;

// A named scale factor of the toolkit settings.
[Serializable]
public class plkPlatformScale
{
    public string name = "";
    public float scale = 1f;

    public plkPlatformScale()
    {
    }

    public plkPlatformScale(string name, float scale)
    {
        this.name = name;
        this.scale = scale;
    }
}
