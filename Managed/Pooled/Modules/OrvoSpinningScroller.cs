using Orvo;
using VornaEngine;

// Scrolls its offset endlessly and turns slowly about its own up axis.
public class OrvoSpinningScroller : OrvoGameObject
{
    public virtual void Update()
    {
        Transform t = cachedTransform != null ? cachedTransform : transform;
        t.Rotate(0f, 0.8f * Time.deltaTime, 0f);
    }

    public virtual void Start()
    {
        OrvoEffect.StartScroll(this, 0f, 0f, 0f, 0.01f, 0f);
    }
}
