using System.Runtime.InteropServices;

namespace VornaEngine
{
// An alpha key of a Gradient: the opacity at a time from 0 to 1.
[StructLayout(LayoutKind.Sequential)]
public struct GradientAlphaKey
{
    public float alpha;
    public float time;

    public GradientAlphaKey(float alpha, float time)
    {
        this.alpha = alpha;
        this.time = time;
    }
}
}
