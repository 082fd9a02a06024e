#pragma once
// The common base of the audio listener and the audio source: enabled from construction.

#include "Runtime/Objects/Behaviour.h"
#include "Runtime/Objects/ClassDeclaration.h"

class AudioBehaviour : public Behaviour
{
    VORNA_DECLARE_OBJECT_CLASS(AudioBehaviour, Behaviour, 180)
  public:
    AudioBehaviour(MemoryLabel label, ObjectCreationMode mode);

  protected:
    ~AudioBehaviour() override;
};
VORNA_DECLARE_CLASS_REGISTRAR(AudioBehaviour)

// 1 (update in the fixed step) when the game object or one of its ancestors has a rigid body,
// else 2 (every frame).
int GetAudioUpdateMode(const class GameObject* gameObject);
