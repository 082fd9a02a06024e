using Orvo;
using VornaEngine;

// Plays a strip of 512 UV frames along u at 60 frames a second, endlessly.
public class OrvoFrameStrip : OrvoGameObject
{
    public virtual void Start()
    {
        AddUVStripU(0.4375f, 512);
        OrvoEffect.StartFrames(this, 0, 512, 60f, 0, 0f);
    }
}
