#pragma once
// The filter component for a second-order low-pass; its level curve lets a source's distance drive the
// cutoff.

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Core/Curves/AnimationCurve.h"

#include <cstdint>

class AudioLowPassFilter : public AudioFilter
{
    VORNA_DECLARE_OBJECT_CLASS(AudioLowPassFilter, AudioFilter, 169)
  public:
    AudioLowPassFilter(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void UpdateParameters() override;

    VORNA_DECLARE_SERIALIZE(AudioLowPassFilter)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    float m_CutoffFrequency = 5000.0f;
    float m_LowpassResonanceQ = 1.0f;
    // Drives the cutoff from a source's distance (22000 - 21990 x level).
    AnimationCurve m_LowpassLevelCustomCurve;

  protected:
    ~AudioLowPassFilter() override;
};
VORNA_DECLARE_CLASS_REGISTRAR(AudioLowPassFilter)

template <class TransferFunction> void AudioLowPassFilter::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_CutoffFrequency, "m_CutoffFrequency");
    transfer.Transfer(m_LowpassResonanceQ, "m_LowpassResonanceQ");
    transfer.Transfer(m_LowpassLevelCustomCurve, "lowpassLevelCustomCurve");
}
