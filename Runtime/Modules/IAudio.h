#pragma once
// What the engine asks of the audio and video module (sources, listeners, video textures). The
// interface is its null form: no audio, so every step does nothing.

class AudioClip;
class Component;
class WWW;

class IAudio
{
  public:
    virtual ~IAudio() = default;

    // Pauses (true) or resumes the audio output with the application.
    virtual void SetPause(bool /*paused*/) {}
    // The audio manager's step in each fixed step, and once per frame after LateUpdate.
    virtual void FixedUpdate() {}
    virtual void Update() {}
    // At quit: stops and releases every video texture.
    virtual void StopVideoTextures() {}
    // Late in the frame: the playing video textures take their next frame.
    virtual void UpdateVideoTextures() {}
    // Before a single-mode level load destroys the scene: pauses every video texture.
    virtual void PauseVideoTextures() {}
    // A script component's OnAudioFilterRead filter, when it has one, is bypassed (the component
    // left its managers) or let through (it joined them).
    virtual void SetScriptFilterBypass(Component& /*script*/, bool /*bypass*/) {}
    // A new clip fed by the download (type 0: from the URL), or one holding the downloaded bytes
    // as compressed Ogg Vorbis; null when none can be made.
    virtual AudioClip* CreateAudioClipFromWWW(WWW& /*download*/, bool /*threeD*/, bool /*stream*/,
                                              int /*type*/)
    {
        return nullptr;
    }
    virtual AudioClip* CreateAudioClipOGGFromWWW(WWW& /*download*/) { return nullptr; }
    // The URL's extension names an audio type other than Ogg Vorbis that plays from a download.
    virtual bool IsFormatSupportedByPlatform(const char* /*url*/) { return false; }
};

// The installed audio module, or the null form while there is none.
IAudio& GetAudio();
// The installed audio module; null while there is none (for readers that must know).
IAudio* GetIAudio();
// Installs the audio module (null: none, the null form again); returns the previous one. It must
// outlive its installation.
IAudio* SetIAudio(IAudio* audio);
