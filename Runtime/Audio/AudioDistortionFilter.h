/*
 * Declares a filter with a single serialized level; the shared DSP handling comes from
 * AudioFilter.
 */
#pragma once
// The filter component for a distortion.

#include "Runtime/Audio/AudioFilter.h"

#include <cstdint>

class AudioDistortionFilter : public AudioFilter
{
    VORNA_DECLARE_OBJECT_CLASS(AudioDistortionFilter, AudioFilter, 170)
  public:
    AudioDistortionFilter(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void UpdateParameters() override;

    VORNA_DECLARE_SERIALIZE(AudioDistortionFilter)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // Same default as in Reset; change both together.
    float m_DistortionLevel = 0.5f;

  protected:
    ~AudioDistortionFilter() override;
};
VORNA_DECLARE_CLASS_REGISTRAR(AudioDistortionFilter)

template <class TransferFunction> void AudioDistortionFilter::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    // The string is the field's name for the transfer, so renaming the member must not change it,
    // or data stored under it no longer matches.
    transfer.Transfer(m_DistortionLevel, "m_DistortionLevel");
}
