#pragma once
// The base of the components that put one kit DSP effect on the sound of their game object: on
// a source's channels (in its wet group) or on everything a listener hears. The source or
// listener of the game object decides which chain the DSP sits in; the filter owns it, keeps it
// bypassed while disabled and pushes its parameters when enabled and after loading.

#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

namespace AudioKit
{
class DSP;
}

class AudioFilter : public Behaviour
{
    VORNA_DECLARE_OBJECT_CLASS(AudioFilter, Behaviour, 181)
  public:
    static constexpr int kNoDSPType = 0x10000;

    AudioFilter(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    VORNA_DECLARE_SERIALIZE(AudioFilter)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
    }

    // The DSP, made on first use; null for a filter type without one, without an audio system or
    // when it could not be made.
    AudioKit::DSP* GetDSP();
    void InitDSP();
    AudioKit::DSP* GetExistingDSP() const { return m_DSP; }
    void ReleaseDSP();
    // Sends every parameter to the DSP; nothing without one.
    virtual void UpdateParameters() = 0;

  protected:
    ~AudioFilter() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;
    void SetDSPType(int type) { m_DSPType = type; }
    void SetDSPParameter(int index, float value);

  private:
    int m_DSPType = kNoDSPType;
    AudioKit::DSP* m_DSP = nullptr;
};
VORNA_DECLARE_CLASS_REGISTRAR(AudioFilter)

// The filter's clamp: below the lower bound, or not a number, gives the lower bound.
float ClampAudioFilterValue(float value, float lower, float upper);
