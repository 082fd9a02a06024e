#pragma once
// The bridge that makes a script component whose script has OnAudioFilterRead an audio filter:
// a kit DSP whose processing hands each block to the script, on the kit's mixer thread. It sits
// in a source's wet group or on the listener's groups like a built-in filter. A disabled
// component, or one that is gone, leaves the block as it was; a script that throws is logged
// once per block and the block passes unchanged.

#include "Runtime/Mono/ScriptingTypes.h"

#include <atomic>
#include <cstdint>

namespace AudioKit
{
class DSP;
}
class MonoBehaviour;

class AudioCustomFilter
{
  public:
    explicit AudioCustomFilter(MonoBehaviour& component);
    ~AudioCustomFilter();
    AudioCustomFilter(const AudioCustomFilter&) = delete;
    AudioCustomFilter& operator=(const AudioCustomFilter&) = delete;

    // The DSP, made when missing (bypassed until the component is enabled); null without an audio
    // system.
    AudioKit::DSP* GetOrCreateDSP();
    AudioKit::DSP* GetDSP() const { return m_DSP; }
    void ReleaseDSP();
    int GetComponentInstanceID() const { return m_ComponentID; }
    // The source playing the DSP as its channel, or null; it stops when the filter goes.
    void SetPlayingSource(class AudioSource* source) { m_PlayingSource = source; }
    bool IsInCallback() const { return m_InCallback.load(); }
    // The DSP's read (mixer thread): length frames of channels interleaved floats.
    void Process(const float* in, float* out, uint32_t length, int channels);

  private:
    // Makes the DSP, bypassed until the component is enabled.
    void InitCustomDSP();
    // The block's array, kept between blocks of one size so a block allocates nothing.
    ScriptingArrayPtr BlockArray(size_t count);

    static void OnComponentEvent(void* userData, class Object* sender, int eventKind);

    MonoBehaviour* m_Component = nullptr;
    class AudioSource* m_PlayingSource = nullptr;
    int m_ComponentID = 0;
    AudioKit::DSP* m_DSP = nullptr;
    ScriptingDomainPtr m_Domain = nullptr;
    std::atomic<bool> m_InCallback{false};
    uint32_t m_ArrayHandle = 0;
    size_t m_ArrayLength = 0;
};

// Whether the component is a script component whose script handles OnAudioFilterRead.
bool HasAudioFilterRead(const class Component* component);
