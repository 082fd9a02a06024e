using System;
using VornaEngine;

// A plain sprite driven by an animator on its game object: it offers the animator's operations
// under its own name and passes on the animator's events with itself as the sender. The
// animator is found or made on first use, and at the latest when the sprite starts.
public class plkAnimatedSprite : plkSprite
{
    public plkSpriteAnimator animator;
    // Handed to an animator this sprite makes; an animator found on the object keeps its own.
    public plkAnimationClipLibrary library;
    public int clipId;
    public bool autoPlay;
    public bool createCollider;
    // Called with the finished clip's index in the library (-1 when it is not there).
    [NonSerialized]
    public Action<plkAnimatedSprite, int> ClipFinished;
    [NonSerialized]
    public Action<plkAnimatedSprite, plkSpriteAnimationClip, plkSpriteAnimationFrame, int> FrameEventRaised;

    public override bool NeedBoxCollider()
    {
        return createCollider;
    }

    void Start()
    {
        EnsureAnimator();
    }

    void OnEnable()
    {
        if (animator != null)
            AttachAnimationEvents();
    }

    void OnDisable()
    {
        if (animator != null)
            DetachAnimationEvents();
    }

    public plkSpriteAnimator EnsureAnimator()
    {
        if (animator != null)
            return animator;
        animator = GetComponent<plkSpriteAnimator>();
        if (animator == null)
        {
            animator = gameObject.AddComponent<plkSpriteAnimator>();
            if (animator == null)
                return null;
            animator.library = library;
            animator.startClipIndex = clipId;
            animator.autoPlay = autoPlay;
        }
        AttachAnimationEvents();
        return animator;
    }

    // Subscribes this sprite's two relays once, however often it is called; the animator's other
    // subscribers keep theirs.
    public void AttachAnimationEvents()
    {
        if (animator == null)
            return;
        DetachAnimationEvents();
        animator.ClipFinished += OnAnimatorClipFinished;
        animator.FrameEventRaised += OnAnimatorFrameEvent;
    }

    // Takes out only this sprite's relays.
    public void DetachAnimationEvents()
    {
        if (animator == null)
            return;
        animator.ClipFinished -= OnAnimatorClipFinished;
        animator.FrameEventRaised -= OnAnimatorFrameEvent;
    }

    void OnAnimatorClipFinished(plkSpriteAnimator source, plkSpriteAnimationClip clip)
    {
        Action<plkAnimatedSprite, int> handlers = ClipFinished;
        if (handlers == null)
            return;
        plkAnimationClipLibrary clips = source.library;
        handlers(this, clips == null ? -1 : clips.IndexOfClip(clip));
    }

    void OnAnimatorFrameEvent(plkSpriteAnimator source, plkSpriteAnimationClip clip, int frame)
    {
        Action<plkAnimatedSprite, plkSpriteAnimationClip, plkSpriteAnimationFrame, int> handlers =
            FrameEventRaised;
        if (handlers != null)
            handlers(this, clip, clip.frames[frame], frame);
    }

    public plkAnimationClipLibrary Library
    {
        get {
            return EnsureAnimator() != null ? animator.library : null;
        }
        set {
            if (EnsureAnimator() != null)
                animator.library = value;
        }
    }

    public int StartClipIndex
    {
        get {
            return EnsureAnimator() != null ? animator.startClipIndex : 0;
        }
        set {
            if (EnsureAnimator() != null)
                animator.startClipIndex = value;
        }
    }

    public static bool AllPaused
    {
        get {
            return plkSpriteAnimator.AllPaused;
        }
        set {
            plkSpriteAnimator.AllPaused = value;
        }
    }

    public bool Paused
    {
        get {
            return EnsureAnimator() != null && animator.Paused;
        }
        set {
            if (EnsureAnimator() != null)
                animator.Paused = value;
        }
    }

    public void Pause()
    {
        Paused = true;
    }

    public void Resume()
    {
        Paused = false;
    }

    // The start clip, when the animator has one.
    plkSpriteAnimationClip DefaultClip
    {
        get {
            return EnsureAnimator() != null ? animator.StartClip : null;
        }
    }

    public void Play()
    {
        plkSpriteAnimationClip clip = DefaultClip;
        if (clip != null)
            animator.Play(clip);
    }

    public void Play(float clipStartTime)
    {
        plkSpriteAnimationClip clip = DefaultClip;
        if (clip != null)
            animator.PlayAt(clip, clipStartTime);
    }

    public void PlayAtFrame(int frame)
    {
        plkSpriteAnimationClip clip = DefaultClip;
        if (clip != null)
            animator.PlayAtFrame(clip, frame);
    }

    public void Play(string clipName)
    {
        if (EnsureAnimator() != null)
            animator.Play(clipName);
    }

    public void PlayAtFrame(string clipName, int frame)
    {
        if (EnsureAnimator() != null)
            animator.PlayAtFrame(clipName, frame);
    }

    public void Play(string clipName, float clipStartTime)
    {
        if (EnsureAnimator() != null)
            animator.PlayAt(clipName, clipStartTime);
    }

    public void Play(plkSpriteAnimationClip clip, float clipStartTime)
    {
        if (EnsureAnimator() != null)
            animator.PlayAt(clip, clipStartTime);
    }

    public void Play(plkSpriteAnimationClip clip, float clipStartTime, float overrideFps)
    {
        if (EnsureAnimator() != null)
            animator.Play(clip, clipStartTime, overrideFps);
    }

    public plkSpriteAnimationClip ActiveClip
    {
        get {
            return EnsureAnimator() != null ? animator.ActiveClip : null;
        }
    }

    public float PositionSeconds
    {
        get {
            return EnsureAnimator() != null ? animator.PositionSeconds : 0f;
        }
    }

    public float PlayFps
    {
        get {
            return EnsureAnimator() != null ? animator.PlayFps : -1f;
        }
        set {
            if (EnsureAnimator() != null)
                animator.PlayFps = value;
        }
    }

    public void Stop()
    {
        if (EnsureAnimator() != null)
            animator.Stop();
    }

    public void StopAtFirstFrame()
    {
        if (EnsureAnimator() != null)
            animator.StopAtFirstFrame();
    }

    public bool isPlaying
    {
        get {
            return Playing;
        }
    }

    public bool Playing
    {
        get {
            return EnsureAnimator() != null && animator.Playing;
        }
    }

    // Whether anything plays; the name is not compared.
    public bool IsPlaying(string clipName)
    {
        return Playing;
    }

    public bool IsPlaying(plkSpriteAnimationClip clip)
    {
        return EnsureAnimator() != null && animator.IsPlaying(clip);
    }

    public int IndexOfName(string clipName)
    {
        return EnsureAnimator() != null ? animator.IndexOfName(clipName) : -1;
    }

    public plkSpriteAnimationClip ClipNamed(string clipName)
    {
        return EnsureAnimator() != null ? animator.ClipNamed(clipName) : null;
    }

    public static float DefaultFps
    {
        get {
            return 0f;
        }
    }

    public void ShowFrame(int frame)
    {
        if (EnsureAnimator() != null)
            animator.ShowFrame(frame);
    }

    public void ShowFrame(int frame, bool triggerEvent)
    {
        if (EnsureAnimator() != null)
            animator.ShowFrame(frame, triggerEvent);
    }

    public void UpdateAnimation(float deltaTime)
    {
        if (EnsureAnimator() != null)
            animator.UpdateAnimation(deltaTime);
    }

    // A sprite on the object showing the clip's first frame; its animator, made on first use,
    // gets the library.
    public static plkAnimatedSprite AddComponent(GameObject gameObject, plkAnimationClipLibrary clipLibrary,
                                                 int id)
    {
        plkSpriteAnimationClip clip = clipLibrary != null ? clipLibrary.ClipAt(id) : null;
        if (clip == null || clip.frames[0] == null)
        {
            Debug.LogError("No clip " + id + " with a first frame to show in the library");
            return null;
        }
        plkAnimatedSprite sprite = gameObject.AddComponent<plkAnimatedSprite>();
        if (sprite == null)
            return null;
        sprite.SetSprite(clip.frames[0].collection, clip.frames[0].spriteId);
        sprite.library = clipLibrary;
        return sprite;
    }
}
