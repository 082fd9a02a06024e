using System;
using VornaEngine;

// The UI's one audio source, shared by every item's sounds; made on first use.
public class plkUISoundPlayer : MonoBehaviour
{
    static plkUISoundPlayer sharedPlayer;

    [NonSerialized]
    AudioSource source;

    public static plkUISoundPlayer Shared
    {
        get {
            if (sharedPlayer == null)
                sharedPlayer = (plkUISoundPlayer)FindObjectOfType(typeof(plkUISoundPlayer));
            if (sharedPlayer == null)
                sharedPlayer = new GameObject("UI Sounds").AddComponent<plkUISoundPlayer>();
            return sharedPlayer;
        }
    }

    void Awake()
    {
        if (sharedPlayer == null)
            sharedPlayer = this;
        else if (sharedPlayer != this)
            Destroy(this);
        EnsureSource();
    }

    void OnDestroy()
    {
        if (sharedPlayer == this)
            sharedPlayer = null;
    }

    void EnsureSource()
    {
        if (source != null)
            return;
        source = GetComponent<AudioSource>();
        if (source == null)
        {
            source = gameObject.AddComponent<AudioSource>();
            source.playOnAwake = false;
        }
    }

    public void PlayClip(AudioClip clip)
    {
        EnsureSource();
        source.PlayOneShot(clip, AudioListener.volume);
    }
}
