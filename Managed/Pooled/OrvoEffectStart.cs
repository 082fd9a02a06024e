namespace Orvo
{
// Raised once when an effect job's delay runs out.
public delegate void OrvoEffectStart();
}
