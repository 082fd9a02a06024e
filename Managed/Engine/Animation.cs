using System.Collections;
using System.Runtime.CompilerServices;

namespace VornaEngine
{
// The legacy animation component: one AnimationState per clip, played, cross-faded, blended and
// queued by name. Everything but the overloads' defaults and the enumerator is native.
public sealed class Animation : Behaviour, IEnumerable
{
    const float kDefaultFadeLength = 0.3f;
    const float kDefaultTargetWeight = 1.0f;

    // The default clip, which Play() and play-automatically play.
    public extern AnimationClip clip
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern bool playAutomatically
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // The wrap mode of states whose clip has none; setting it sets every state's.
    public extern WrapMode wrapMode
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public void Stop()
    {
        INTERNAL_CALL_Stop(this);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_Stop(Animation self);

    public void Stop(string name)
    {
        Internal_StopByName(name);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void Internal_StopByName(string name);

    public void Rewind(string name)
    {
        Internal_RewindByName(name);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void Internal_RewindByName(string name);

    public void Rewind()
    {
        INTERNAL_CALL_Rewind(this);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_Rewind(Animation self);

    // Writes the current pose now.
    public void Sample()
    {
        INTERNAL_CALL_Sample(this);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_Sample(Animation self);

    public extern bool isPlaying
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern bool IsPlaying(string name);

    public AnimationState this[string name]
    {
        get
        {
            return GetState(name);
        }
    }

    public bool Play()
    {
        return Play(PlayMode.StopSameLayer);
    }

    public bool Play(PlayMode mode)
    {
        return PlayDefaultAnimation(mode);
    }

    // True also when no state has the name (the component logs that).
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern bool Play(string animation, PlayMode mode);

    public bool Play(string animation)
    {
        return Play(animation, PlayMode.StopSameLayer);
    }

    public bool Play(LegacyPlayMode mode)
    {
        return PlayDefaultAnimation((PlayMode)mode);
    }

    public bool Play(string animation, LegacyPlayMode mode)
    {
        return Play(animation, (PlayMode)mode);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void CrossFade(string animation, float fadeLength, PlayMode mode);

    public void CrossFade(string animation, float fadeLength)
    {
        CrossFade(animation, fadeLength, PlayMode.StopSameLayer);
    }

    public void CrossFade(string animation)
    {
        CrossFade(animation, kDefaultFadeLength, PlayMode.StopSameLayer);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void Blend(string animation, float targetWeight, float fadeLength);

    public void Blend(string animation, float targetWeight)
    {
        Blend(animation, targetWeight, kDefaultFadeLength);
    }

    public void Blend(string animation)
    {
        Blend(animation, kDefaultTargetWeight, kDefaultFadeLength);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern AnimationState CrossFadeQueued(string animation, float fadeLength, QueueMode queue,
                                                 PlayMode mode);

    public AnimationState CrossFadeQueued(string animation, float fadeLength, QueueMode queue)
    {
        return CrossFadeQueued(animation, fadeLength, queue, PlayMode.StopSameLayer);
    }

    public AnimationState CrossFadeQueued(string animation, float fadeLength)
    {
        return CrossFadeQueued(animation, fadeLength, QueueMode.CompleteOthers, PlayMode.StopSameLayer);
    }

    public AnimationState CrossFadeQueued(string animation)
    {
        return CrossFadeQueued(animation, kDefaultFadeLength, QueueMode.CompleteOthers,
                               PlayMode.StopSameLayer);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern AnimationState PlayQueued(string animation, QueueMode queue, PlayMode mode);

    public AnimationState PlayQueued(string animation, QueueMode queue)
    {
        return PlayQueued(animation, queue, PlayMode.StopSameLayer);
    }

    public AnimationState PlayQueued(string animation)
    {
        return PlayQueued(animation, QueueMode.CompleteOthers, PlayMode.StopSameLayer);
    }

    // Adds a state named newName for the clip's frames firstFrame to lastFrame.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void AddClip(AnimationClip clip, string newName, int firstFrame, int lastFrame,
                               bool addLoopFrame);

    public void AddClip(AnimationClip clip, string newName, int firstFrame, int lastFrame)
    {
        AddClip(clip, newName, firstFrame, lastFrame, false);
    }

    public void AddClip(AnimationClip clip, string newName)
    {
        AddClip(clip, newName, int.MinValue, int.MaxValue, false);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void RemoveClip(AnimationClip clip);

    public void RemoveClip(string clipName)
    {
        RemoveClip2(clipName);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void RemoveClip2(string clipName);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern int GetClipCount();

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern bool PlayDefaultAnimation(PlayMode mode);

    public void SyncLayer(int layer)
    {
        INTERNAL_CALL_SyncLayer(this, layer);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_SyncLayer(Animation self, int layer);

    public IEnumerator GetEnumerator()
    {
        return new Animation.Enumerator(this);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    internal extern AnimationState GetState(string name);

    [MethodImpl(MethodImplOptions.InternalCall)]
    internal extern AnimationState GetStateAtIndex(int index);

    [MethodImpl(MethodImplOptions.InternalCall)]
    internal extern int GetStateCount();

    // The clip of the state of that name, or null.
    public AnimationClip GetClip(string name)
    {
        AnimationState state = GetState(name);
        return state ? state.clip : null;
    }

    public extern bool animatePhysics
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern bool animateOnlyIfVisible
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern AnimationCullingType cullingType
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // Always zero bounds: the component keeps none.
    public Bounds localBounds
    {
        get {
            Bounds bounds = new Bounds();
            INTERNAL_get_localBounds(ref bounds);
            return bounds;
        }
        set {
            INTERNAL_set_localBounds(ref value);
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_get_localBounds(ref Bounds value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_localBounds(ref Bounds value);

    // Walks the states; the count is read afresh on every step.
    sealed class Enumerator : IEnumerator
    {
        Animation m_Outer;
        int m_CurrentIndex = -1;

        internal Enumerator(Animation outer)
        {
            m_Outer = outer;
        }

        public object Current
        {
            get {
                return m_Outer.GetStateAtIndex(m_CurrentIndex);
            }
        }

        public bool MoveNext()
        {
            int childCount = m_Outer.GetStateCount();
            m_CurrentIndex++;
            return m_CurrentIndex < childCount;
        }

        public void Reset()
        {
            m_CurrentIndex = -1;
        }
    }
}
}
