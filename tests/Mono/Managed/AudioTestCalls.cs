using System.Runtime.CompilerServices;

namespace VornaEngine.Tests
{
// An audio manager for the audio tests, mixing into a capture file on a clock they move.
public static class AudioTestCalls
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StartAudio();

    // Mixes until the given number of frames is out.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void MixAudio(int frames);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StopAudio();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int CountAudioClips();

    // Ends the audio system and gives the left channel of what it mixed.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern float[] StopAudioAndReadLeft();

    // 1 when the script's audio filter is bypassed, 0 when it is let through, -1 without one.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int ScriptFilterBypass(MonoBehaviour script);

    // Sets the source's "BypassEffects" field, which scripts do not reach.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetBypassEffects(AudioSource source, bool bypass);
}
}
