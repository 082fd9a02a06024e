namespace Orvo
{
// Raised every step of an effect job that reports its progress: t in [0, 1] and the pulse
// kinds' sub-phase.
public delegate void OrvoEffectProgress(float t, int phase);
}
