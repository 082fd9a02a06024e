using NUnit.Framework;
using VornaEngine;

namespace Game.FlowTests
{
// The sound manager's waits and fades on real time: their length at any game speed and across a
// change of speed, where the frame's game time still ran at the old speed.
[TestFixture]
public class GameSoundManagerTests
{
    FlowRig rig;
    GameSoundManager sound;

    [SetUp]
    public void Start()
    {
        rig = new FlowRig();
        GameObject holder = rig.Make("Sound");
        sound = holder.AddComponent<GameSoundManager>();
        sound.effectSourceA = holder.AddComponent<AudioSource>();
        sound.effectSourceB = holder.AddComponent<AudioSource>();
        sound.loopSource = holder.AddComponent<AudioSource>();
        sound.jingleSource = holder.AddComponent<AudioSource>();
        sound.musicSource = holder.AddComponent<AudioSource>();
        sound.musicClips = new AudioClip[GameSoundManager.MusicClipCount];
        sound.soundClips = new AudioClip[GameSoundManager.SoundCount];
    }

    [TearDown]
    public void Stop()
    {
        rig.Dispose();
    }

    // The war's intro (6 s) with the game paused from triple and from normal speed on the way,
    // and at half speed throughout.
    [TestCase(3f, 0.01f)]
    [TestCase(1f, 0.01f)]
    [TestCase(0.5f, 0.5f)]
    public void TheIntroWaitsSixRealSecondsWhateverTheSpeedDoes(float before, float after)
    {
        Time.timeScale = before;
        sound.SetMusicState((int)MusicState.Intro);
        rig.RunReal(2.0);
        rig.SpeedChangeFrame(before, after);
        Assert.AreEqual((int)MusicState.Intro, sound.musicState);
        double rest = rig.RunUntil(() => sound.musicState == (int)MusicState.Main, 10.0);
        Assert.AreEqual(6.0 - 2.0 - FlowRig.FrameSeconds, rest, 1.5 * FlowRig.FrameSeconds);
    }

    // The music's fade-in at the start takes its 2 real seconds in the pause too, and one that
    // began at triple speed is halfway after 1 real second although the game slowed on the way.
    [TestCase(0.01f, 0.01f)]
    [TestCase(3f, 0.01f)]
    public void AFadeTakesItsRealLength(float before, float after)
    {
        Time.timeScale = before;
        FlowRig.Send(sound, "Start");
        rig.RunReal(0.5);
        rig.SpeedChangeFrame(before, after);
        rig.RunReal(0.5 - FlowRig.FrameSeconds);
        Assert.AreEqual(0.5f, sound.musicSource.volume, 0.03f);
        rig.RunReal(1.1);
        Assert.AreEqual(1f, sound.musicSource.volume, 1e-5f);
    }
}
}
