using VornaEngine;

// The UI's own clock: follows real time (at most 1/15 s a frame) while the game's time scale is
// stopped, so UI motion goes on in a paused game.
public static class plkUITime
{
    const float StoppedScale = 0.001f;
    const float LongestStep = 1f / 15f;

    static float s_DeltaTime = 1f / 60f;
    static double s_LastRealtime;

    public static float deltaTime
    {
        get {
            return s_DeltaTime;
        }
    }

    public static void Init()
    {
        s_LastRealtime = Time.realtimeSinceStartup;
        s_DeltaTime = Time.maximumDeltaTime;
    }

    public static void Update()
    {
        // The three clocks in one engine call: a pass runs every frame.
        Time.FrameClocks clocks = Time.GetFrameClocks();
        double now = clocks.realtimeSinceStartup;
        float scale = clocks.timeScale;
        if (scale < StoppedScale)
            s_DeltaTime = (float)System.Math.Min(LongestStep, now - s_LastRealtime);
        else
            s_DeltaTime = clocks.deltaTime / scale;
        s_LastRealtime = now;
    }
}
