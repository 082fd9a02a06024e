using VornaEngine;

// The scripted scenes' effect sounds through a ring of six voices on a host object: up to six
// overlap and a seventh takes over the voice of the oldest. Clip numbers run 1 to 10 (the order of
// GameNames.EffectSounds). Main thread only.
public static class EffectSoundPool
{
    public const int VoiceCount = 6;

    public static AudioClip[] clips { get; private set; } = new AudioClip[GameNames.EffectSounds.Length];
    public static AudioSource[] voices { get; private set; }
    public static int nextVoice { get; private set; }

    public static void Init(GameObject host)
    {
        AudioClip[] loaded = new AudioClip[GameNames.EffectSounds.Length];
        for (int i = 0; i < loaded.Length; ++i)
            loaded[i] = Resources.Load(GameNames.EffectSounds[i], typeof(AudioClip)) as AudioClip;
        clips = loaded;
        AudioSource[] ring = new AudioSource[VoiceCount];
        for (int i = 0; i < VoiceCount; ++i)
        {
            AudioSource voice = (AudioSource)host.AddComponent("AudioSource");
            voice.clip = null;
            voice.volume = 1f;
            voice.maxDistance = 1024f;
            voice.minDistance = 32f;
            voice.ignoreListenerVolume = true;
            ring[i] = voice;
        }
        voices = ring;
    }

    // The clip of that number (1 to 10); null outside them or when it did not load.
    public static AudioClip Clip(int number)
    {
        return number >= 1 && number <= clips.Length ? clips[number - 1] : null;
    }

    public static void Play(AudioClip clip, float volume)
    {
        // Before the first Init there are no voices; the sound is dropped.
        if (voices == null)
            return;
        AudioSource voice = voices[nextVoice];
        nextVoice = (nextVoice + 1) % VoiceCount;
        voice.clip = clip;
        voice.volume = volume;
        voice.priority = 0;
        voice.Play();
    }
}
