#pragma once
// The ear of the scene: every frame (or fixed step under a rigid body) it passes its position,
// velocity and orientation to the kit as listener 0. The first enabled listener is the active one
// whose position the sources' distance curves use.

#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

class AudioListener : public AudioBehaviour
{
    VORNA_DECLARE_OBJECT_CLASS(AudioListener, AudioBehaviour, 81)
  public:
    AudioListener(MemoryLabel label, ObjectCreationMode mode);

    VORNA_DECLARE_SERIALIZE(AudioListener)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
    }

    void Update() override;
    void FixedUpdate() override;
    static void InitializeClass();
    void UpdateListener();
    // Puts the DSPs of the game object's filters on everything the "FX" groups mix.
    void ApplyListenerFilters();
    const Vector3f& GetLastPosition() const { return m_LastPosition; }

  protected:
    ~AudioListener() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

  private:
    Vector3f m_LastPosition;
    int m_UpdateMode = 0;
};
VORNA_DECLARE_CLASS_REGISTRAR(AudioListener)
