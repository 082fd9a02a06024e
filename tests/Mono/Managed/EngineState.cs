using System.Runtime.CompilerServices;

namespace VornaEngine.Tests
{
// Engine state the test host sets up and reads for the C# tests.
public static class EngineState
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StartLogCapture();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StopLogCapture();

    // The messages logged since the capture started, in order.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern string[] LoggedMessages();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int[] LoggedModes();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern string ConsoleText();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern Object AddTextResource(string path, string text);

    // The object of a file of the test data folder ("resources.assets"), stored under the path;
    // it is read from the file when first referenced.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddFileResource(string path, string file, int pathID);

    // Drops the file entries and everything read from files.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void RemoveFileResources();

    // The graphics layer's detected record names that renderer and memory until restored.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetGraphicsDevice(string renderer, float videoMemoryMB);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void RestoreGraphicsDevice();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern Object NewGameObject();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void DestroyNow(Object wrapper);

    // Whether the engine object behind the wrapper still exists.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern bool IsAlive(Object wrapper);
}
}
