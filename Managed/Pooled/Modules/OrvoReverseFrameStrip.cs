using Orvo;
using VornaEngine;

// Plays a strip of 256 UV frames along u backwards at 120 frames a second, endlessly.
public class OrvoReverseFrameStrip : OrvoGameObject
{
    public virtual void Start()
    {
        AddUVStripU(0.375f, 256);
        OrvoEffect.StartFrames(this, 0, 256, -120f, 0, 0f);
    }
}
