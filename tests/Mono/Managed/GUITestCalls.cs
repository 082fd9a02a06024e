using System.Runtime.CompilerServices;

namespace VornaEngine.Tests
{
// The engine's GUI manager over the test scene's scripts.
public static class GUITestCalls
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StartGUI();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StopGUI();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Dispatch(EventType type, float x, float y);

    // Any event: the wheel's delta, a key's code and character.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void DispatchEvent(EventType type, float x, float y, float deltaX, float deltaY,
                                            int keyCode, char character, int modifiers);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern bool MouseUsed();

    // What the user does on the on-screen keyboard, as the timeline reports it.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void KeyboardType(string text);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void KeyboardDone();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void KeyboardCancel();

    // The kind of keyboard opened last.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern bool KeyboardIsMultiLine();

    // A dynamic Liberation Sans of the size, with the font data embedded.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern Font CreateTestFont(int size);

    // The input method's composition, always empty in a headless player.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetCompositionString(string text);
}
}
