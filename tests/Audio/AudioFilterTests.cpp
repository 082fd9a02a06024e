/*
 * Plays tones and clicks through filters and reverb zones and measures the captured mix, or reads
 * parameters back from the kit's DSP and reverb objects. Component fields are plain values:
 * clamping happens in CheckConsistency, and the kit sees them once UpdateParameters, FinishLoading
 * or enabling the filter passes them on. Tests that measure sound end their scene to read the
 * capture, so each case in their loops starts with a fresh TearDown and SetUp.
 */
#include "Runtime/Audio/AudioChorusFilter.h"
#include "Runtime/Audio/AudioEchoFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioLowPassFilter.h"
#include "Runtime/Audio/AudioReverbFilter.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/AudioSource.h"
#include "tests/Audio/AudioSceneFixture.h"

#include <cmath>
#include <gtest/gtest.h>

using AudioTestSignals::ChannelRms;
using AudioTestSignals::EncodeWav;
using AudioTestSignals::Sine;

namespace
{
class AudioFilterTest : public AudioSceneTest
{
  protected:
    // The steady level (dB against the tone's own) of a 2D tone through what the scene holds.
    double MixedToneDecibels(AudioSource* source, double frequency)
    {
        // The clip is exactly as long as the mix, so the tone sounds through the whole measured
        // stretch.
        const uint32_t frames = 16384;
        source->SetAudioClip(
            MakeClip(EncodeWav(Sine(frequency, frames, kRate, 1, 0.5f), 1, kRate, 0), false));
        source->Play();
        for (uint32_t at = 4096; at <= frames; at += 4096)
            MixTo(at);
        // The capture can be read only once the scene is finished, so this helper can measure once
        // per set-up.
        const AudioTestSignals::WavFile capture = FinishScene();
        // The first 4096 frames are left out, as the filter is still settling there. A sine of
        // amplitude 0.5 has an RMS of 0.5 / sqrt(2), about 0.354, so an unchanged tone measures 0
        // dB.
        return 20.0 * std::log10(ChannelRms(capture.samples, 2, 0, 4096, frames - 4096) / (0.5 * M_SQRT1_2));
    }
    // Reads what the kit's DSP holds, not the component's field, so it shows whether a value was
    // really passed on. EXPECT_NE does not stop the test, hence the second check before the
    // pointer is used; without a DSP the result stays -1.
    float DSPParameter(AudioFilter* filter, int index)
    {
        float value = -1.0f;
        EXPECT_NE(filter->GetExistingDSP(), nullptr);
        if (filter->GetExistingDSP() != nullptr)
            filter->GetExistingDSP()->getParameter(index, &value);
        return value;
    }
};
} // namespace

// A low-pass on the source's game object cuts a tone two octaves above its cutoff by the
// second-order Butterworth amount; bypassing the source's effects, or disabling the filter,
// passes the tone unchanged.
TEST_F(AudioFilterTest, LowPassOnASourceCutsAToneByItsExpectedAmount)
{
    struct Row
    {
        const char* name;
        bool bypassEffects;
        bool filterEnabled;
        double decibels;
    };
    // The tone at 4000 Hz is 4 times the 1000 Hz cutoff, and 4 to the power of 4 is 256, so the
    // level is -10 * log10(257), about -24.1 dB.
    const double butterworth = -10.0 * std::log10(1.0 + std::pow(4.0, 4.0));
    const Row rows[] = {
        {"filtered", false, true, butterworth},
        {"effects bypassed", true, true, 0.0},
        {"filter disabled", false, false, 0.0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The framework has already run SetUp before the test body, so the loop takes that scene
        // down first. The last one is left for the framework's own TearDown.
        TearDown();
        SetUp();
        GameObject* gameObject = MakeObject("Filtered", Vector3f(0.0f, 0.0f, 0.0f));
        AudioLowPassFilter* filter = AddTo<AudioLowPassFilter>(gameObject);
        filter->m_CutoffFrequency = 1000.0f;
        // Writing the field does not reach a DSP that already exists; this call passes the cutoff
        // on, and parameter 0 reads it back.
        filter->UpdateParameters();
        EXPECT_FLOAT_EQ(DSPParameter(filter, 0), 1000.0f);
        filter->SetEnabled(row.filterEnabled);
        AudioSource* source = AddTo<AudioSource>(gameObject);
        source->m_BypassEffects = row.bypassEffects;
        // Half a decibel is allowed, far less than the 24 dB between the filtered and the
        // unfiltered rows.
        EXPECT_NEAR(MixedToneDecibels(source, 4000.0), row.decibels, 0.5);
    }
}

// A filter on the listener's game object processes the "FX" groups; a source bypassing listener
// effects is not touched.
TEST_F(AudioFilterTest, ListenerFiltersProcessOnlyTheFXGroups)
{
    for (bool bypassListenerEffects : {false, true})
    {
        SCOPED_TRACE(bypassListenerEffects ? "bypassing" : "through the listener's filter");
        TearDown();
        SetUp();
        // The filter comes after the listener: it joins when it is added.
        GameObject* ear = MakeObject("Ear", Vector3f(0.0f, 0.0f, 0.0f));
        AddTo<AudioListener>(ear);
        AudioLowPassFilter* filter = AddTo<AudioLowPassFilter>(ear);
        filter->m_CutoffFrequency = 1000.0f;
        filter->UpdateParameters();
        AudioSource* source = MakeSource("Heard", Vector3f(0.0f, 0.0f, 0.0f));
        source->m_BypassListenerEffects = bypassListenerEffects;
        // The cutoff and tone are the same as in the source test, so the cut is again about -24.1
        // dB; a bypassing source keeps its 0 dB.
        const double expected = bypassListenerEffects ? 0.0 : -10.0 * std::log10(1.0 + std::pow(4.0, 4.0));
        EXPECT_NEAR(MixedToneDecibels(source, 4000.0), expected, 0.5);
    }
}

// Out-of-range fields are corrected in the component first, then the values are followed into the
// DSP. One game object carries all four filters, as no sound is played here.
TEST_F(AudioFilterTest, LoadedValuesAreClampedAndPresetsOverrideTheirFields)
{
    GameObject* gameObject = MakeObject("Filters", Vector3f(0.0f, 0.0f, 0.0f));
    AudioChorusFilter* chorus = AddTo<AudioChorusFilter>(gameObject);
    // A delay of 0 is below the least allowed and is raised to 0.1.
    chorus->m_Delay = 0.0f;
    chorus->CheckConsistency();
    EXPECT_FLOAT_EQ(chorus->m_Delay, 0.1f);
    AudioEchoFilter* echo = AddTo<AudioEchoFilter>(gameObject);
    echo->m_Delay = 20000;
    // NaN compares false with every number, so a clamp made of plain comparisons can let it
    // through; it has to end up as 0.
    echo->m_DecayRatio = NAN;
    echo->CheckConsistency();
    EXPECT_EQ(echo->m_Delay, 5000u);
    EXPECT_EQ(echo->m_DecayRatio, 0.0f);
    echo->UpdateParameters();
    EXPECT_FLOAT_EQ(DSPParameter(echo, 0), 5000.0f);

    AudioLowPassFilter* lowPass = AddTo<AudioLowPassFilter>(gameObject);
    // A curve with no keys must get one back, so that later reads of key 0 have something to
    // return. The count is asserted before GetKey(0) for the same reason.
    lowPass->m_LowpassLevelCustomCurve.RemoveKeys(0, lowPass->m_LowpassLevelCustomCurve.GetKeyCount());
    lowPass->m_CutoffFrequency = 50000.0f;
    lowPass->CheckConsistency();
    EXPECT_FLOAT_EQ(lowPass->m_CutoffFrequency, 22000.0f);
    ASSERT_EQ(lowPass->m_LowpassLevelCustomCurve.GetKeyCount(), 1);
    EXPECT_FLOAT_EQ(lowPass->m_LowpassLevelCustomCurve.GetKey(0).value, 0.0f);

    AudioReverbFilter* reverb = AddTo<AudioReverbFilter>(gameObject);
    reverb->m_Room = -50.0f;
    reverb->m_DryLevel = -20.0f;
    // The preset's room of -1000 has to win over the -50 stored above.
    reverb->m_ReverbPreset = 1;
    reverb->UpdateParameters();
    EXPECT_FLOAT_EQ(DSPParameter(reverb, 1), -1000.0f); // GENERIC's room
    EXPECT_FLOAT_EQ(DSPParameter(reverb, 3), 1.49f);
    EXPECT_FLOAT_EQ(DSPParameter(reverb, 0), -20.0f); // the dry level stays the filter's
    reverb->m_ReverbPreset = AudioReverbFilter::kUserPreset;
    // The room is set again so that the user preset has a known value to pass on, whatever the
    // GENERIC update left in the field.
    reverb->m_Room = -50.0f;
    reverb->UpdateParameters();
    EXPECT_FLOAT_EQ(DSPParameter(reverb, 1), -50.0f);

    // Disabled, a filter's DSP is bypassed, not removed; enabled again it pushes its parameters.
    lowPass->SetEnabled(false);
    bool bypass = false;
    lowPass->GetExistingDSP()->getBypass(&bypass);
    EXPECT_TRUE(bypass);
    // Changed while the filter is disabled and without UpdateParameters, so 700 can reach the DSP
    // only through enabling it.
    lowPass->m_CutoffFrequency = 700.0f;
    lowPass->SetEnabled(true);
    lowPass->GetExistingDSP()->getBypass(&bypass);
    EXPECT_FALSE(bypass);
    EXPECT_FLOAT_EQ(DSPParameter(lowPass, 0), 700.0f);
}

TEST_F(AudioFilterTest, ReverbZonesTakeTheirPresetAndClamps)
{
    GameObject* gameObject = MakeObject("Zone", Vector3f(0.0f, 0.0f, 0.0f));
    AudioReverbZone* zone = AddTo<AudioReverbZone>(gameObject);
    EXPECT_EQ(zone->m_Room, -1000); // GENERIC from the start
    // Asserted because each row below reads the properties back through this pointer.
    ASSERT_NE(zone->GetReverb(), nullptr);
    struct Row
    {
        const char* name;
        int preset;
        int storedRoom;
        int room;
    };
    // The expected room is taken from the kit's own preset table, so the row does not repeat its
    // number.
    const AudioKit::ReverbProperties* livingRoom = AudioKit::GetReverbPreset(5);
    const Row rows[] = {
        {"a kit preset replaces the stored values", 5, -123, livingRoom->room},
        {"the user preset keeps them", 27, -123, -123},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The same zone serves both rows, so each field is written again; otherwise the second row
        // would start from the values corrected in the first.
        zone->m_ReverbPreset = row.preset;
        zone->m_Room = row.storedRoom;
        zone->m_RoomRolloffFactor = 4.0f;
        zone->m_MinDistance = -3.0f;
        zone->m_MaxDistance = -5.0f;
        // Fields are corrected before loading finishes, so the kit's reverb receives the final
        // values. Both negative distances end at 0.
        zone->CheckConsistency();
        zone->FinishLoading(kFinishLoadingFromFile);
        EXPECT_EQ(zone->m_Room, row.room);
        EXPECT_EQ(zone->m_RoomRolloffFactor, 0.0f);
        EXPECT_EQ(zone->m_MinDistance, 0.0f);
        EXPECT_EQ(zone->m_MaxDistance, 0.0f);
        AudioKit::ReverbProperties sent{};
        // Reads the room back from the kit, which shows that the zone's value was sent and not
        // just stored.
        zone->GetReverb()->getProperties(&sent);
        EXPECT_EQ(sent.room, row.room);
    }
}

// A source inside a zone is heard with the zone's reverb added; one that bypasses reverb zones
// is heard dry, sample for sample.
TEST_F(AudioFilterTest, SourcesInsideAZoneGetItsReverbUnlessTheyBypassZones)
{
    // One sample of 0.8 followed by 63 of silence: whatever is heard after frame 64 can come only
    // from the reverb.
    std::vector<float> click(64, 0.0f);
    click[0] = 0.8f;
    double tails[2] = {};
    for (int bypass = 0; bypass < 2; ++bypass)
    {
        SCOPED_TRACE(bypass ? "bypassing" : "in the zone");
        TearDown();
        SetUp();
        AddTo<AudioListener>(MakeObject("Ear", Vector3f(0.0f, 0.0f, 0.0f)));
        AudioReverbZone* zone = AddTo<AudioReverbZone>(MakeObject("Hall", Vector3f(0.0f, 0.0f, 0.0f)));
        zone->m_ReverbPreset = 8; // CONCERTHALL
        // The preset number is only a field until loading finishes and applies it to the zone's
        // reverb.
        zone->FinishLoading(kFinishLoadingDefault);
        AudioSource* source = MakeSource("Click", Vector3f(0.0f, 0.0f, 0.0f));
        source->m_BypassReverbZones = bypass != 0;
        source->SetAudioClip(MakeClip(EncodeWav(click, 1, kRate, 0), false));
        source->Play();
        for (uint32_t at = 4096; at <= 16384; at += 4096)
            MixTo(at);
        const AudioTestSignals::WavFile capture = FinishScene();
        // Two channels of 16384 frames make 32768 samples; a shorter capture would be read past
        // its end below.
        ASSERT_GE(capture.samples.size(), 16384u * 2);
        // The click itself arrives at full level in both cases, so the reverb is added to the dry
        // sound and does not replace it.
        EXPECT_NEAR(capture.samples[0], 0.8f, 1e-6);
        // Measures the left channel from frame 64 to the end, 16320 frames that are silent in the
        // clip's own signal.
        tails[bypass] = ChannelRms(capture.samples, 2, 0, 64, 16384 - 64);
    }
    EXPECT_GT(tails[0], 1e-4);
    // Compared with exactly 0, as a source that bypasses the zone must leave not even a faint
    // tail.
    EXPECT_EQ(tails[1], 0.0);
}
