namespace Linarex
{
// A registry entry's current position: removing an earlier entry lowers it, so a holder always
// finds its own entry.
public sealed class LinarexIndexRef
{
    public int index;

    public LinarexIndexRef(int index)
    {
        this.index = index;
    }
}
}
