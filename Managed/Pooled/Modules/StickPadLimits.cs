using VornaEngine;

// The travel limits of a stick's knob, in pixel-rectangle positions.
public class StickPadLimits
{
    public Vector2 min;
    public Vector2 max;
}
