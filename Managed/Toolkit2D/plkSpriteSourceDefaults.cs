using System;
using VornaEngine;

// The scale and anchor new source sprites of a collection source start from.
[Serializable]
public class plkSpriteSourceDefaults
{
    public Vector3 scale = Vector3.One;
    public int anchor = 4;
    public bool additive;
}
