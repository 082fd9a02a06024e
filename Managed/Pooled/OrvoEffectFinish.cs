namespace Orvo
{
// Raised when an effect job ends, after it is back in the free list; stopped says whether it
// was stopped rather than completed.
public delegate void OrvoEffectFinish(bool stopped);
}
