#pragma once
// What the engine asks of the audio and video module (sources, listeners, video textures). The
// interface is its null form: no audio, so every step does nothing.

class Component;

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
};

// The installed audio module, or the null form while there is none.
IAudio& GetAudio();
// The installed audio module; null while there is none (for readers that must know).
IAudio* GetIAudio();
// Installs the audio module (null: none, the null form again); returns the previous one. It must
// outlive its installation.
IAudio* SetIAudio(IAudio* audio);
