namespace VornaEngine
{
// Resumes the yielding coroutine after the next fixed-time step.
public sealed class WaitForFixedUpdate : YieldInstruction
{
}
}
