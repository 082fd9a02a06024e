using Orvo;
using VornaEngine;

// Two endless scrolls on itself: one moves the tiling and offset, the slower one the offset only.
public class OrvoScrollingSurface : OrvoGameObject
{
    public virtual void Start()
    {
        OrvoEffect.StartScroll(this, 0.01f, 0f, 0.02f, 0f, 0f);
        OrvoEffect second = OrvoEffect.StartScroll(this, 0.001f, 0f, 0f, 0f, 0f);
        if (second != null)
            second.SetOffsetOnly();
    }
}
