using System;
using VornaEngine;

// A named shape record of a definition, kept for the tools that write collections.
[Serializable]
public class plkSpriteShape
{
    public string name = "";
    public Vector3[] points = new Vector3[0];
    public float[] values = new float[0];
    public int kind;
    public Vector3 vector;
    public float value;

    public plkSpriteShape()
    {
    }

    public plkSpriteShape(int kind, Vector3 vector, float value)
    {
        this.kind = kind;
        this.vector = vector;
        this.value = value;
    }

    public float Radius
    {
        get {
            return kind == 1 && values != null && values.Length > 0? values[0] : 0f;
        }
    }

    public Vector3 Point
    {
        get {
            return kind == 0 && points != null && points.Length > 0? points[0] : Vector3.Zero;
        }
    }
}
