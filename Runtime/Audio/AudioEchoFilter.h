/*
 * Declares the echo's four serialized settings on top of AudioFilter, which owns the DSP they are
 * sent to.
 */
#pragma once
// The filter component for a feedback echo (the delay in whole milliseconds).

#include "Runtime/Audio/AudioFilter.h"

#include <cstdint>

class AudioEchoFilter : public AudioFilter
{
    VORNA_DECLARE_OBJECT_CLASS(AudioEchoFilter, AudioFilter, 168)
  public:
    AudioEchoFilter(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void UpdateParameters() override;

    VORNA_DECLARE_SERIALIZE(AudioEchoFilter)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // These defaults repeat those in Reset and must be kept equal to them.
    uint32_t m_Delay = 500;
    float m_DecayRatio = 0.5f;
    float m_WetMix = 1.0f;
    float m_DryMix = 1.0f;

  protected:
    // Protected, so outside code cannot delete the filter directly or place it on the stack.
    ~AudioEchoFilter() override;
};
VORNA_DECLARE_CLASS_REGISTRAR(AudioEchoFilter)

template <class TransferFunction> void AudioEchoFilter::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    // The strings are the names the transfer sees; they stay as they are when a member is renamed.
    transfer.Transfer(m_Delay, "m_Delay");
    transfer.Transfer(m_DecayRatio, "m_DecayRatio");
    transfer.Transfer(m_WetMix, "m_WetMix");
    transfer.Transfer(m_DryMix, "m_DryMix");
}
