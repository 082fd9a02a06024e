using System;
using AudioFilterScripts;
using NUnit.Framework;

namespace VornaEngine.Tests
{
[TestFixture]
public class AudioTests
{
    [SetUp]
    public void StartAudio()
    {
        AudioTestCalls.StartAudio();
    }

    [TearDown]
    public void StopAudio()
    {
        AudioTestCalls.StopAudio();
    }

    [TestCase(0, 1, 44100, "Length of created clip must be larger than 0")]
    [TestCase(10, 0, 44100, "Number of channels in created clip must be greater than 0")]
    [TestCase(10, 1, 0, "Frequency in created clip must be greater than 0")]
    [TestCase(0, 0, 0, "Length of created clip must be larger than 0")]
    public void CreateChecksItsArgumentsInOrderAndMakesNothing(int length, int channels, int frequency,
                                                               string message)
    {
        int before = AudioTestCalls.CountAudioClips();
        ArgumentException thrown = Assert.Throws<ArgumentException>(
            () => AudioClip.Create("clip", length, channels, frequency, false, false));
        Assert.AreEqual(message, thrown.Message);
        Assert.AreEqual(before, AudioTestCalls.CountAudioClips());
    }

    [Test]
    public void CreateWithoutANameThrowsEvenWithValidNumbers()
    {
        int before = AudioTestCalls.CountAudioClips();
        Assert.Throws<NullReferenceException>(() => AudioClip.Create(null, 10, 1, 44100, false, false));
        Assert.AreEqual(before, AudioTestCalls.CountAudioClips());
    }

    [TestCase(100, "AudioClip.SetData failed; invalid offsetSamples")]
    [TestCase(-1, "AudioClip.SetData failed; invalid offsetSamples")]
    public void SetDataRefusesOffsetsOutsideTheClip(int offset, string message)
    {
        AudioClip clip = AudioClip.Create("clip", 100, 1, 44100, false, false);
        ArgumentException thrown = Assert.Throws<ArgumentException>(() => clip.SetData(new float[4], offset));
        Assert.AreEqual(message, thrown.Message);
    }

    [Test]
    public void EmptyDataAndNegativeReadsAreRefused()
    {
        AudioClip clip = AudioClip.Create("clip", 100, 1, 44100, false, false);
        ArgumentException empty = Assert.Throws<ArgumentException>(() => clip.SetData(new float[0], 0));
        Assert.AreEqual("AudioClip.SetData failed; invalid data", empty.Message);
        ArgumentException before = Assert.Throws<ArgumentException>(() => clip.GetData(new float[4], -1));
        Assert.AreEqual("AudioClip.GetData failed; invalid offsetSamples", before.Message);
    }

    [Test]
    public void DataWrittenIsReadBackAndSaturatesNowhere()
    {
        AudioClip clip = AudioClip.Create("clip", 100, 2, 22050, true, false);
        Assert.AreEqual(100, clip.samples);
        Assert.AreEqual(2, clip.channels);
        Assert.AreEqual(22050, clip.frequency);
        Assert.IsTrue(clip.isReadyToPlay);
        clip.SetData(new float[] { 1f, -1f, 0.25f, -0.5f }, 98);
        float[] read = new float[4];
        clip.GetData(read, 98);
        CollectionAssert.AreEqual(new float[] { 1f, -1f, 0.25f, -0.5f }, read);

        // Past the end: what fits is written and a warning tells how much was dropped.
        ObjectTestCalls.BeginLogCapture();
        clip.SetData(new float[] { 0.5f, 0.5f, 0.75f, 0.75f }, 99);
        StringAssert.Contains("1 sample(s) discarded", ObjectTestCalls.EndLogCapture());
        clip.GetData(read, 98);
        CollectionAssert.AreEqual(new float[] { 1f, -1f, 0.5f, 0.5f }, read);
    }

    [Test]
    public void AReaderFillsASampledClipAsItIsMade()
    {
        int calls = 0;
        int total = 0;
        AudioClip clip = AudioClip.Create("reader", 10000, 1, 44100, false, false,
                                          data =>
                                          {
                                              for (int i = 0; i < data.Length; ++i)
                                                  data[i] = ((total + i) % 100) / 100f;
                                              total += data.Length;
                                              ++calls;
                                          });
        Assert.Greater(calls, 1); // the kit reads in parts
        Assert.AreEqual(10000, total);
        float[] read = new float[3];
        clip.GetData(read, 250);
        CollectionAssert.AreEqual(new float[] { 0.5f, 0.51f, 0.52f }, read);
    }

    [Test]
    public void AThrowingReaderIsReportedAndLeavesSilence()
    {
        ObjectTestCalls.BeginLogCapture();
        AudioClip clip = AudioClip.Create("thrower", 100, 1, 44100, false, false,
                                          data =>
                                          { throw new InvalidOperationException("reader failed"); });
        StringAssert.Contains("reader failed", ObjectTestCalls.EndLogCapture());
        float[] read = new float[2];
        clip.GetData(read, 0);
        CollectionAssert.AreEqual(new float[] { 0f, 0f }, read);
    }

    [Test]
    public void SourcesPlayStopAndWarnOnDelayedPlay()
    {
        AudioClip clip = AudioClip.Create("tone", 44100, 1, 44100, false, false);
        GameObject gameObject = new GameObject("Speaker");
        AudioSource source = (AudioSource)gameObject.AddComponent("AudioSource");
        source.clip = clip;
        Assert.AreSame(clip, source.clip);
        source.volume = 0.5f;
        Assert.AreEqual(0.5f, source.volume);
        source.volume = 3f;
        Assert.AreEqual(1f, source.volume);

        ObjectTestCalls.BeginLogCapture();
        source.Play();
        Assert.AreEqual("", ObjectTestCalls.EndLogCapture());
        AudioTestCalls.MixAudio(4096);
        Assert.IsTrue(source.isPlaying);
        source.Stop();
        Assert.IsFalse(source.isPlaying);

        ObjectTestCalls.BeginLogCapture();
        source.Play(44100);
        StringAssert.Contains("Delayed playback via the optional argument of Play is deprecated",
                              ObjectTestCalls.EndLogCapture());
        source.PlayOneShot(null);
        source.PlayOneShot(clip);
        Object.DestroyImmediate(gameObject);

        AudioListener.volume = 0.25f;
        Assert.AreEqual(0.25f, AudioListener.volume);
    }

    // A clip of a ramp, played 2D on a source whose game object holds the filter.
    static float[] PlayRampThrough<T>(int frames)
        where T : MonoBehaviour
    {
        AudioClip clip = AudioClip.Create("ramp", frames, 1, 44100, false, false,
                                          data =>
                                          {
                                              for (int i = 0; i < data.Length; ++i)
                                                  data[i] = (i % 200) / 400f;
                                          });
        GameObject gameObject = new GameObject("Filtered");
        gameObject.AddComponent<T>();
        AudioSource source = (AudioSource)gameObject.AddComponent("AudioSource");
        source.clip = clip;
        source.Play();
        AudioTestCalls.MixAudio(frames);
        float[] expected = new float[frames];
        clip.GetData(expected, 0);
        float[] mixed = AudioTestCalls.StopAudioAndReadLeft();
        Object.DestroyImmediate(gameObject);
        Assert.GreaterOrEqual(mixed.Length, frames);
        for (int i = 0; i < frames; ++i)
            mixed[i] -= (typeof(T) == typeof(NegatingFilter) ? -expected[i] : expected[i]);
        return mixed;
    }

    [Test]
    public void AScriptFilterThatNegatesGivesTheExactNegation()
    {
        NegatingFilter.Blocks = 0;
        float[] difference = PlayRampThrough<NegatingFilter>(4096);
        for (int i = 0; i < 4096; ++i)
            Assert.AreEqual(0f, difference[i], "frame " + i);
        Assert.AreEqual(4, NegatingFilter.Blocks);
        Assert.AreEqual(2048, NegatingFilter.LastLength);
        Assert.AreEqual(2, NegatingFilter.LastChannels);
    }

    [Test]
    public void AThrowingScriptFilterIsLoggedOncePerBlockAndPassesTheSound()
    {
        ObjectTestCalls.BeginLogCapture();
        float[] difference = PlayRampThrough<ThrowingFilter>(4096);
        string log = ObjectTestCalls.EndLogCapture();
        for (int i = 0; i < 4096; ++i)
            Assert.AreEqual(0f, difference[i], "frame " + i);
        int count = 0;
        for (int at = log.IndexOf("filter failed"); at >= 0; at = log.IndexOf("filter failed", at + 1))
            ++count;
        Assert.AreEqual(4, count, log);
    }

    // The filter follows its behaviour in and out of its managers: disabled or on an inactive game
    // object it is bypassed and its script not called.
    [Test]
    public void AScriptFilterIsBypassedWhileItsBehaviourIsOutOfItsManagers()
    {
        NegatingFilter.Blocks = 0;
        AudioClip clip = AudioClip.Create("tone", 44100, 1, 44100, false, false);
        GameObject gameObject = new GameObject("Filtered");
        NegatingFilter filter = gameObject.AddComponent<NegatingFilter>();
        AudioSource source = (AudioSource)gameObject.AddComponent("AudioSource");
        source.clip = clip;
        source.Play();
        Assert.AreEqual(0, AudioTestCalls.ScriptFilterBypass(filter));
        AudioTestCalls.MixAudio(2048);
        int blocks = NegatingFilter.Blocks;
        Assert.Greater(blocks, 0);

        filter.enabled = false;
        Assert.AreEqual(1, AudioTestCalls.ScriptFilterBypass(filter));
        AudioTestCalls.MixAudio(6144);
        Assert.AreEqual(blocks, NegatingFilter.Blocks);

        filter.enabled = true;
        Assert.AreEqual(0, AudioTestCalls.ScriptFilterBypass(filter));
        gameObject.SetActive(false);
        Assert.AreEqual(1, AudioTestCalls.ScriptFilterBypass(filter));
        gameObject.SetActive(true);
        Assert.AreEqual(0, AudioTestCalls.ScriptFilterBypass(filter));
        Object.DestroyImmediate(gameObject);
    }

    // A source without a clip plays its script filter as its sound; without one it only warns.
    [Test]
    public void ASourceWithoutAClipPlaysItsScriptFilter()
    {
        GameObject silent = new GameObject("Silent");
        AudioSource nothing = (AudioSource)silent.AddComponent("AudioSource");
        GameObject generator = new GameObject("Generator");
        generator.AddComponent<GeneratingFilter>();
        AudioSource source = (AudioSource)generator.AddComponent("AudioSource");
        source.Play();
        Assert.IsTrue(source.isPlaying);
        nothing.Play();
        Assert.IsFalse(nothing.isPlaying);
        AudioTestCalls.MixAudio(2048);
        float[] mixed = AudioTestCalls.StopAudioAndReadLeft();
        Object.DestroyImmediate(generator);
        Object.DestroyImmediate(silent);
        Assert.GreaterOrEqual(mixed.Length, 2048);
        for (int i = 0; i < 2048; ++i)
            Assert.AreEqual(0.25f, mixed[i], "frame " + i);
    }

    // Bypassing the effects leaves a script filter the source plays as its sound audible.
    [Test]
    public void ABypassingSourceStillPlaysItsScriptFilter()
    {
        GameObject generator = new GameObject("Generator");
        generator.AddComponent<GeneratingFilter>();
        AudioSource source = (AudioSource)generator.AddComponent("AudioSource");
        AudioTestCalls.SetBypassEffects(source, true);
        source.Play();
        AudioTestCalls.MixAudio(2048);
        float[] mixed = AudioTestCalls.StopAudioAndReadLeft();
        Object.DestroyImmediate(generator);
        Assert.GreaterOrEqual(mixed.Length, 2048);
        for (int i = 0; i < 2048; ++i)
            Assert.AreEqual(0.25f, mixed[i], "frame " + i);
    }

    // A stopped source takes the script filters on its game object out of the mix, so one that
    // makes sound of its own falls silent with it.
    [Test]
    public void AStoppedSourceTakesItsScriptFilterOutOfTheMix()
    {
        AudioClip clip = AudioClip.Create("silence", 44100, 1, 44100, false, false);
        GameObject generator = new GameObject("Generator");
        generator.AddComponent<GeneratingFilter>();
        AudioSource source = (AudioSource)generator.AddComponent("AudioSource");
        source.clip = clip;
        source.Play();
        AudioTestCalls.MixAudio(2048);
        source.Stop();
        AudioTestCalls.MixAudio(6144);
        float[] mixed = AudioTestCalls.StopAudioAndReadLeft();
        Object.DestroyImmediate(generator);
        Assert.GreaterOrEqual(mixed.Length, 6144);
        Assert.AreEqual(0.25f, mixed[100], "while playing");
        for (int i = 4096; i < 6144; ++i)
            Assert.AreEqual(0f, mixed[i], "frame " + i);
    }
}
}
