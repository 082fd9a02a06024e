#pragma once
// A spherical reverb region in the scene: a kit 3D reverb, full inside the minimum distance and
// fading out towards the maximum, with one of the kit's 27 standard presets or (27) the stored
// values. The manager moves it to its game object's position every frame.

#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>

namespace AudioKit
{
class Reverb;
struct ReverbProperties;
} // namespace AudioKit

class AudioReverbZone : public Behaviour
{
    VORNA_DECLARE_OBJECT_CLASS(AudioReverbZone, Behaviour, 167)
  public:
    static constexpr int kUserPreset = 27;

    AudioReverbZone(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void FinishLoading(int mode) override;
    void Update() override;

    VORNA_DECLARE_SERIALIZE(AudioReverbZone)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // The kit record of a preset (0-26), or of the stored values for any other number.
    void BuildReverbProperties(int preset, AudioKit::ReverbProperties& out) const;
    // The stored values from the preset's record (a kit preset overwrites them).
    void SyncPresetFields();
    void InitReverb();
    void ApplyReverb();
    void ReleaseReverb();
    AudioKit::Reverb* GetReverb() const { return m_KitReverb; }

    float m_MinDistance = 10.0f;
    float m_MaxDistance = 15.0f;
    int32_t m_ReverbPreset = 1;
    int32_t m_Room = 0;
    int32_t m_RoomHF = 0;
    float m_DecayTime = 1.0f;
    float m_DecayHFRatio = 0.5f;
    int32_t m_Reflections = 0;
    float m_ReflectionsDelay = 0.0f;
    int32_t m_Reverb = 0;
    float m_ReverbDelay = 0.0f;
    float m_HFReference = 5000.0f;
    float m_RoomRolloffFactor = 0.0f;
    float m_Diffusion = 100.0f;
    float m_Density = 100.0f;
    float m_LFReference = 250.0f;
    int32_t m_RoomLF = 0;

  protected:
    ~AudioReverbZone() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

  private:
    AudioKit::Reverb* m_KitReverb = nullptr;
};
VORNA_DECLARE_CLASS_REGISTRAR(AudioReverbZone)

template <class TransferFunction> void AudioReverbZone::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_MinDistance, "m_MinDistance");
    transfer.Transfer(m_MaxDistance, "m_MaxDistance");
    transfer.Transfer(m_ReverbPreset, "m_ReverbPreset");
    transfer.Transfer(m_Room, "m_Room");
    transfer.Transfer(m_RoomHF, "m_RoomHF");
    transfer.Transfer(m_DecayTime, "m_DecayTime");
    transfer.Transfer(m_DecayHFRatio, "m_DecayHFRatio");
    transfer.Transfer(m_Reflections, "m_Reflections");
    transfer.Transfer(m_ReflectionsDelay, "m_ReflectionsDelay");
    transfer.Transfer(m_Reverb, "m_Reverb");
    transfer.Transfer(m_ReverbDelay, "m_ReverbDelay");
    transfer.Transfer(m_HFReference, "m_HFReference");
    transfer.Transfer(m_RoomRolloffFactor, "m_RoomRolloffFactor");
    transfer.Transfer(m_Diffusion, "m_Diffusion");
    transfer.Transfer(m_Density, "m_Density");
    transfer.Transfer(m_LFReference, "m_LFReference");
    transfer.Transfer(m_RoomLF, "m_RoomLF");
}
