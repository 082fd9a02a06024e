namespace Orvo
{
// A pool's fill callback.
public class OrvoPoolFactory
{
    public event OrvoPoolFill fill;
    public bool hasFill;

    internal void SetFill(OrvoPoolFill callback)
    {
        fill = callback;
        hasFill = true;
    }

    internal void Fill()
    {
        OrvoPoolFill callback = fill;
        if (callback != null)
            callback();
    }
}
}
