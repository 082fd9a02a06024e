using System.Collections.Generic;
using NUnit.Framework;
using VornaEngine;

namespace Toolkit2DTests
{
// Clips played on a sprite whose frame i shows sprite i, advanced by hand.
[TestFixture]
public class AnimatorTests : SpriteFixture
{
    plkSpriteCollectionData m_Sprites;
    plkAnimationClipLibrary m_Library;
    plkSprite m_Sprite;
    plkSpriteAnimator m_Animator;
    List<string> m_Events;

    [SetUp]
    public void MakeAnimator()
    {
        m_Sprites = Quads(6);
        m_Sprite = AddSprite<plkSprite>(m_Sprites, 5);
        m_Animator = m_Sprite.gameObject.AddComponent<plkSpriteAnimator>();
        m_Library = Make("Library").AddComponent<plkAnimationClipLibrary>();
        m_Animator.library = m_Library;
        m_Events = new List<string>();
        m_Animator.FrameEventRaised += (animator, clip, frame) => m_Events.Add(clip.name + " " + frame);
        m_Animator.ClipFinished += (animator, clip) =>
            m_Events.Add("finished " + (clip == null ? "none" : clip.name));
    }

    [TearDown]
    public void ResumeAll()
    {
        plkSpriteAnimator.AllPaused = false;
    }

    plkSpriteAnimationClip Clip(string name, plkClipPlayMode mode, int frames, float fps, bool events)
    {
        plkSpriteAnimationClip clip = new plkSpriteAnimationClip();
        clip.name = name;
        clip.playMode = mode;
        clip.fps = fps;
        clip.frames = new plkSpriteAnimationFrame[frames];
        for (int i = 0; i < frames; i++)
        {
            clip.frames[i] = new plkSpriteAnimationFrame();
            clip.frames[i].collection = m_Sprites;
            clip.frames[i].spriteId = i;
            clip.frames[i].raisesEvent = events;
        }
        List<plkSpriteAnimationClip> clips = new List<plkSpriteAnimationClip>(m_Library.clips);
        clips.Add(clip);
        m_Library.clips = clips.ToArray();
        return clip;
    }

    // The sprite shown after each step of a frame's time.
    string Shown(int steps, float fps)
    {
        List<string> shown = new List<string>();
        for (int i = 0; i < steps; i++)
        {
            shown.Add(m_Sprite.spriteId.ToString());
            m_Animator.UpdateAnimation(1f / fps);
        }
        return string.Join(",", shown.ToArray());
    }

    [Test]
    public void ALoopRaisesTheEventsOfTheFramesItPasses()
    {
        plkSpriteAnimationClip loop = Clip("loop", plkClipPlayMode.Loop, 4, 10f, true);
        m_Animator.Play(loop);
        Assert.AreEqual(new[] { "loop 0" }, m_Events.ToArray(), "the first frame's own event");
        m_Events.Clear();
        m_Animator.UpdateAnimation(0.35f);
        Assert.AreEqual(3, m_Sprite.spriteId);
        Assert.AreEqual(new[] { "loop 1", "loop 2", "loop 3" }, m_Events.ToArray());
        m_Events.Clear();
        m_Animator.UpdateAnimation(0.1f);
        Assert.AreEqual(0, m_Sprite.spriteId);
        Assert.AreEqual(new[] { "loop 0" }, m_Events.ToArray());

        m_Events.Clear();
        m_Animator.Play(Clip("quiet", plkClipPlayMode.Loop, 4, 10f, false));
        m_Animator.UpdateAnimation(0.35f);
        CollectionAssert.IsEmpty(m_Events);
    }

    [Test]
    public void AOnceClipHoldsItsLastFrameAndFinishesOnce()
    {
        m_Animator.Play(Clip("once", plkClipPlayMode.Once, 3, 10f, false));
        m_Animator.UpdateAnimation(0.31f);
        Assert.AreEqual(2, m_Sprite.spriteId);
        Assert.IsFalse(m_Animator.Playing);
        m_Animator.UpdateAnimation(0.1f);
        Assert.AreEqual(new[] { "finished once" }, m_Events.ToArray());
        Assert.AreEqual(-1, m_Animator.shownFrame);
    }

    [Test]
    public void PingPongRunsBackWithEventsOnTheWayDown()
    {
        m_Animator.Play(Clip("pong", plkClipPlayMode.PingPong, 4, 10f, true));
        Assert.AreEqual("0,1,2,3,2,1,0,1,2", Shown(9, 10f));
        // From frame 3 two frames back in one step: the events of 2 and 1, downward.
        m_Animator.Play(Clip("down", plkClipPlayMode.PingPong, 4, 10f, true), 0.3f, -1f);
        m_Events.Clear();
        m_Animator.UpdateAnimation(0.2f);
        Assert.AreEqual(1, m_Sprite.spriteId);
        Assert.AreEqual(new[] { "down 2", "down 1" }, m_Events.ToArray());
    }

    [Test]
    public void ALoopTailLoopsFromItsLoopStart()
    {
        plkSpriteAnimationClip tail = Clip("tail", plkClipPlayMode.LoopTail, 5, 10f, false);
        tail.loopFrom = 2;
        m_Animator.Play(tail);
        Assert.AreEqual("0,1,2,3,4,2,3,4,2", Shown(9, 10f));
    }

    [Test]
    public void PlayingAtAFrameStartsAHairPastIt()
    {
        plkSpriteAnimationClip loop = Clip("loop", plkClipPlayMode.Loop, 4, 10f, false);
        m_Animator.PlayAtFrame(loop, 2);
        Assert.AreEqual(2.001f, m_Animator.framePosition, 1e-5f);
        Assert.AreEqual(2, m_Sprite.spriteId);
    }

    [Test]
    public void PlayingTheSameClipFromZeroKeepsItsPlace()
    {
        plkSpriteAnimationClip loop = Clip("loop", plkClipPlayMode.Loop, 4, 10f, false);
        m_Animator.Play(loop);
        m_Animator.UpdateAnimation(0.25f);
        m_Animator.Play(loop);
        Assert.AreEqual(2.5f, m_Animator.framePosition, 1e-5f);
        m_Animator.PlayAt(loop, 0.5f);
        Assert.AreEqual(5f, m_Animator.framePosition, 1e-5f);
        Assert.AreEqual(1, m_Sprite.spriteId);
        m_Animator.Play(loop, 0f, 20f);
        Assert.AreEqual(20f, m_Animator.PlayFps, "an fps override on the playing clip");
    }

    // Positions truncate toward zero; past the integers they hold at the largest, and below them
    // (or not a number) they count as 0. Six frames: the largest integer wraps to 1.
    [TestCase(2.9f, 2)]
    [TestCase(-0.5f, 0)]
    [TestCase(-1.5f, 5)]
    [TestCase(1e10f, 1)]
    [TestCase(float.PositiveInfinity, 1)]
    [TestCase(-2147483520f, 0)]
    [TestCase(-2147483648f, 0)]
    [TestCase(-1e10f, 0)]
    [TestCase(float.NegativeInfinity, 0)]
    [TestCase(float.NaN, 0)]
    public void FramePositionsOutsideTheClipTruncateAndHold(float position, int frame)
    {
        m_Animator.Play(Clip("loop", plkClipPlayMode.Loop, 6, 10f, false));
        m_Animator.framePosition = position;
        Assert.AreEqual(frame, m_Animator.FrameIndex);
        m_Animator.UpdateAnimation(0f);
        Assert.AreEqual(frame, m_Sprite.spriteId, "the frame shown");
    }

    [Test]
    public void RandomClipsStartAnywhereAndOnlyTheStillOneStops()
    {
        m_Animator.Play(Clip("still", plkClipPlayMode.RandomStill, 4, 10f, false));
        Assert.IsFalse(m_Animator.Playing);
        Assert.AreEqual(-1, m_Animator.shownFrame);
        Assert.Less(m_Sprite.spriteId, 4);
        m_Animator.Play(Clip("start", plkClipPlayMode.RandomStartLoop, 4, 10f, false));
        Assert.IsTrue(m_Animator.Playing);
        int first = m_Sprite.spriteId;
        m_Animator.UpdateAnimation(0.1f);
        Assert.AreEqual((first + 1) % 4, m_Sprite.spriteId);
    }

    [Test]
    public void ASharedPauseHoldsEveryAnimator()
    {
        m_Animator.Play(Clip("loop", plkClipPlayMode.Loop, 4, 10f, false));
        plkSpriteAnimator.AllPaused = true;
        m_Animator.UpdateAnimation(0.2f);
        Assert.AreEqual(0, m_Sprite.spriteId);
        Assert.IsTrue(m_Animator.Playing, "its own state untouched");
        plkSpriteAnimator.AllPaused = false;
        m_Animator.UpdateAnimation(0.2f);
        Assert.AreEqual(2, m_Sprite.spriteId);
        m_Animator.Pause();
        m_Animator.UpdateAnimation(0.1f);
        Assert.AreEqual(2, m_Sprite.spriteId);
        m_Animator.Resume();
        m_Animator.UpdateAnimation(0.1f);
        Assert.AreEqual(3, m_Sprite.spriteId);
    }

    [Test]
    public void ShowingAFrameWrapsAndRaisesOnlyItsOwnEvent()
    {
        m_Animator.Play(Clip("loop", plkClipPlayMode.Loop, 4, 10f, true));
        m_Animator.Stop();
        m_Events.Clear();
        m_Animator.ShowFrame(5);
        Assert.AreEqual(1, m_Sprite.spriteId);
        Assert.AreEqual(new[] { "loop 1" }, m_Events.ToArray());
        Assert.IsFalse(m_Animator.Playing);
    }

    [Test]
    public void PlayingNoClipReportsAndFinishesThePreviousOne()
    {
        m_Animator.Play(Clip("loop", plkClipPlayMode.Loop, 4, 10f, false));
        m_Animator.Play("missing");
        Assert.IsFalse(m_Animator.Playing);
        Assert.AreEqual(new[] { "finished loop" }, m_Events.ToArray());
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, "'missing'"), log.All);
    }

    [TestCase(0, 10f, 0, "has no frames")]
    [TestCase(3, 0f, 0, "has no positive frame rate")]
    [TestCase(3, 10f, 3, "loops from a frame it does not have")]
    public void ClipsThatBreakTheRulesAreReportedAndNotPlayed(int frames, float fps, int loopFrom,
                                                              string fault)
    {
        plkSpriteAnimationClip broken =
            Clip("broken", loopFrom > 0 ? plkClipPlayMode.LoopTail : plkClipPlayMode.Loop, frames, fps, true);
        broken.loopFrom = loopFrom;
        m_Animator.Play(broken);
        m_Animator.UpdateAnimation(1f);
        m_Animator.ShowFrame(2);
        Assert.IsFalse(m_Animator.Playing);
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, fault), log.All);
    }

    [Test]
    public void AFirstFrameOnlyCopyKeepsOneFrame()
    {
        plkSpriteAnimationClip source = Clip("first", plkClipPlayMode.FirstFrameOnly, 3, 10f, false);
        plkSpriteAnimationClip copy = new plkSpriteAnimationClip(source);
        Assert.AreEqual(1, copy.frames.Length);
        Assert.AreNotSame(source.frames[0], copy.frames[0]);
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, "'first'"), log.All);
        m_Animator.Play(source);
        Assert.IsFalse(m_Animator.Playing);
        Assert.AreEqual(0, m_Sprite.spriteId);
    }

    [Test]
    public void AnAnimatedSpritePassesTheEventsOnAsItself()
    {
        plkSpriteAnimationClip once = Clip("once", plkClipPlayMode.Once, 2, 10f, true);
        plkAnimatedSprite sprite = plkAnimatedSprite.AddComponent(Make("animated"), m_Library, 0);
        Assert.AreEqual(0, sprite.spriteId);
        List<string> heard = new List<string>();
        sprite.FrameEventRaised += (s, clip, frame, index) =>
            heard.Add((s == sprite) + " " + index + " " + frame.spriteId);
        sprite.ClipFinished += (s, index) => heard.Add("finished " + index);
        sprite.Play("once");
        sprite.UpdateAnimation(0.5f);
        Assert.AreEqual(new[] { "True 0 0", "True 1 1", "finished 0" }, heard.ToArray());
        Assert.AreEqual(1, sprite.spriteId);

        heard.Clear();
        plkSpriteAnimationClip stranger = new plkSpriteAnimationClip(once);
        stranger.playMode = plkClipPlayMode.Once;
        sprite.Play(stranger, 0f);
        sprite.UpdateAnimation(0.5f);
        Assert.AreEqual("finished -1", heard[heard.Count - 1], "a clip that is not in the library");
        Assert.AreEqual(0f, plkAnimatedSprite.DefaultFps);
    }

    // The sprite's relays are added once, however often they are attached, and taking them out
    // leaves the animator's other subscribers in place.
    [Test]
    public void AnAnimatedSpriteTouchesOnlyItsOwnRelays()
    {
        Clip("once", plkClipPlayMode.Once, 2, 10f, false);
        plkAnimatedSprite sprite = plkAnimatedSprite.AddComponent(Make("animated"), m_Library, 0);
        plkSpriteAnimator animator = sprite.EnsureAnimator();
        List<string> heard = new List<string>();
        animator.ClipFinished += (a, clip) => heard.Add("animator");
        sprite.ClipFinished += (s, index) => heard.Add("sprite");
        sprite.AttachAnimationEvents();
        sprite.AttachAnimationEvents();
        sprite.Play("once");
        sprite.UpdateAnimation(0.5f);
        Assert.AreEqual(new[] { "animator", "sprite" }, heard.ToArray());

        heard.Clear();
        sprite.DetachAnimationEvents();
        sprite.Play("once");
        sprite.UpdateAnimation(0.5f);
        Assert.AreEqual(new[] { "animator" }, heard.ToArray());
    }
}
}
