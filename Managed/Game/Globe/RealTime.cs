using VornaEngine;

// Real seconds for effects that keep their pace in slow motion and hold while the game is stopped.
public static class RealTime
{
    // This frame's game time in real seconds; 0 at a time scale of 0.
    public static float HeldDelta
    {
        get {
            float scale = Time.timeScale;
            return scale > 0f?(float)((double)Time.deltaTime / scale) : 0f;
        }
    }
}
