using System;
using VornaEngine;

// One glyph of a bitmap font: its quad relative to the pen, where it sits in the atlas, and how
// far the pen moves after it.
[Serializable]
public class plkFontChar
{
    public Vector2[] gradientUvs = new Vector2[0];
    // corner0 is the upper-left corner of the quad, corner1 the lower-right one.
    public Vector3 corner0;
    public Vector3 corner1;
    public Vector3 uvCorner0;
    public Vector3 uvCorner1;
    public bool rotatedInAtlas;
    public float penAdvance;
    // For channel-packed fonts: the atlas channel (0 to 3) that holds the glyph.
    public int atlasChannel;

    public plkFontChar Copy()
    {
        plkFontChar copy = (plkFontChar)MemberwiseClone();
        copy.gradientUvs = gradientUvs == null ? null : (Vector2[])gradientUvs.Clone();
        return copy;
    }
}
