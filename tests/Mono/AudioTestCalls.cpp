// Internal calls the audio tests use: an audio manager in its table slot whose kit mixes into a
// capture file on a clock the tests move, and a count of the live clips.
#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/AudioOutputSettings.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "tests/Support/AudioTestSignals.h"

#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Object.h"
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Nothing calls through this array. Taking the addresses makes the linker bring in the code that
// defines the registrars, even from a static library.
[[maybe_unused]] void (*const s_AudioLinkedRegistrars[])() = {
    &RegisterClass_AudioManager, &RegisterClass_AudioClip, &RegisterClass_AudioBehaviour,
    &RegisterClass_AudioSource, &RegisterClass_AudioListener};

// In seconds. It moves only when StartAudio resets it or MixAudio sets it, so the mix does not
// depend on real time.
double s_AudioTestClock = 0.0;
std::string s_AudioTestFolder;
// The engine's audio seam, installed while the audio runs, so script components reach their
// filters as in the player.
AudioModule s_AudioTestModule;
// What the audio slot held before StartAudio, which may be null; RestoreAudioSeam puts it back.
IAudio* s_AudioBeforeTests = nullptr;

double ReadAudioTestClock(void*)
{
    return s_AudioTestClock;
}

void AudioTestCalls_StartAudio()
{
    // mkdtemp writes the final name over the X characters, so the pattern must be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/vorna-audio-scripts-XXXXXX";
    s_AudioTestFolder = mkdtemp(pattern) != nullptr ? pattern : "/tmp";
    s_AudioTestClock = 0.0;
    AudioOutputSettings settings;
    settings.capturePath = s_AudioTestFolder + "/capture.wav";
    settings.clock = &ReadAudioTestClock;
    // The capture path and clock are installed before the manager is created and loaded, so they
    // are in place whenever it starts its output.
    SetAudioOutputSettings(settings);
    AudioManager* manager = CreateObjectFromCode<AudioManager>();
    manager->Reset();
    SetManagerInTable(kAudioManagerSlot, manager);
    manager->FinishLoading(kFinishLoadingDefault);
    s_AudioBeforeTests = SetIAudio(&s_AudioTestModule);
}

void AudioTestCalls_MixAudio(int frames)
{
    // The argument is the total number of frames since the start, not a step. The half frame keeps
    // rounding from losing one: 44100 frames give 44100.5 / 44100 s, which converts back to 44100
    // when cut to a whole number.
    s_AudioTestClock = (frames + 0.5) / 44100.0;
    if (AudioManager* manager = GetAudioManager())
        manager->Update();
}

void RestoreAudioSeam()
{
    // The slot is restored only while it still holds the test module, so a repeated call does not
    // overwrite something installed later.
    if (GetIAudio() == &s_AudioTestModule)
        SetIAudio(s_AudioBeforeTests);
}

void AudioTestCalls_StopAudio()
{
    // The seam goes back first, so scripts no longer reach the test module while its manager is
    // being deleted.
    RestoreAudioSeam();
    if (AudioManager* manager = GetAudioManager())
    {
        // The slot is emptied before the deletion so that no lookup through the table can return a
        // deleted manager.
        SetManagerInTable(kAudioManagerSlot, nullptr);
        DeleteObjectAndUnpersist(manager);
    }
    SetAudioOutputSettings(AudioOutputSettings());
    std::remove((s_AudioTestFolder + "/capture.wav").c_str());
    // rmdir removes only an empty folder, so the capture file has to go first.
    rmdir(s_AudioTestFolder.c_str());
}

// Stops the audio but leaves the output settings, the capture file and its folder in place. A
// StopAudio afterwards clears these too, skipping the manager that is already gone.
MonoArray* AudioTestCalls_StopAudioAndReadLeft()
{
    const std::string path = s_AudioTestFolder + "/capture.wav";
    RestoreAudioSeam();
    if (AudioManager* manager = GetAudioManager())
    {
        SetManagerInTable(kAudioManagerSlot, nullptr);
        DeleteObjectAndUnpersist(manager);
    }
    // The capture is read only after the manager that produced it has been deleted.
    AudioTestSignals::WavFile capture;
    AudioTestSignals::ReadWavFile(path, capture);
    // The samples are interleaved, so frames are samples divided by channels. Zero channels give
    // an empty array instead of a division by zero.
    const size_t frames = capture.channels > 0 ? capture.samples.size() / capture.channels : 0;
    MonoArray* left = NewScriptingArray(mono_get_single_class(), frames);
    // The left channel is the first sample of each frame: with 2 channels and 8 samples the 4
    // results come from indexes 0, 2, 4 and 6.
    for (size_t i = 0; i < frames; ++i)
        GetScriptingArrayElement<float>(left, i) = capture.samples[i * capture.channels];
    return left;
}

int AudioTestCalls_CountAudioClips()
{
    std::vector<Object*> clips;
    return Object::FindAllDerivedObjectPointers(AudioClip::kClassID, &clips, false);
}

// 1 when the script's OnAudioFilterRead filter is bypassed, 0 when it is let through, -1 without
// a filter.
int AudioTestCalls_ScriptFilterBypass(MonoObject* script)
{
    MonoBehaviour& behaviour = ScriptingToObjectChecked<MonoBehaviour>(script);
    AudioManager* manager = GetAudioManager();
    AudioCustomFilter* filter = manager != nullptr ? manager->FindScriptFilterOf(behaviour) : nullptr;
    bool bypass = false;
    // The checks run left to right, so the DSP is asked only when it exists. A failed query also
    // gives -1, so it is not mistaken for a filter that is let through.
    if (filter == nullptr || filter->GetDSP() == nullptr ||
        filter->GetDSP()->getBypass(&bypass) != AudioKit::kOK)
        return -1;
    return bypass ? 1 : 0;
}

void AudioTestCalls_SetBypassEffects(MonoObject* source, MonoBoolean bypass)
{
    ScriptingToObjectChecked<AudioSource>(source).m_BypassEffects = bypass != 0;
}

// Registered during static initialization under the full C# names, which must match the managed
// declarations.
const InternalCallBindingUnit s_AudioTestCalls(
    "Tests.AudioTestCalls",
    {
        {"VornaEngine.Tests.AudioTestCalls::StartAudio", BindInternalCall<&AudioTestCalls_StartAudio>()},
        {"VornaEngine.Tests.AudioTestCalls::MixAudio", BindInternalCall<&AudioTestCalls_MixAudio>()},
        {"VornaEngine.Tests.AudioTestCalls::StopAudio", BindInternalCall<&AudioTestCalls_StopAudio>()},
        {"VornaEngine.Tests.AudioTestCalls::CountAudioClips",
         BindInternalCall<&AudioTestCalls_CountAudioClips>()},
        {"VornaEngine.Tests.AudioTestCalls::StopAudioAndReadLeft",
         BindInternalCall<&AudioTestCalls_StopAudioAndReadLeft>()},
        {"VornaEngine.Tests.AudioTestCalls::ScriptFilterBypass",
         BindInternalCall<&AudioTestCalls_ScriptFilterBypass>()},
        {"VornaEngine.Tests.AudioTestCalls::SetBypassEffects",
         BindInternalCall<&AudioTestCalls_SetBypassEffects>()},
    });
} // namespace
