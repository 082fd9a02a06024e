namespace VornaEngine
{
// What a layout group knows in one direction, across or down: its children's summed or largest
// limits and stretch from the last measure, which placing hands out, and its style's padding,
// fixed size and stretch flag in that direction.
internal struct LayoutGroupExtent
{
    public float childMin;
    public float childMax;
    public int stretchCount;
    public int padStart;
    public int padEnd;
    public float styleFixed;
    public bool styleStretch;
    // A size option of the other direction was given: the padding stays in the group's limits
    // in this one, as with a style (the width measure reads the height options' flag).
    public bool sizedByOption;

    // As a new group holds it, before its first measure.
    public void Clear()
    {
        childMin = 100f;
        childMax = 100f;
        stretchCount = 100;
        sizedByOption = false;
    }

    public void AdoptStyle(int start, int end, float fixedSize, bool stretch)
    {
        padStart = start;
        padEnd = end;
        styleFixed = fixedSize;
        styleStretch = stretch;
    }
}
}
