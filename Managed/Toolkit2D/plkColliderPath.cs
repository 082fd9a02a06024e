using System;
using VornaEngine;

// A source outline: closed paths need three points, open ones two.
[Serializable]
public class plkColliderPath
{
    public Vector2[] points = new Vector2[0];
    public bool closed = true;

    public bool IsValid
    {
        get {
            return points != null && points.Length >= (closed ? 3 : 2);
        }
    }

    public void CopyFrom(plkColliderPath other)
    {
        points = other.points == null ? new Vector2[0] : (Vector2[])other.points.Clone();
        closed = other.closed;
    }

    public bool Equals(plkColliderPath other)
    {
        return other != null && closed == other.closed && plkSourceCompare.Same(points, other.points);
    }
}
