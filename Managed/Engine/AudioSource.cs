using System.Runtime.CompilerServices;

namespace VornaEngine
{
// Plays clips at its game object's place.
public sealed class AudioSource : Behaviour
{
    public extern float volume
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern AudioClip clip
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern bool isPlaying
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern bool loop
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern bool ignoreListenerVolume
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern bool playOnAwake
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern int priority
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern float minDistance
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern float maxDistance
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // Starts after the delay in samples at 44100 a second (a delay other than 0 is deprecated).
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void Play(ulong delay);

    public void Play()
    {
        Play(0);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void Stop();

    // Plays the clip once on this source, its volume scaled; nothing for a null or destroyed clip.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void PlayOneShot(AudioClip clip, float volumeScale);

    public void PlayOneShot(AudioClip clip)
    {
        PlayOneShot(clip, 1.0f);
    }
}
}
