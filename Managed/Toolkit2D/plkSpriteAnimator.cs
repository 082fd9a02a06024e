using System;
using VornaEngine;

// Plays one clip at a time on the sprite of its game object: once per frame it moves its
// position in the clip (in frames) and shows the frame the play mode picks, raising the events
// of the frames it passes and a completion event when a clip ends.
//
// Clips that break the rules (no frames, a loop start past the end, a rate that is not
// positive) play nothing and are reported once per play; nothing here throws or spins.
public class plkSpriteAnimator : MonoBehaviour
{
    [Flags]
    public enum State
    {
        Stopped = 0,
        Playing = 1,
        Paused = 2,
    }

    public plkAnimationClipLibrary library;
    public int startClipIndex;
    public bool autoPlay;
    // Raised when a Once clip ends, and when Play is given no clip.
    public event Action<plkSpriteAnimator, plkSpriteAnimationClip> ClipFinished;
    // Raised for each frame passed whose raisesEvent is set, with its index.
    public event Action<plkSpriteAnimator, plkSpriteAnimationClip, int> FrameEventRaised;
    [NonSerialized]
    public plkSpriteAnimationClip activeClip;
    // Position in the clip in frames.
    [NonSerialized]
    public float framePosition;
    [NonSerialized]
    public float playFps = -1f;
    // -1 before the first frame and after completion.
    [NonSerialized]
    public int shownFrame = -1;
    [NonSerialized]
    public State state;

    // Paused here pauses every animator.
    static State s_SharedState;

    [NonSerialized]
    plkBaseSprite m_Sprite;

    public static bool AllPaused
    {
        get {
            return (s_SharedState & State.Paused) != 0;
        }
        set {
            s_SharedState = value ? s_SharedState | State.Paused : s_SharedState & ~State.Paused;
        }
    }

    public bool Paused
    {
        get {
            return (state & State.Paused) != 0;
        }
        set {
            state = value ? state | State.Paused : state & ~State.Paused;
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

    public plkAnimationClipLibrary Library
    {
        get {
            return library;
        }
        set {
            library = value;
        }
    }

    public int StartClipIndex
    {
        get {
            return startClipIndex;
        }
        set {
            startClipIndex = value;
        }
    }

    public plkSpriteAnimationClip StartClip
    {
        get {
            return ClipAt(startClipIndex);
        }
    }

    public plkSpriteAnimationClip ClipAt(int id)
    {
        return library == null ? null : library.ClipAt(id);
    }

    public plkSpriteAnimationClip ClipNamed(string clipName)
    {
        return library == null ? null : library.ClipNamed(clipName);
    }

    public int IndexOfName(string clipName)
    {
        return library == null ? -1 : library.IndexOfName(clipName);
    }

    public plkSpriteAnimationClip RequireClip(string clipName)
    {
        if (library == null)
        {
            Debug.LogError("Sprite animator '" + name + "' has no clip library");
            return null;
        }
        plkSpriteAnimationClip clip = library.ClipNamed(clipName);
        if (clip == null)
            Debug.LogError("Sprite animator '" + name + "': no clip named '" + clipName + "'");
        return clip;
    }

    // Fetched once from the game object; the sprite goes only with it.
    public virtual plkBaseSprite Sprite
    {
        get {
            if (ReferenceEquals(m_Sprite, null))
            {
                m_Sprite = GetComponent<plkBaseSprite>();
                if (m_Sprite == null)
                    Debug.LogError("Sprite animator '" + name + "' has no sprite on its game object");
            }
            return m_Sprite;
        }
    }

    void Awake()
    {
        if (Sprite == null)
            enabled = false;
    }

    void Start()
    {
        if (autoPlay)
            Play(StartClip);
    }

    void Update()
    {
        UpdatePerFrame();
    }

    // The UI's animator runs on UI time instead.
    protected virtual void UpdatePerFrame()
    {
        UpdateAnimation(Time.deltaTime);
    }

    // Shows a frame's sprite; a frame without one shows nothing new.
    protected virtual void SetSprite(plkSpriteCollectionData frameCollection, int frameSpriteId)
    {
        if (frameCollection == null || frameSpriteId < 0)
            return;
        plkBaseSprite target = Sprite;
        if (target != null)
            target.SetSprite(frameCollection, frameSpriteId);
    }

    public void Play()
    {
        if (activeClip == null)
            activeClip = StartClip;
        Play(activeClip);
    }

    public void Play(string clipName)
    {
        Play(RequireClip(clipName));
    }

    public void Play(plkSpriteAnimationClip clip)
    {
        Play(clip, 0f, -1f);
    }

    public void PlayAt(float clipStartTime)
    {
        if (activeClip == null)
            activeClip = StartClip;
        Play(activeClip, clipStartTime, -1f);
    }

    public void PlayAt(string clipName, float clipStartTime)
    {
        plkSpriteAnimationClip clip = ClipNamed(clipName);
        if (clip == null)
        {
            Debug.LogError("Sprite animator '" + name + "': no clip named '" + clipName + "'");
            return;
        }
        Play(clip, clipStartTime, -1f);
    }

    public void PlayAt(plkSpriteAnimationClip clip, float clipStartTime)
    {
        Play(clip, clipStartTime, -1f);
    }

    // A hair past the frame's start, so that truncation lands on it.
    public void PlayAtFrame(int frame)
    {
        if (activeClip == null)
            activeClip = StartClip;
        PlayAtFrame(activeClip, frame);
    }

    public void PlayAtFrame(string clipName, int frame)
    {
        PlayAtFrame(RequireClip(clipName), frame);
    }

    public void PlayAtFrame(plkSpriteAnimationClip clip, int frame)
    {
        if (clip == null)
        {
            Play(null, 0f, -1f);
            return;
        }
        PlayAt(clip, (float)((frame + 0.001) / clip.fps));
    }

    public void Play(plkSpriteAnimationClip clip, float clipStartTime, float overrideFps)
    {
        if (clip == null)
        {
            Debug.LogError("Sprite animator '" + name + "': no clip to play");
            FinishClip();
            state &= ~State.Playing;
            return;
        }
        float fps = overrideFps > 0f ? overrideFps : clip.fps;
        if (clipStartTime == 0f && Playing && ReferenceEquals(activeClip, clip))
        {
            playFps = fps;
            return;
        }
        state |= State.Playing;
        activeClip = clip;
        playFps = fps;
        int n = FrameCount(clip);
        if (!IsPlayable(clip, n, fps))
        {
            state &= ~State.Playing;
            return;
        }
        switch (clip.playMode)
        {
        case plkClipPlayMode.FirstFrameOnly:
            JumpToTime(clip, 0f);
            state &= ~State.Playing;
            return;
        case plkClipPlayMode.RandomStill:
        case plkClipPlayMode.RandomStartLoop:
            JumpToTime(clip, VornaEngine.Random.Range(0, n));
            if (clip.playMode == plkClipPlayMode.RandomStill)
            {
                shownFrame = -1;
                state &= ~State.Playing;
            }
            return;
        }
        float time = (float)((double)clipStartTime * fps);
        if (clip.playMode == plkClipPlayMode.Once && time >= n)
        {
            JumpToTime(clip, n - 1);
            state &= ~State.Playing;
            return;
        }
        JumpToTime(clip, time);
    }

    static int FrameCount(plkSpriteAnimationClip clip)
    {
        return clip.frames == null ? 0 : clip.frames.Length;
    }

    bool IsPlayable(plkSpriteAnimationClip clip, int n, float fps)
    {
        string fault = null;
        if (n == 0)
            fault = "has no frames";
        else if (!(fps > 0f) || float.IsInfinity(fps))
            fault = "has no positive frame rate";
        else if (clip.playMode == plkClipPlayMode.LoopTail && (clip.loopFrom < 0 || clip.loopFrom >= n))
            fault = "loops from a frame it does not have";
        if (fault == null)
            return true;
        Debug.LogError("Sprite animation clip '" + clip.name + "' " + fault + "; it is not played");
        return false;
    }

    public void Stop()
    {
        state &= ~State.Playing;
    }

    public void StopAtFirstFrame()
    {
        if (activeClip != null && FrameCount(activeClip) > 0)
            ShowFrameIfChanged(0);
        state &= ~State.Playing;
    }

    public bool Playing
    {
        get {
            return (state & State.Playing) != 0;
        }
    }

    public bool IsPlaying(plkSpriteAnimationClip clip)
    {
        return Playing && activeClip != null && ReferenceEquals(activeClip, clip);
    }

    public bool IsPlaying(string clipName)
    {
        return Playing && activeClip != null &&
               string.Equals(activeClip.name, clipName, StringComparison.Ordinal);
    }

    public plkSpriteAnimationClip ActiveClip
    {
        get {
            return activeClip;
        }
    }

    public float PositionSeconds
    {
        get {
            float fps = playFps > 0f? playFps : (activeClip != null ? activeClip.fps : 0f);
            return (float)(framePosition / (double)fps);
        }
    }

    public float PlayFps
    {
        get {
            return playFps;
        }
        set {
            if (activeClip != null)
                playFps = value > 0f? value : activeClip.fps;
        }
    }

    public static float DefaultFps
    {
        get {
            return 0f;
        }
    }

    public int FrameIndex
    {
        get {
            if (activeClip == null || FrameCount(activeClip) == 0)
                return 0;
            int n = FrameCount(activeClip);
            int t = TruncatedPosition();
            switch (activeClip.playMode)
            {
            case plkClipPlayMode.LoopTail:
                return LoopTailFrame(t, n, Math.Max(0, Math.Min(activeClip.loopFrom, n - 1)));
            case plkClipPlayMode.Once:
                return Math.Max(0, Math.Min(t, n));
            case plkClipPlayMode.PingPong:
            {
                int direction;
                return PingPongFrame(t, n, out direction);
            }
            case plkClipPlayMode.FirstFrameOnly:
                return 0;
            case plkClipPlayMode.RandomStill:
                Debug.LogError("Sprite animation clip '" + activeClip.name +
                               "' shows a still frame; it has no frame index");
                return Wrap(t, n);
            default:
                return Wrap(t, n);
            }
        }
    }

    public void ShowFrame(int frame)
    {
        ShowFrame(frame, true);
    }

    // Jumps to a frame without touching play state or position; only that frame's own event can
    // fire.
    public void ShowFrame(int frame, bool triggerEvent)
    {
        if (activeClip == null)
            activeClip = StartClip;
        if (activeClip == null)
            return;
        int n = FrameCount(activeClip);
        if (n == 0)
            return;
        int f = Wrap(frame, n);
        ShowFrameIfChanged(f);
        if (triggerEvent && frame >= 0)
            RaiseEventsBetween(f - 1, f, 1);
    }

    public void UpdateAnimation(float deltaTime)
    {
        if ((state | s_SharedState) != State.Playing)
            return;
        plkSpriteAnimationClip clip = activeClip;
        int n = clip == null ? 0 : FrameCount(clip);
        if (n == 0)
            return;
        framePosition = (float)(framePosition + (double)deltaTime * playFps);
        int prev = shownFrame;
        int t = TruncatedPosition();
        int f;
        switch (clip.playMode)
        {
        case plkClipPlayMode.Loop:
        case plkClipPlayMode.RandomStartLoop:
            f = Wrap(t, n);
            ShowFrameIfChanged(f);
            if (f < prev)
            {
                RaiseEventsBetween(prev, n - 1, 1);
                RaiseEventsBetween(-1, f, 1);
            }
            else
            {
                RaiseEventsBetween(prev, f, 1);
            }
            break;
        case plkClipPlayMode.LoopTail:
        {
            int s = Math.Max(0, Math.Min(clip.loopFrom, n - 1));
            f = LoopTailFrame(t, n, s);
            ShowFrameIfChanged(f);
            if (t < s)
            {
                RaiseEventsBetween(prev, t, 1);
            }
            else if (prev < s)
            {
                RaiseEventsBetween(prev, s - 1, 1);
                RaiseEventsBetween(s - 1, f, 1);
            }
            else if (f < prev)
            {
                RaiseEventsBetween(prev, n - 1, 1);
                RaiseEventsBetween(s - 1, f, 1);
            }
            else
            {
                RaiseEventsBetween(prev, f, 1);
            }
            break;
        }
        case plkClipPlayMode.Once:
            if (t >= n)
            {
                ShowFrameIfChanged(n - 1);
                state &= ~State.Playing;
                RaiseEventsBetween(prev, n - 1, 1);
                FinishClip();
            }
            else
            {
                f = Math.Max(0, t);
                ShowFrameIfChanged(f);
                RaiseEventsBetween(prev, f, 1);
            }
            break;
        case plkClipPlayMode.PingPong:
        {
            int direction;
            f = PingPongFrame(t, n, out direction);
            if (f < prev)
                direction = -1;
            ShowFrameIfChanged(f);
            RaiseEventsBetween(prev, f, direction);
            break;
        }
        }
    }

    // Truncated toward zero, held inside the integers (a position that truncates to the lowest
    // integer or below, or is not a number, counts as 0). The conversion truncates by itself, which
    // spares a call of the maths library on every frame.
    int TruncatedPosition()
    {
        double t = framePosition;
        if (t >= int.MaxValue)
            return int.MaxValue;
        if (t >= int.MinValue + 1.0)
            return (int)t;
        return 0;
    }

    // The remainder, brought into [0, n) when a position ran below zero.
    static int Wrap(int value, int n)
    {
        int r = value % n;
        return r < 0 ? r + n : r;
    }

    static int LoopTailFrame(int t, int n, int s)
    {
        if (t < s)
            return Math.Max(0, t);
        return s + Wrap(t - s, n - s);
    }

    static int PingPongFrame(int t, int n, out int direction)
    {
        direction = 1;
        if (n <= 1)
            return 0;
        int m = Wrap(t, 2 * n - 2);
        if (m >= n)
        {
            direction = -1;
            return 2 * n - 2 - m;
        }
        return m;
    }

    void JumpToTime(plkSpriteAnimationClip clip, float time)
    {
        framePosition = time;
        int n = FrameCount(clip);
        if (n == 0)
            return;
        int f = Wrap(TruncatedPosition(), n);
        plkSpriteAnimationFrame frame = clip.frames[f];
        if (frame != null)
            SetSprite(frame.collection, frame.spriteId);
        Action<plkSpriteAnimator, plkSpriteAnimationClip, int> handlers = FrameEventRaised;
        if (frame != null && frame.raisesEvent && handlers != null)
            handlers(this, clip, f);
        shownFrame = f;
    }

    void ShowFrameIfChanged(int f)
    {
        if (f == shownFrame)
            return;
        plkSpriteAnimationFrame frame = activeClip.frames[f];
        if (frame != null)
            SetSprite(frame.collection, frame.spriteId);
        shownFrame = f;
    }

    // The events of the frames after start up to last, walking in direction. The frames walked
    // are those of the clip current when the walk began; each event names the clip current when
    // it is raised, and reaches the handlers subscribed at that moment.
    void RaiseEventsBetween(int start, int last, int direction)
    {
        if (FrameEventRaised == null || start == last || activeClip == null)
            return;
        int span = last > start ? 1 : -1;
        if (span != (direction >= 0 ? 1 : -1))
            return;
        plkSpriteAnimationFrame[] walked = activeClip.frames;
        if (walked == null)
            return;
        for (int i = start + span;; i += span)
        {
            if (i >= 0 && i < walked.Length && walked[i] != null && walked[i].raisesEvent)
            {
                Action<plkSpriteAnimator, plkSpriteAnimationClip, int> handlers = FrameEventRaised;
                if (handlers != null)
                    handlers(this, activeClip, i);
            }
            if (i == last)
                break;
        }
    }

    void FinishClip()
    {
        shownFrame = -1;
        Action<plkSpriteAnimator, plkSpriteAnimationClip> handlers = ClipFinished;
        if (handlers != null)
            handlers(this, activeClip);
    }

    // An animator on the object, with the library, showing the first frame of that clip.
    public static plkSpriteAnimator AddComponent(GameObject gameObject, plkAnimationClipLibrary clipLibrary,
                                                 int clipId)
    {
        plkSpriteAnimator animator = gameObject.AddComponent<plkSpriteAnimator>();
        if (animator == null)
            return null;
        animator.library = clipLibrary;
        plkSpriteAnimationClip clip = animator.ClipAt(clipId);
        if (clip != null && clip.frames[0] != null)
            animator.SetSprite(clip.frames[0].collection, clip.frames[0].spriteId);
        return animator;
    }
}
