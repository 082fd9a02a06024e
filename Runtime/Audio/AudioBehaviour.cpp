/*
 * Switches audio components on as they are built and picks their update mode by walking up the
 * transform chain.
 */
#include "Runtime/Audio/AudioBehaviour.h"

#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"

VORNA_IMPLEMENT_OBJECT_CLASS(AudioBehaviour, kAbstractClass)

namespace
{
constexpr int kAudioRigidbodyClassID = 54;
}

AudioBehaviour::AudioBehaviour(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode)
{
    SetEnabled(true);
}

AudioBehaviour::~AudioBehaviour() = default;

int GetAudioUpdateMode(const GameObject* gameObject)
{
    const Transform* transform = gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
    // The object's own transform is tested first; a null object skips the loop and gives 2.
    for (; transform != nullptr; transform = transform->GetParent())
        if (GameObject* owner = transform->GetGameObject();
            owner != nullptr && owner->FindComponentDerivedFrom(kAudioRigidbodyClassID) != nullptr)
            return 1;
    return 2;
}
