using Orvo;
using VornaEngine;

// Plays the ambient loop from its own audio source and turns slowly about its own z axis.
public class AmbientLoopSpinner : OrvoGameObject
{
    // The last instance's source and the loaded clip.
    public static AudioSource source { get; private set; }
    static AudioClip clip;

    public void Start()
    {
        source = gameObject.AddComponent<AudioSource>();
        source.clip = null;
        source.volume = 1f;
        source.maxDistance = 1024f;
        source.minDistance = 0f;
        source.ignoreListenerVolume = true;
        clip = Resources.Load(GameNames.AmbientLoopSound, typeof(AudioClip)) as AudioClip;
        source.clip = clip;
        source.loop = true;
        source.Play();
    }

    public void Update()
    {
        Spin.Rotate(this, 0f, 0f, -8f * Time.deltaTime);
    }
}
