using System.Runtime.CompilerServices;

namespace GesturesTests
{
// What the test process sets up for the C# tests (GesturesTestsRunner.cpp).
public static class Native
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetDebugBuild(bool debugBuild);

    // The stage of a frame after Update, where delayed destruction happens.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void RunDelayedCalls();

    // A time manager of the tests' own, at time 0.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StartClock();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StopClock();

    // The next frame at exactly this game time.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StepTo(double time);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetDeviceGeneration(int generation);

    // The particles of a legacy emitter (the runner's "GesturesTestEmitter" is the only concrete one).
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int EmitterParticleCount(VornaEngine.ParticleEmitter emitter);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern bool EmitterEmitting(VornaEngine.ParticleEmitter emitter);
}
}
