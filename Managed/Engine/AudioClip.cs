using System;
using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A sound asset; scripts can also make one of their own, filled with SetData or fed sample by
// sample from a reader callback.
public sealed class AudioClip : Object
{
    // Fills the array with the next samples (interleaved by channel).
    public delegate void PCMReaderCallback(float[] data);
    // The read position moved to the sample frame given.
    public delegate void PCMSetPositionCallback(int position);

    private PCMReaderCallback m_PCMReaderCallback = null;
    private PCMSetPositionCallback m_PCMSetPositionCallback = null;

    public extern float length
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern int samples
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern int channels
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern int frequency
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern bool isReadyToPlay
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    // Copies the clip's samples from the frame offsetSamples into the array.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void GetData(float[] data, int offsetSamples);

    // Copies the array into the clip from the frame offsetSamples.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void SetData(float[] data, int offsetSamples);

    public static AudioClip Create(string name, int lengthSamples, int channels, int frequency, bool _3D,
                                   bool stream)
    {
        return Create(name, lengthSamples, channels, frequency, _3D, stream, null, null);
    }

    public static AudioClip Create(string name, int lengthSamples, int channels, int frequency, bool _3D,
                                   bool stream, PCMReaderCallback pcmreadercallback)
    {
        return Create(name, lengthSamples, channels, frequency, _3D, stream, pcmreadercallback, null);
    }

    public static AudioClip Create(string name, int lengthSamples, int channels, int frequency, bool _3D,
                                   bool stream, PCMReaderCallback pcmreadercallback,
                                   PCMSetPositionCallback pcmsetpositioncallback)
    {
        if (name == null)
            throw new NullReferenceException();
        if (lengthSamples <= 0)
            throw new ArgumentException("Length of created clip must be larger than 0");
        if (channels <= 0)
            throw new ArgumentException("Number of channels in created clip must be greater than 0");
        if (frequency <= 0)
            throw new ArgumentException("Frequency in created clip must be greater than 0");
        AudioClip clip = Construct_Internal();
        if (pcmreadercallback != null)
            clip.OnPCMReader += pcmreadercallback;
        if (pcmsetpositioncallback != null)
            clip.OnPCMSetPosition += pcmsetpositioncallback;
        clip.Init_Internal(name, lengthSamples, channels, frequency, _3D, stream);
        return clip;
    }

    private event PCMReaderCallback OnPCMReader
    {
        add
        {
            m_PCMReaderCallback = (PCMReaderCallback)Delegate.Combine(m_PCMReaderCallback, value);
        }
        remove
        {
            m_PCMReaderCallback = (PCMReaderCallback)Delegate.Remove(m_PCMReaderCallback, value);
        }
    }

    private event PCMSetPositionCallback OnPCMSetPosition
    {
        add
        {
            m_PCMSetPositionCallback =
                (PCMSetPositionCallback)Delegate.Combine(m_PCMSetPositionCallback, value);
        }
        remove
        {
            m_PCMSetPositionCallback =
                (PCMSetPositionCallback)Delegate.Remove(m_PCMSetPositionCallback, value);
        }
    }

    // Called by the engine when the clip's sound needs samples.
    private void InvokePCMReaderCallback_Internal(float[] data)
    {
        PCMReaderCallback callback = m_PCMReaderCallback;
        if (callback != null)
            callback(data);
    }

    // Called by the engine when the clip's read position is set.
    private void InvokePCMSetPositionCallback_Internal(int position)
    {
        PCMSetPositionCallback callback = m_PCMSetPositionCallback;
        if (callback != null)
            callback(position);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    private static extern AudioClip Construct_Internal();

    [MethodImpl(MethodImplOptions.InternalCall)]
    private extern void Init_Internal(string name, int lengthSamples, int channels, int frequency, bool _3D,
                                      bool stream);
}
}
