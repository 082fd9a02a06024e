using System;
using VornaEngine;

// A named source shape of a sprite.
[Serializable]
public class plkShapeSource
{
    public string name = "";
    public int kind;
    public Vector2 origin = Vector2.Zero;
    public Vector2 extent = Vector2.Zero;
    public float angle;

    public void CopyFrom(plkShapeSource other)
    {
        name = other.name;
        kind = other.kind;
        origin = other.origin;
        extent = other.extent;
        angle = other.angle;
    }

    public bool Equals(plkShapeSource other)
    {
        return other != null && string.Equals(name, other.name, StringComparison.Ordinal) &&
               kind == other.kind && origin == other.origin && extent == other.extent && angle == other.angle;
    }
}
