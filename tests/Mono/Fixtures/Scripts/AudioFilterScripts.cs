using System;
using VornaEngine;

// Script filters for the audio tests: one negates every sample, one throws on every block.
namespace AudioFilterScripts
{
public class NegatingFilter : MonoBehaviour
{
    public static int Blocks;
    public static int LastLength;
    public static int LastChannels;

    void OnAudioFilterRead(float[] data, int channels)
    {
        ++Blocks;
        LastLength = data.Length;
        LastChannels = channels;
        for (int i = 0; i < data.Length; ++i)
            data[i] = -data[i];
    }
}

public class ThrowingFilter : MonoBehaviour
{
    void OnAudioFilterRead(float[] data, int channels)
    {
        for (int i = 0; i < data.Length; ++i)
            data[i] = 0.125f;
        throw new InvalidOperationException("filter failed");
    }
}

// Makes sound of its own: a constant on every sample.
public class GeneratingFilter : MonoBehaviour
{
    void OnAudioFilterRead(float[] data, int channels)
    {
        for (int i = 0; i < data.Length; ++i)
            data[i] = 0.25f;
    }
}
}
