namespace VornaEngine.Tests
{
// Runs frames a quarter second apart and reads the fixture scripts' trace with frame numbers
// counted from the start of the test.
public static class Frames
{
    static int s_Base;

    public static void Begin()
    {
        CoroutineScripts.Trace.Take();
        s_Base = CoroutineCalls.CurrentFrame();
    }

    public static void Run(int count)
    {
        for (int i = 0; i < count; i++)
            CoroutineCalls.RunFrameAt(CoroutineCalls.CurrentTime() + 0.25f);
    }

    public static string[] Take()
    {
        string[] lines = CoroutineScripts.Trace.Take();
        for (int i = 0; i < lines.Length; i++)
        {
            int colon = lines[i].IndexOf(':');
            int frame = int.Parse(lines[i].Substring(0, colon)) - s_Base;
            lines[i] = (frame < 0 ? 0 : frame) + lines[i].Substring(colon);
        }
        return lines;
    }
}
}
