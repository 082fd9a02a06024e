using System.Runtime.CompilerServices;

namespace VornaEngine
{
// One clip playing on an Animation component. Native code makes one wrapper per state; when the
// state is deleted the wrapper's calls raise NullReferenceException ("GetRef").
public sealed class AnimationState : TrackedNativeReference
{
    AnimationState()
    {
    }

    // The playback speed factor (1 is normal speed, negative plays backwards).
    public extern float speed
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern AnimationClip clip
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }
}
}
