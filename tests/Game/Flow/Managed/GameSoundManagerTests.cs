using AI;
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
        for (int i = 0; i < sound.musicClips.Length; i++)
            sound.musicClips[i] = Clip("Music" + i);
        for (int i = 0; i < sound.soundClips.Length; i++)
            sound.soundClips[i] = Clip("Sound" + i);
    }

    // A clip of its own per entry, so a test sees which one a source holds.
    AudioClip Clip(string name)
    {
        return rig.Keep(AudioClip.Create(name, 8000, 1, 8000, false, false));
    }

    AudioSource[] Sources()
    {
        return new[] { sound.effectSourceA, sound.effectSourceB, sound.loopSource, sound.jingleSource };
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

    [TestCase(-1)]
    [TestCase(GameSoundManager.SoundCount)]
    public void AnIdOutsideTheTableIsIgnored(int id)
    {
        sound.PlaySound(id);
        sound.PlaySoundFor(id, 1f);
        foreach (AudioSource source in Sources())
            Assert.IsFalse(source.isPlaying || source.clip != null, source.ToString());
    }

    // An aftermath asked for during the alert takes over: the alert's own request for the battle
    // is ignored, and the main music comes back 22 real seconds after the aftermath began.
    [Test]
    public void AnAftermathDuringTheAlertOutlivesTheAlertsOwnRequest()
    {
        sound.musicState = (int)MusicState.Main;
        sound.SetMusicState((int)MusicState.Alert);
        Assert.AreSame(sound.soundClips[(int)SoundId.AlertJingle], sound.jingleSource.clip);
        rig.RunReal(3.0);
        sound.SetMusicState((int)MusicState.Aftermath);
        Assert.AreSame(sound.soundClips[(int)SoundId.AftermathJingle], sound.jingleSource.clip);
        rig.RunReal(5.0);
        Assert.AreEqual((int)MusicState.Aftermath, sound.musicState, "the alert's end asked for the battle");
        double rest = rig.RunUntil(() => sound.musicState == (int)MusicState.Main, 20.0);
        Assert.AreEqual(22.0 - 5.0, rest, 1.5 * FlowRig.FrameSeconds);
        Assert.AreSame(sound.musicClips[2], sound.musicSource.clip);
    }

    // The battle looks at the rockets in flight on every tenth pass: with none it ends on the tenth,
    // with one it lasts its 85 real seconds.
    [TestCase(false, 9 * FlowRig.FrameSeconds)]
    [TestCase(true, 85.0)]
    public void TheBattleEndsWhenNoRocketFliesOrAfterItsTime(bool rocketInFlight, double seconds)
    {
        RocketMap.Instance.Reset();
        if (rocketInFlight)
            RocketMap.Instance.AddRocketEntry(new FlyingStub(), null, null, Vector3.Zero);
        try
        {
            sound.musicState = (int)MusicState.Alert;
            sound.SetMusicState((int)MusicState.Battle);
            Assert.AreSame(sound.musicClips[3], sound.musicSource.clip);
            double took = rig.RunUntil(() => sound.musicState == (int)MusicState.Aftermath, 90.0);
            Assert.AreEqual(seconds, took, 1.5 * FlowRig.FrameSeconds);
        }
        finally
        {
            RocketMap.Instance.Reset();
        }
    }

    // Ducked during a fade-in, the fade's frames scale the music by 0.1; its last step sets the
    // volume without the duck.
    [Test]
    public void DuckingDuringAFadeScalesItsRestAndItsEndIsUndamped()
    {
        FlowRig.Send(sound, "Start");
        rig.RunReal(1.0);
        sound.DuckMusic();
        Assert.AreEqual(GameSoundManager.DuckFactor, sound.musicSource.volume, 1e-5f);
        Assert.AreSame(sound.soundClips[(int)SoundId.AlarmLoop], sound.loopSource.clip);
        rig.RunReal(0.5);
        Assert.AreEqual(GameSoundManager.DuckFactor * 0.75f, sound.musicSource.volume, 0.01f);
        rig.RunReal(0.6);
        Assert.AreEqual(1f, sound.musicSource.volume, 1e-5f);
    }

    // The alarm fades out on its own source when the music comes back up; another clip there
    // is left alone.
    [TestCase(false, 0f)]
    [TestCase(true, 1f)]
    public void UnduckingFadesOutTheAlarmOnly(bool otherClip, float loopVolume)
    {
        sound.DuckMusic();
        if (otherClip)
            sound.PlaySound((int)SoundId.FinaleJingle);
        sound.UnduckMusic();
        Assert.AreEqual(1f, sound.musicSource.volume, 1e-5f);
        rig.RunReal(1.1);
        Assert.AreEqual(loopVolume, sound.loopSource.volume, 1e-5f);
    }

    // The ending: its music with its sound; the start music's return fades that sound out.
    [Test]
    public void TheStartMusicsReturnFadesTheEndingsSoundOut()
    {
        sound.musicState = (int)MusicState.Finale;
        sound.SetMusicState((int)MusicState.Ending);
        Assert.AreSame(sound.musicClips[1], sound.musicSource.clip);
        Assert.AreSame(sound.soundClips[(int)SoundId.EndingLoop], sound.effectSourceA.clip);
        Assert.AreEqual(0.5f, sound.effectSourceA.volume, 1e-5f);
        rig.RunReal(2.1);

        sound.SetMusicState((int)MusicState.Start);
        rig.RunReal(2.1);
        Assert.AreEqual(0f, sound.effectSourceA.volume, 1e-5f);
        Assert.AreSame(sound.musicClips[0], sound.musicSource.clip);
    }
}
}
