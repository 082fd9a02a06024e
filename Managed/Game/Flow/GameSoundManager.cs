using System.Collections;
using System.Collections.Generic;
using VornaEngine;

// Plays the game's music and sounds: five sources (four for effects, one for music), the clips
// set in the scene, the music and effects volume settings, and the music's state machine whose
// sequences fade, play a jingle, wait and move on. Fades and music waits run on the engine's real
// clock (RealClock), so they keep their length at any game speed and across a change of speed;
// only PlaySoundFor counts game time. Main thread.
public class GameSoundManager : MonoBehaviour
{
    public const int SoundCount = 16;
    public const int MusicClipCount = 4;
    public const float DuckFactor = 0.1f;
    const float IntroSeconds = 6f;
    const float AlertSeconds = 7f;
    const float BattleSeconds = 85f;
    const float AftermathSeconds = 22f;
    const float FinaleSeconds = 5f;
    const float SwapPause = 2f;

    struct SoundEntry
    {
        public int source; // 0: effect A, 1: effect B, 2: loop, 3: jingle
        public float volume;
        public bool music;
        public bool loops;

        public SoundEntry(int source, float volume, bool music, bool loops)
        {
            this.source = source;
            this.volume = volume;
            this.music = music;
            this.loops = loops;
        }
    }

    static readonly SoundEntry[] sounds = {
        new SoundEntry(3, 1.0f, true, false),  new SoundEntry(0, 0.8f, false, false),
        new SoundEntry(1, 1.0f, false, false), new SoundEntry(1, 0.4f, false, false),
        new SoundEntry(1, 0.4f, false, false), new SoundEntry(3, 1.0f, true, false),
        new SoundEntry(0, 1.0f, false, false), new SoundEntry(0, 1.0f, false, false),
        new SoundEntry(0, 0.8f, false, false), new SoundEntry(2, 1.0f, true, true),
        new SoundEntry(0, 0.5f, false, true),  new SoundEntry(2, 1.0f, true, false),
        new SoundEntry(1, 1.0f, false, false), new SoundEntry(1, 1.0f, false, false),
        new SoundEntry(1, 1.0f, false, false), new SoundEntry(1, 1.0f, false, false),
    };

    // Rows: current state; columns: requested state.
    static readonly MusicAction[,] transitions = BuildTransitions();

    public static GameSoundManager Instance { get; private set; }

    [Configured]
    public AudioSource effectSourceA;
    [Configured]
    public AudioSource effectSourceB;
    [Configured]
    public AudioSource loopSource;
    [Configured]
    public AudioSource jingleSource;
    [Configured]
    public AudioSource musicSource;
    [Configured]
    public AudioClip[] musicClips = new AudioClip[2];
    [Configured]
    public AudioClip[] soundClips = new AudioClip[15];
    public int musicState;
    public float fadeTime = 2.0f;
    public float musicDuck = 1.0f;
    public float musicVolume = 1.0f;
    public float effectsVolume = 1.0f;

    // The base volume each effect source last played at, for a volume change from 0.
    readonly Dictionary<AudioSource, float> baseVolumes = new Dictionary<AudioSource, float>();

    static MusicAction[,] BuildTransitions()
    {
        MusicAction[,] table = new MusicAction[8, 8];
        table[0, 1] = MusicAction.IntroSequence;
        table[1, 2] = MusicAction.FadeInMainMusic;
        table[5, 2] = MusicAction.FadeInMainMusic;
        table[2, 3] = MusicAction.AlertSequence;
        table[5, 3] = MusicAction.AlertSequence;
        table[3, 4] = MusicAction.BattleSequence;
        table[3, 5] = MusicAction.AftermathSequence;
        table[4, 5] = MusicAction.AftermathSequence;
        for (int state = 1; state <= 5; state++)
            table[state, 6] = MusicAction.FinaleSequence;
        table[6, 7] = MusicAction.PlayEnding;
        for (int state = 2; state <= 7; state++)
            table[state, 0] = MusicAction.ReturnToStartMusic;
        return table;
    }

    // The action of a requested change; None for an empty cell or a state outside 0..7.
    public static MusicAction TransitionFor(int current, int requested)
    {
        if (current < 0 || current > 7 || requested < 0 || requested > 7)
            return MusicAction.None;
        return transitions[current, requested];
    }

    void Awake()
    {
        Instance = this;
    }

    void Start()
    {
        StartCoroutine(FadeSource(fadeTime, false, musicSource, musicClips[0]));
    }

    AudioSource SourceOf(int index)
    {
        switch (index)
        {
        case 0:
            return effectSourceA;
        case 1:
            return effectSourceB;
        case 2:
            return loopSource;
        default:
            return jingleSource;
        }
    }

    public void PlaySound(int id)
    {
        if (id < 0 || id >= SoundCount)
            return;
        SoundEntry entry = sounds[id];
        PlayOn(SourceOf(entry.source), soundClips[id], entry.loops, Volume(entry));
    }

    public void PlaySoundFor(int id, float seconds)
    {
        if (id < 0 || id >= SoundCount)
            return;
        SoundEntry entry = sounds[id];
        StartCoroutine(
            PlayOnFor(SourceOf(entry.source), soundClips[id], entry.loops, Volume(entry), seconds));
    }

    float Volume(SoundEntry entry)
    {
        baseVolumes[SourceOf(entry.source)] = entry.volume;
        return entry.volume * (entry.music ? musicVolume : effectsVolume);
    }

    public void SetMusicState(int requested)
    {
        MusicAction action = TransitionFor(musicState, requested);
        if (action == MusicAction.None)
            return;
        Debug.Log(
            "GameSoundManager: music " + musicState + " -> " + requested + " at frame " + Time.frameCount +
            ", " +
            Time.realtimeSinceStartup.ToString("0.00", System.Globalization.CultureInfo.InvariantCulture) +
            "s");
        musicState = requested;
        switch (action)
        {
        case MusicAction.IntroSequence:
            StartCoroutine(IntroSequence());
            break;
        case MusicAction.FadeInMainMusic:
            StartCoroutine(FadeSource(fadeTime, false, musicSource, musicClips[2]));
            break;
        case MusicAction.AlertSequence:
            StartCoroutine(AlertSequence());
            break;
        case MusicAction.BattleSequence:
            StartCoroutine(BattleSequence());
            break;
        case MusicAction.AftermathSequence:
            StartCoroutine(AftermathSequence());
            break;
        case MusicAction.FinaleSequence:
            StartCoroutine(FinaleSequence());
            break;
        case MusicAction.PlayEnding:
            PlayEnding();
            break;
        case MusicAction.ReturnToStartMusic:
            ReturnToStartMusic();
            break;
        }
    }

    public void DuckMusic()
    {
        musicDuck = DuckFactor;
        musicSource.volume = DuckFactor * musicVolume;
        PlaySound((int)SoundId.AlarmLoop);
    }

    public void UnduckMusic()
    {
        musicDuck = 1.0f;
        musicSource.volume = musicVolume;
        if (loopSource.clip == soundClips[(int)SoundId.AlarmLoop])
            StartCoroutine(FadeVolumeTo(1.0f, 0.0f, loopSource));
    }

    // Rescales the music source to the new setting; from a setting of 0 (where the old volume
    // says nothing) it takes its base volume times the new setting.
    public void SetMusicVolume(float v)
    {
        if (musicVolume == 0f)
            musicSource.volume = musicDuck * v;
        else
            musicSource.volume = musicSource.volume / musicVolume * v;
        musicVolume = v;
    }

    public void SetEffectsVolume(float v)
    {
        foreach (AudioSource source in new[] { effectSourceA, effectSourceB, loopSource, jingleSource })
        {
            if (effectsVolume == 0f)
            {
                float baseVolume;
                source.volume = (baseVolumes.TryGetValue(source, out baseVolume) ? baseVolume : 1.0f) * v;
            }
            else
                source.volume = source.volume / effectsVolume * v;
        }
        effectsVolume = v;
    }

    static void PlayOn(AudioSource source, AudioClip clip, bool loop, float volume)
    {
        if (source.isPlaying)
            source.Stop();
        source.loop = loop;
        source.clip = clip;
        source.volume = volume;
        source.Play();
    }

    static IEnumerator PlayOnFor(AudioSource source, AudioClip clip, bool loop, float volume, float seconds)
    {
        PlayOn(source, clip, loop, volume);
        yield return new WaitForSeconds(seconds);
        source.Stop();
    }

    // Every wait lasts at least one frame.
    static IEnumerator WaitRealSeconds(float seconds)
    {
        float timer = 0f;
        var clock = new RealClock();
        while (timer < seconds)
        {
            yield return new WaitForEndOfFrame();
            timer += clock.Step();
        }
    }

    IEnumerator FadeSource(float duration, bool fadeOut, AudioSource source, AudioClip clip)
    {
        if (!source.enabled)
            yield break;
        if (!fadeOut && source.clip != clip)
            source.clip = clip;
        float a = fadeOut ? 1f : 0f;
        float b = fadeOut ? 0f : 1f;
        float t = 0f;
        float rate = 1f / duration;
        if (!source.isPlaying)
            source.Play();
        var clock = new RealClock();
        float to = b;
        while (t <= 1f)
        {
            bool music = source == musicSource;
            float g = music ? musicVolume : effectsVolume;
            float from = a * g;
            to = b * g;
            source.volume = music ? Mathf.Lerp(from * musicDuck, to * musicDuck, t) : Mathf.Lerp(from, to, t);
            yield return new WaitForEndOfFrame();
            t += rate * clock.Step();
        }
        source.volume = to;
    }

    IEnumerator FadeVolumeTo(float duration, float target, AudioSource source)
    {
        if (!source.enabled)
            yield break;
        float a = source.volume;
        float t = 0f;
        float rate = 1f / duration;
        var clock = new RealClock();
        float to = target;
        while (t <= 1f)
        {
            bool music = source == musicSource;
            float g = music ? musicVolume : effectsVolume;
            float from = a * g;
            to = target * g;
            source.volume = music ? Mathf.Lerp(from * musicDuck, to * musicDuck, t) : Mathf.Lerp(from, to, t);
            yield return new WaitForEndOfFrame();
            t += rate * clock.Step();
        }
        source.volume = to;
    }

    IEnumerator SwapMusic(float duration, AudioSource source, AudioClip fromClip, AudioClip toClip)
    {
        StartCoroutine(FadeSource(duration / 2f, true, source, fromClip));
        IEnumerator wait = WaitRealSeconds(SwapPause);
        while (wait.MoveNext())
            yield return wait.Current;
        StartCoroutine(FadeSource(duration / 2f, false, source, toClip));
    }

    IEnumerator IntroSequence()
    {
        StartCoroutine(FadeSource(fadeTime, true, musicSource, musicClips[1]));
        IEnumerator wait = WaitRealSeconds(IntroSeconds);
        while (wait.MoveNext())
            yield return wait.Current;
        SetMusicState((int)MusicState.Main);
    }

    IEnumerator AlertSequence()
    {
        StartCoroutine(FadeSource(fadeTime, true, musicSource, musicClips[2]));
        PlayOn(jingleSource, soundClips[(int)SoundId.AlertJingle], false, 1.0f);
        IEnumerator wait = WaitRealSeconds(AlertSeconds);
        while (wait.MoveNext())
            yield return wait.Current;
        SetMusicState((int)MusicState.Battle);
    }

    // Ends early, on a tenth pass, once no rocket is in flight.
    IEnumerator BattleSequence()
    {
        StartCoroutine(FadeSource(0.1f, false, musicSource, musicClips[3]));
        float timer = 0f;
        int passes = 0;
        var clock = new RealClock();
        while (timer < BattleSeconds)
        {
            passes++;
            if (passes % 10 == 0 && RocketMap.Instance.Active.Count == 0)
            {
                SetMusicState((int)MusicState.Aftermath);
                yield break;
            }
            yield return new WaitForEndOfFrame();
            timer += clock.Step();
        }
        SetMusicState((int)MusicState.Aftermath);
    }

    IEnumerator AftermathSequence()
    {
        StartCoroutine(FadeSource(fadeTime, true, musicSource, musicClips[3]));
        PlayOn(jingleSource, soundClips[(int)SoundId.AftermathJingle], false, 1.0f);
        IEnumerator wait = WaitRealSeconds(AftermathSeconds);
        while (wait.MoveNext())
            yield return wait.Current;
        SetMusicState((int)MusicState.Main);
    }

    IEnumerator FinaleSequence()
    {
        StartCoroutine(FadeSource(fadeTime * 2f, true, musicSource, musicClips[2]));
        PlayOn(jingleSource, soundClips[(int)SoundId.FinaleJingle], false, 1.0f);
        IEnumerator wait = WaitRealSeconds(FinaleSeconds);
        while (wait.MoveNext())
            yield return wait.Current;
        SetMusicState((int)MusicState.Ending);
    }

    void PlayEnding()
    {
        StartCoroutine(FadeSource(fadeTime, false, musicSource, musicClips[1]));
        musicSource.loop = false;
        PlaySound((int)SoundId.EndingLoop);
    }

    void ReturnToStartMusic()
    {
        StartCoroutine(SwapMusic(2.0f, musicSource, musicSource.clip, musicClips[0]));
        if (effectSourceA.clip == soundClips[(int)SoundId.EndingLoop])
            StartCoroutine(FadeSource(fadeTime, true, effectSourceA, soundClips[(int)SoundId.EndingLoop]));
    }
}
