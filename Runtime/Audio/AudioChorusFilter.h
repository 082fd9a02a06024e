/*
 * Declares the chorus settings as public fields, which the overrides reset, clamp and send on, and
 * which SerializeFields transfers under their own names.
 */
#pragma once
// The filter component for a three-tap chorus.

#include "Runtime/Audio/AudioFilter.h"

#include <cstdint>

class AudioChorusFilter : public AudioFilter
{
    VORNA_DECLARE_OBJECT_CLASS(AudioChorusFilter, AudioFilter, 166)
  public:
    AudioChorusFilter(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void UpdateParameters() override;

    VORNA_DECLARE_SERIALIZE(AudioChorusFilter)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // These defaults repeat the ones in Reset, so change both together.
    float m_DryMix = 0.5f;
    float m_WetMix1 = 0.5f;
    float m_WetMix2 = 0.5f;
    float m_WetMix3 = 0.5f;
    float m_Delay = 40.0f;
    float m_Rate = 0.8f;
    float m_Depth = 0.03f;

  protected:
    // Protected, so outside code cannot delete a filter directly.
    ~AudioChorusFilter() override;
};
VORNA_DECLARE_CLASS_REGISTRAR(AudioChorusFilter)

template <class TransferFunction> void AudioChorusFilter::SerializeFields(TransferFunction& transfer)
{
    // The base fields go first; moving or renaming a transfer changes the layout that stored data
    // is matched against.
    Super::SerializeFields(transfer);
    transfer.Transfer(m_DryMix, "m_DryMix");
    transfer.Transfer(m_WetMix1, "m_WetMix1");
    transfer.Transfer(m_WetMix2, "m_WetMix2");
    transfer.Transfer(m_WetMix3, "m_WetMix3");
    transfer.Transfer(m_Delay, "m_Delay");
    transfer.Transfer(m_Rate, "m_Rate");
    transfer.Transfer(m_Depth, "m_Depth");
}
