// Native side of the audio clip's internal calls, and the managed reader and set-position
// callbacks of clips made by scripts. A null or destroyed clip raises NullReferenceException.
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingExceptionReport.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingThreadAttach.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/Object.h"

#include <cstring>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

namespace
{
// Resolves the wrapper for the script-facing calls below, so the clip is checked before their
// other arguments are.
AudioClip& SelfClip(MonoObject* self)
{
    return ScriptingToObjectChecked<AudioClip>(self);
}

// Calls the named entry point of the clip's wrapper with one argument, attached for the call
// when on a kit thread. An exception is logged with the clip and false returned.
bool InvokeAudioClipEntry(AudioClip& clip, const char* method, void* argument)
{
    // Only a thread attached here is detached at the end. When AudioClipManagedRead is the caller
    // the thread is already attached, so this call leaves it that way.
    const bool attach = !IsCurrentThreadAttachedToScripting();
    if (attach && AttachCurrentThreadToScripting(GetScriptingRootDomain()) == 0)
        return false;
    bool done = false;
    // A missing wrapper or a class without a one-argument method of this name leaves done false,
    // without a log entry.
    if (MonoObject* wrapper = GetOrCreateScriptingObject(&clip))
        if (MonoMethod* entry = mono_class_get_method_from_name(mono_object_get_class(wrapper), method, 1))
        {
            MonoObject* exception = nullptr;
            // The runtime expects an object pointer for a reference type and the address of the
            // value for a value type. So the reader passes its array itself and the position
            // callback passes the address of an integer.
            void* arguments[1] = {argument};
            // Giving an exception slot makes the runtime hand the exception back here instead of
            // letting it unwind through the native audio code that called.
            mono_runtime_invoke(entry, wrapper, arguments, &exception);
            if (exception != nullptr)
                LogScriptingException(exception, clip.GetInstanceID());
            done = exception == nullptr;
        }
    if (attach)
        DetachCurrentThreadFromScripting();
    return done;
}

// A fresh array per request: readers on different threads share nothing, and a request of any
// size fits.
void AudioClipManagedRead(AudioClip& clip, float* data, uint32_t count)
{
    // Attached before the array is made, as managed allocation needs an attached thread. It stays
    // attached until the samples are copied, because the array is referenced only from this stack.
    const bool attach = !IsCurrentThreadAttachedToScripting();
    if (attach && AttachCurrentThreadToScripting(GetScriptingRootDomain()) == 0)
        return;
    MonoArray* array = NewScriptingArray(mono_get_single_class(), count);
    // The output is written only after the callback succeeded; on a failure data keeps what it
    // held. A count of 0 still runs the callback but copies nothing.
    if (array != nullptr && InvokeAudioClipEntry(clip, "InvokePCMReaderCallback_Internal", array) &&
        count != 0)
        std::memcpy(data, GetScriptingArrayElementAddress(array, 0, sizeof(float)), count * sizeof(float));
    if (attach)
        DetachCurrentThreadFromScripting();
}

void AudioClipManagedSetPosition(AudioClip& clip, uint32_t position)
{
    // Invoked as a value type, so a local is needed whose address stays valid until the
    // synchronous call returns.
    int32_t value = static_cast<int32_t>(position);
    InvokeAudioClipEntry(clip, "InvokePCMSetPositionCallback_Internal", &value);
}

// The static instance below registers both callbacks from its constructor, during static
// initialisation, so no explicit setup call is needed.
struct AudioClipCallbackInstaller
{
    AudioClipCallbackInstaller()
    {
        AudioClipUserCallbacks callbacks;
        callbacks.read = &AudioClipManagedRead;
        callbacks.setPosition = &AudioClipManagedSetPosition;
        AudioClip::SetUserCallbacks(callbacks);
    }
} s_AudioClipCallbackInstaller;

float AudioClip_get_length(MonoObject* self)
{
    return SelfClip(self).GetLength();
}

int AudioClip_get_samples(MonoObject* self)
{
    return static_cast<int>(SelfClip(self).GetSampleCount());
}

int AudioClip_get_channels(MonoObject* self)
{
    return SelfClip(self).GetChannelCount();
}

int AudioClip_get_frequency(MonoObject* self)
{
    return SelfClip(self).GetFrequency();
}

MonoBoolean AudioClip_get_isReadyToPlay(MonoObject* self)
{
    return SelfClip(self).IsReadyToPlay() ? 1 : 0;
}

// Fills the script's array from the clip, starting at offsetSamples. The request size follows from
// the array length, not from the length of the clip.
void AudioClip_GetData(MonoObject* self, MonoArray* data, int offsetSamples)
{
    AudioClip& clip = SelfClip(self);
    if (data == nullptr)
        RaiseNullReferenceException("data");
    // Reads from before the clip would reach outside its sample memory.
    if (offsetSamples < 0)
        RaiseArgumentException("AudioClip.GetData failed; invalid offsetSamples");
    const int length = GetScriptingArrayLength(data);
    // Besides skipping empty requests this guards the division below against a channel count of
    // zero.
    if (clip.GetChannelCount() <= 0 || length == 0)
        return;
    // Sizes are counted per channel: 1000 floats for a stereo clip ask for 500 samples. The
    // division rounds down, so 1001 floats also ask for 500 and the last element is not requested.
    clip.GetData(static_cast<float*>(GetScriptingArrayElementAddress(data, 0, sizeof(float))),
                 static_cast<uint32_t>(length / clip.GetChannelCount()),
                 static_cast<uint32_t>(offsetSamples));
}

void AudioClip_SetData(MonoObject* self, MonoArray* data, int offsetSamples)
{
    AudioClip& clip = SelfClip(self);
    // The offset must lie inside the clip: with 100 samples 99 passes and 100 raises, and a clip
    // with no samples refuses every offset. The negative test comes first because the cast would
    // turn -1 into a huge number.
    if (offsetSamples < 0 || static_cast<uint32_t>(offsetSamples) >= clip.GetSampleCount())
        RaiseArgumentException("AudioClip.SetData failed; invalid offsetSamples");
    // Null and empty arrays are both refused with an ArgumentException here, whereas GetData
    // raises NullReferenceException for null and ignores an empty array.
    if (data == nullptr || GetScriptingArrayLength(data) == 0)
        RaiseArgumentException("AudioClip.SetData failed; invalid data");
    if (clip.GetChannelCount() <= 0)
        return;
    clip.SetData(static_cast<const float*>(GetScriptingArrayElementAddress(data, 0, sizeof(float))),
                 static_cast<uint32_t>(GetScriptingArrayLength(data) / clip.GetChannelCount()),
                 static_cast<uint32_t>(offsetSamples));
}

// Creates the native clip, resets it and returns its wrapper. The clip has no script-given name,
// length or format until Init_Internal is called on that wrapper.
MonoObject* AudioClip_Construct_Internal()
{
    AudioClip* clip = CreateObjectFromCode<AudioClip>();
    clip->Reset();
    return GetOrCreateScriptingObject(clip);
}

void AudioClip_Init_Internal(MonoObject* self, MonoString* name, int lengthSamples, int channels,
                             int frequency, MonoBoolean threeD, MonoBoolean stream)
{
    AudioClip& clip = SelfClip(self);
    // Kept in a local so that the character pointer passed to InitUserClip stays valid throughout
    // the call.
    const std::string clipName = ScriptingStringArgumentToString(name);
    clip.InitUserClip(clipName.c_str(), static_cast<uint32_t>(lengthSamples), channels, frequency,
                      threeD != 0, stream != 0);
}

// Covers the calls from scripts into the engine; the opposite direction, the reader and
// set-position callbacks, is set up by AudioClipCallbackInstaller.
const InternalCallBindingUnit s_AudioClipBindings(
    "AudioClip",
    {
        {"VornaEngine.AudioClip::get_length", BindInternalCall<&AudioClip_get_length>()},
        {"VornaEngine.AudioClip::get_samples", BindInternalCall<&AudioClip_get_samples>()},
        {"VornaEngine.AudioClip::get_channels", BindInternalCall<&AudioClip_get_channels>()},
        {"VornaEngine.AudioClip::get_frequency", BindInternalCall<&AudioClip_get_frequency>()},
        {"VornaEngine.AudioClip::get_isReadyToPlay", BindInternalCall<&AudioClip_get_isReadyToPlay>()},
        {"VornaEngine.AudioClip::GetData", BindInternalCall<&AudioClip_GetData>()},
        {"VornaEngine.AudioClip::SetData", BindInternalCall<&AudioClip_SetData>()},
        {"VornaEngine.AudioClip::Construct_Internal", BindInternalCall<&AudioClip_Construct_Internal>()},
        {"VornaEngine.AudioClip::Init_Internal", BindInternalCall<&AudioClip_Init_Internal>()},
    });
} // namespace
