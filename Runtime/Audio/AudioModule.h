#pragma once
// The audio module as the player reaches it: its steps go to the audio manager in table slot 3,
// and do nothing while there is none. Its record (kAudioModule) brings the audio classes to the
// module table's sixth place and installs one AudioModule as the engine's audio for as long as
// the record stays installed; the program chooses the output first (AudioOutputSettings.h), and
// uninstalling puts the default output back.

#include "Runtime/Modules/EngineModuleRecord.h"
#include "Runtime/Modules/IAudio.h"

class AudioModule final : public IAudio
{
  public:
    void SetPause(bool paused) override;
    void FixedUpdate() override;
    void Update() override;
    // The video textures' steps (BaseVideoTexture.h).
    void StopVideoTextures() override;
    void UpdateVideoTextures() override;
    void PauseVideoTextures() override;
    void SetScriptFilterBypass(Component& script, bool bypass) override;
    // Web clips (AudioClip.h).
    AudioClip* CreateAudioClipFromWWW(WWW& download, bool threeD, bool stream, int type) override;
    AudioClip* CreateAudioClipOGGFromWWW(WWW& download) override;
    bool IsFormatSupportedByPlatform(const char* url) override;
};

extern const EngineModuleRecord kAudioModule;
