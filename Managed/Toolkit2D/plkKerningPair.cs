using System;

// Added to the pen after the glyph of `first` when `second` follows it.
[Serializable]
public class plkKerningPair
{
    public int first;
    public int second;
    public float offset;

    public plkKerningPair()
    {
    }

    public plkKerningPair(int first, int second, float offset)
    {
        this.first = first;
        this.second = second;
        this.offset = offset;
    }
}
