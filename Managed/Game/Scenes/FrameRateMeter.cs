using VornaEngine;

// The frames per second, as the mean of the per-frame rates over half-second windows; the game
// scene director ticks it once a frame and shows fps. Main thread only.
public static class FrameRateMeter
{
    public static float fps { get; internal set; } = 60f;
    internal static float interval = 0.5f;
    internal static float timeLeft = 0.5f;
    internal static float accumulated;
    internal static float frameCount;

    public static void Tick()
    {
        Tick(Time.deltaTime, Time.timeScale);
    }

    // A frame of no time (the time scale at 0) has no rate: it is left out of the window.
    public static void Tick(float frameTime, float timeScale)
    {
        if (frameTime <= 0f)
            return;
        timeLeft -= frameTime;
        accumulated += timeScale / frameTime;
        frameCount += 1f;
        if (timeLeft <= 0f)
        {
            fps = accumulated / frameCount;
            timeLeft = interval;
            accumulated = 0f;
            frameCount = 0f;
        }
    }
}
