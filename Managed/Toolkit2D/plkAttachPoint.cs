using System;
using VornaEngine;

// A named point of a sprite where other objects attach, in the sprite's local units.
[Serializable]
public class plkAttachPoint
{
    public string name = "";
    public Vector3 position = Vector3.Zero;
    // Degrees about the z axis.
    public float angle;

    public void CopyFrom(plkAttachPoint other)
    {
        name = other.name;
        position = other.position;
        angle = other.angle;
    }

    public bool Equals(plkAttachPoint other)
    {
        return other != null && string.Equals(name, other.name, StringComparison.Ordinal) &&
               Vector3.Equal(position, other.position) && angle == other.angle;
    }
}
