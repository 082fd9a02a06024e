#pragma once
// The audio module as the player reaches it: its steps go to the audio manager in table slot 3,
// and do nothing while there is none.

#include "Runtime/Modules/IAudio.h"

class AudioModule final : public IAudio
{
  public:
    void SetPause(bool paused) override;
    void FixedUpdate() override;
    void Update() override;
};
