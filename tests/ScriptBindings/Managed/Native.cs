using System.Runtime.CompilerServices;

namespace VornaEngine.BindingTests
{
// What the test process sets up natively, as the player would.
static class Native
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StartInput();
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StopInput();
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetKey(int key, bool down);
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddAxis(string name, float value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetMousePosition(float x, float y);
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetText(string input, string composition);
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern float GetCompositionCursorX();
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern float GetCompositionCursorY();
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetAcceleration(float x, float y, float z);
    // Empty, or the parse error.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern string LoadTimeline(string text);
    // End of the previous frame, the timeline's events of this frame, the frame's input advance.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void PlayFrame(int frame);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StartTime(double clock);
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StopTime();
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AdvanceClock(double seconds);
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void UpdateTime();

    // A dynamic Liberation Sans font, or a static one whose glyphs advance 10 in lines 10 high.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern Font MakeFont(bool dynamicFont, int size);
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void DestroyFont(Font font);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void BeginLogCapture();
    // The messages logged since BeginLogCapture, one per line.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern string EndLogCapture();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void UseMemoryPrefs();
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void UseFilePrefs(string path);
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void RestorePrefs();
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int ReadIntFromFile(string path, string key, int defaultValue);
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern bool StoreHasKey(string key);

    // Game Center over the local store at the path (its clock stands at one day after 1970), or
    // a device without Game Center.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void UseGameCenterStore(string path);
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void UseNoGameCenter();
    // The end of a player-loop step: the oldest queued Game Center callback.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void EndGameCenterFrame();
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int QueuedGameCenterCallbacks();
}
}
