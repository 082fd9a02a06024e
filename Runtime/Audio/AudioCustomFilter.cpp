/*
 * Runs a script's OnAudioFilterRead as a kit DSP. The constructor hooks the component's events and
 * makes the DSP; the kit then calls AudioCustomFilterRead on the mixer thread, which finds the
 * filter through the DSP's user data and hands the block to Process. Process copies the samples
 * into a managed array, calls the script and copies the result out. Teardown, from the destructor
 * or the component's deletion, stops the playing source and releases the DSP before the component
 * pointer or the array handle goes, because Process uses both.
 */
#include "Runtime/Audio/AudioCustomFilter.h"

#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingExceptionReport.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Mono/ScriptingThreadAttach.h"
#include "Runtime/Objects/Object.h"

#include <cstring>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

namespace
{
AudioKit::Result AudioCustomFilterRead(AudioKit::DSPState* state, float* in, float* out, uint32_t length,
                                       int inChannels, int outChannels)
{
    void* userData = nullptr;
    // A missing state, instance or filter still reports success, so the mixer carries on; the
    // output buffer is then not written here.
    if (state == nullptr || state->instance == nullptr ||
        state->instance->getUserData(&userData) != AudioKit::kOK || userData == nullptr)
        return AudioKit::kOK;
    (void)outChannels;
    static_cast<AudioCustomFilter*>(userData)->Process(in, out, length, inChannels);
    return AudioKit::kOK;
}
} // namespace

bool HasAudioFilterRead(const Component* component)
{
    // Null is answered here, so callers can pass an empty component slot; the class check must
    // come before the cast below.
    if (component == nullptr || !component->IsDerivedFrom(MonoBehaviour::kClassID))
        return false;
    return static_cast<const MonoBehaviour*>(component)->GetMethod(kScriptMessageOnAudioFilterRead) !=
           nullptr;
}

AudioCustomFilter::AudioCustomFilter(MonoBehaviour& component)
    : m_Component(&component), m_ComponentID(component.GetInstanceID())
{
    component.AddEventListener(&AudioCustomFilter::OnComponentEvent, this);
    GetOrCreateDSP();
}

AudioCustomFilter::~AudioCustomFilter()
{
    if (AudioSource* source = m_PlayingSource)
    {
        // Cleared before Stop, so the pointer is already gone if stopping the source leads back to
        // this filter.
        m_PlayingSource = nullptr;
        source->Stop(true);
    }
    ReleaseDSP();
    if (m_Component != nullptr)
        m_Component->RemoveEventListener(&AudioCustomFilter::OnComponentEvent, this);
    // Freed after ReleaseDSP, since a block still in Process would be using the array behind the
    // handle.
    if (m_ArrayHandle != 0)
        mono_gchandle_free(m_ArrayHandle);
}

ScriptingArrayPtr AudioCustomFilter::BlockArray(size_t count)
{
    // The handle keeps the array alive but does not pin it (second argument 0 below), so the
    // address is asked for again on each block instead of being stored.
    if (m_ArrayHandle != 0 && m_ArrayLength == count)
        return reinterpret_cast<ScriptingArrayPtr>(mono_gchandle_get_target(m_ArrayHandle));
    if (m_ArrayHandle != 0)
        mono_gchandle_free(m_ArrayHandle);
    // Zeroed before the allocation: if that fails, neither the next block nor the destructor
    // touches the freed handle.
    m_ArrayHandle = 0;
    ScriptingArrayPtr array = NewScriptingArray(mono_get_single_class(), count);
    if (array == nullptr)
        return nullptr;
    m_ArrayHandle = mono_gchandle_new(reinterpret_cast<MonoObject*>(array), 0);
    m_ArrayLength = count;
    return array;
}

AudioKit::DSP* AudioCustomFilter::GetOrCreateDSP()
{
    // Taken on the calling thread, even when the DSP exists already; Process attaches the mixer
    // thread to this domain.
    m_Domain = mono_domain_get();
    if (m_DSP == nullptr)
        InitCustomDSP();
    return m_DSP;
}

void AudioCustomFilter::InitCustomDSP()
{
    AudioManager* manager = GetAudioManager();
    AudioKit::System* system = manager != nullptr ? manager->GetSystem() : nullptr;
    if (system == nullptr)
        return;
    AudioKit::DSPDescription description;
    description.read = &AudioCustomFilterRead;
    description.userData = this;
    if (!manager->CheckResult(system->createDSP(&description, &m_DSP), ""))
    {
        m_DSP = nullptr;
        return;
    }
    m_DSP->setUserData(this);
    // Starts bypassed, so whoever puts the DSP in a chain must also lift the bypass, as
    // AudioListener::ApplyListenerFilters does.
    m_DSP->setBypass(true);
}

void AudioCustomFilter::ReleaseDSP()
{
    if (m_DSP == nullptr)
        return;
    if (AudioManager* manager = GetAudioManager())
        manager->CheckResult(m_DSP->release(), "");
    else
        m_DSP->release();
    m_DSP = nullptr;
}

// The component is going: the filter goes first. Releasing the DSP waits for a block the mixer
// is processing, so the mixer never sees the component half destroyed.
void AudioCustomFilter::OnComponentEvent(void* userData, Object*, int eventKind)
{
    if (eventKind != kObjectEventDeleted)
        return;
    AudioCustomFilter* filter = static_cast<AudioCustomFilter*>(userData);
    if (AudioSource* source = filter->m_PlayingSource)
    {
        filter->m_PlayingSource = nullptr;
        source->Stop(true);
    }
    filter->ReleaseDSP();
    // Cleared before the filter is destroyed below, so the destructor does not remove its listener
    // while the component is still sending this event. ReleaseScriptFilter deletes the filter, so
    // nothing may use it afterwards.
    filter->m_Component = nullptr;
    if (AudioManager* manager = GetAudioManager())
        manager->ReleaseScriptFilter(filter);
}

void AudioCustomFilter::Process(const float* in, float* out, uint32_t length, int channels)
{
    if (m_Component == nullptr)
        return;
    MonoBehaviour& component = *m_Component;
    ScriptingMethodRecord* method = component.GetMethod(kScriptMessageOnAudioFilterRead);
    ScriptingObjectPtr instance = component.GetInstance();
    if (!component.GetEnabled() || method == nullptr || instance == nullptr)
        return;
    m_InCallback.store(true);
    const bool attach = !IsCurrentThreadAttachedToScripting();
    // Goes on when the thread was attached already or when attaching succeeds (nonzero). Only an
    // attachment made here is undone at the end.
    if (!attach ||
        AttachCurrentThreadToScripting(m_Domain != nullptr ? m_Domain : GetScriptingRootDomain()) != 0)
    {
        // Samples, not frames: 1024 frames of 2 channels give 2048 floats, or 8192 bytes to copy.
        // An empty block still calls the script but skips both copies, as element 0 does not
        // exist.
        const size_t count = static_cast<size_t>(length) * static_cast<size_t>(channels);
        ScriptingArrayPtr array = BlockArray(count);
        if (array != nullptr)
        {
            if (count != 0)
                std::memcpy(GetScriptingArrayElementAddress(array, 0, sizeof(float)), in,
                            count * sizeof(float));
            int32_t channelCount = channels;
            void* arguments[2] = {array, &channelCount};
            ScriptingExceptionPtr exception = nullptr;
            CallScriptingMethod(*method, instance, arguments, exception);
            if (exception != nullptr)
                LogScriptingException(reinterpret_cast<ScriptingObjectPtr>(exception), m_ComponentID);
            else if (count != 0)
                std::memcpy(out, GetScriptingArrayElementAddress(array, 0, sizeof(float)),
                            count * sizeof(float));
        }
        if (attach)
            DetachCurrentThreadFromScripting();
    }
    m_InCallback.store(false);
}
