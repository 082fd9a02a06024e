using System.Runtime.CompilerServices;

namespace VornaEngine.Tests
{
// Internal calls of the test host for the animation tests: events on clips, the animation
// clock, and a look at the states behind an Animation.
public static class AnimationTestCalls
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddEvent(AnimationClip clip, float time, string function, string data, float number,
                                       int integer, Object reference);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern double Now();

    // The clock at the time, then the frame's animation update.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AdvanceTo(double time);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern float Weight(Animation animation, string state);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern float FadeTarget(Animation animation, string state);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern float FadeOutLength(Animation animation, string state);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern bool IsEnabled(Animation animation, string state);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern float WrappedTime(Animation animation, string state);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetLayer(Animation animation, string state, int layer);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int QueueLength(Animation animation);

    // An Animator on the game object: a humanoid rig, one state on layers with IK, without IK
    // and with IK.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void PlayAnimator(GameObject gameObject);

    // A generic Animator on the script's game object whose clip (1 s, looping) drives its fields
    // "level" (0 to 2) and "lit" (held on).
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void PlayAnimatorOnFields(MonoBehaviour script);

    // One animator update (evaluation and output).
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AnimatorFrame(float delta);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern float QueuedFadeLength(Animation animation, int index);
}
}
