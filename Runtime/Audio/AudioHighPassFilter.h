/*
 * Declares the high-pass settings, a cutoff and a resonance, that are serialized and passed to the
 * DSP held by AudioFilter.
 */
#pragma once
// The filter component for a second-order high-pass.

#include "Runtime/Audio/AudioFilter.h"

#include <cstdint>

class AudioHighPassFilter : public AudioFilter
{
    VORNA_DECLARE_OBJECT_CLASS(AudioHighPassFilter, AudioFilter, 165)
  public:
    AudioHighPassFilter(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void UpdateParameters() override;

    VORNA_DECLARE_SERIALIZE(AudioHighPassFilter)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // Both defaults are repeated in Reset; keep the two places equal.
    float m_CutoffFrequency = 5000.0f;
    float m_HighpassResonanceQ = 1.0f;

  protected:
    ~AudioHighPassFilter() override;
};
VORNA_DECLARE_CLASS_REGISTRAR(AudioHighPassFilter)

template <class TransferFunction> void AudioHighPassFilter::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    // These strings name the fields for the transfer, so they must outlive a rename of the
    // members.
    transfer.Transfer(m_CutoffFrequency, "m_CutoffFrequency");
    transfer.Transfer(m_HighpassResonanceQ, "m_HighpassResonanceQ");
}
