#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioLowPassFilter.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Modules/IPhysics.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "tests/Audio/AudioSceneFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
class AudioSourceTest : public AudioSceneTest
{
};
} // namespace

using AudioTestSignals::EncodeOggVorbis;
using AudioTestSignals::EncodeWav;
using AudioTestSignals::Sine;

// The components' mix against a plain per-sample mix in double precision of the same decoded
// inputs: a looping Ogg clip at half volume, a 3D one-shot ten units to the right of the listener
// under the logarithmic rolloff, and a clip played one second from now, which starts at exactly
// that frame of the DSP clock.
TEST_F(AudioSourceTest, SceneMixMatchesTheOfflineReference)
{
    const uint32_t total = 2 * kRate;
    const std::vector<float> music = Sine(220.0, 20000, kRate, 1, 0.6f);
    const std::vector<uint8_t> musicOgg = EncodeOggVorbis(music, 1, kRate);
    const std::vector<float> musicDecoded = AudioTestSignals::DecodeOggVorbis(musicOgg);
    ASSERT_EQ(musicDecoded.size(), music.size());
    const std::vector<float> shot = Sine(880.0, 30000, kRate, 1, 0.7f, 0.4);
    const std::vector<float> later = AudioTestSignals::Noise(10000, 1, 0.4f, 3);

    AddTo<AudioListener>(MakeObject("Ear", Vector3f(0.0f, 0.0f, 0.0f)));
    AudioSource* musicSource = MakeSource("Music", Vector3f(0.0f, 0.0f, 0.0f));
    musicSource->SetAudioClip(MakeClip(musicOgg, false, AudioClip::kCompressedInMemory, 14));
    musicSource->SetVolume(0.5f);
    musicSource->SetLoop(true);
    musicSource->Play();
    AudioSource* shotSource = MakeSource("Shot", Vector3f(10.0f, 0.0f, 0.0f));
    shotSource->PlayOneShot(MakeClip(EncodeWav(shot, 1, kRate, 0), true), 1.0f);
    AudioSource* laterSource = MakeSource("Later", Vector3f(0.0f, 0.0f, 0.0f));
    laterSource->SetAudioClip(MakeClip(EncodeWav(later, 1, kRate, 0), false));
    laterSource->Play(-1.0);

    for (uint32_t at = 4096; at < total + 4096; at += 4096)
        MixTo(at);
    EXPECT_TRUE(musicSource->IsPlaying());
    EXPECT_EQ(shotSource->GetOneShotCount(), 0); // ended and removed
    const AudioTestSignals::WavFile capture = FinishScene();
    ASSERT_GE(capture.samples.size(), static_cast<size_t>(total) * 2);
    const double shotGain = 1.0 / 10.0;
    double largest = 0.0;
    size_t worst = 0;
    for (uint32_t n = 0; n < total; ++n)
    {
        const double centre = 0.5 * musicDecoded[n % musicDecoded.size()] +
                              (n >= uint32_t(kRate) && n - kRate < later.size() ? later[n - kRate] : 0.0);
        const double right = centre + (n < shot.size() ? shotGain * shot[n] : 0.0);
        for (double error :
             {std::abs(capture.samples[n * 2] - centre), std::abs(capture.samples[n * 2 + 1] - right)})
            if (error > largest)
            {
                largest = error;
                worst = n;
            }
    }
    EXPECT_LE(largest, 1e-5) << "at frame " << worst;
}

// A start at an absolute DSP time leaves the paused interval out: pausing before it moves the
// start later by exactly the time spent paused, and the paused source resumes where it was.
TEST_F(AudioSourceTest, PauseAndResumeShiftScheduledStarts)
{
    const std::vector<float> tone = Sine(441.0, 8192, kRate, 1, 0.5f, 0.3);
    AudioSource* source = MakeSource("Scheduled", Vector3f(0.0f, 0.0f, 0.0f));
    source->SetAudioClip(MakeClip(EncodeWav(tone, 1, kRate, 0), false));
    source->Play(1.0);
    MixTo(8192);
    m_Manager->SetPause(true);
    m_Manager->SetPause(true);
    EXPECT_TRUE(m_Manager->IsSourcePausedListed(source));
    MixTo(20480);
    m_Manager->SetPause(false);
    m_Manager->SetPause(false);
    const uint64_t paused = m_Manager->GetPausedDSPTime();
    EXPECT_EQ(paused, 12288u);
    EXPECT_TRUE(m_Manager->IsSourcePlayingListed(source));
    const uint64_t start = kRate + paused;
    MixTo(start + 8192 + 4096);
    const AudioTestSignals::WavFile capture = FinishScene();
    ASSERT_GE(capture.samples.size(), (start + 8192 + 1024) * 2);
    for (size_t n = 0; n < start + 8192 + 1024; ++n)
    {
        const double wanted = n >= start && n - start < tone.size() ? tone[n - start] : 0.0;
        ASSERT_NEAR(capture.samples[n * 2], wanted, 1e-6) << n;
    }
}

// Setting the game object inactive stops the source and gives its two channel groups back;
// active again, the source makes new ones and plays on awake from the start of its clip.
TEST_F(AudioSourceTest, DeactivationReleasesTheGroupsAndActivationPlaysAgain)
{
    const std::vector<float> tone = Sine(441.0, 12288, kRate, 1, 0.5f);
    GameObject* gameObject = MakeObject("Toggled", Vector3f(0.0f, 0.0f, 0.0f));
    AudioSource* source = AddTo<AudioSource>(gameObject);
    source->SetAudioClip(MakeClip(EncodeWav(tone, 1, kRate, 0), false));
    source->Play();
    MixTo(4096);
    ASSERT_NE(source->GetDryGroup(), nullptr);

    gameObject->SetActive(0);
    EXPECT_EQ(source->GetDryGroup(), nullptr);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(m_Manager->IsSourcePlayingListed(source));
    MixTo(8192);

    gameObject->SetActive(1);
    EXPECT_NE(source->GetDryGroup(), nullptr);
    EXPECT_TRUE(source->IsPlaying());
    MixTo(8192 + tone.size() + 4096);
    const AudioTestSignals::WavFile capture = FinishScene();
    ASSERT_GE(capture.samples.size(), (8192 + tone.size()) * 2);
    for (size_t n = 0; n < 8192 + tone.size(); ++n)
    {
        const double wanted = n < 4096 ? tone[n] : n < 8192 ? 0.0 : tone[n - 8192];
        ASSERT_NEAR(capture.samples[n * 2], wanted, 1e-6) << n;
    }
}

// A source made on the main thread while the audio runs has its groups at once; one made for the
// loading thread leaves the kit alone until it finishes loading.
TEST_F(AudioSourceTest, ASourceMadeOnTheMainThreadHasItsGroupsAtOnce)
{
    AudioSource* made = CreateObjectFromCode<AudioSource>();
    EXPECT_NE(made->GetDryGroup(), nullptr);
    AudioSource* loaded =
        CreateObjectFromCode<AudioSource>(MemoryLabel::BaseObject, kCreateObjectFromNonMainThread);
    EXPECT_EQ(loaded->GetDryGroup(), nullptr);
    DeleteObjectAndUnpersist(made);
    DeleteObjectAndUnpersist(loaded);
}

TEST_F(AudioSourceTest, RolloffModelsFollowTheirClosedForms)
{
    struct Row
    {
        const char* name;
        int mode;
        float minDistance;
        float maxDistance;
        float rolloffScale;
        float distance;
        float gain;
    };
    const Row rows[] = {
        {"logarithmic inside the minimum", 0, 2.0f, 500.0f, 1.0f, 1.0f, 1.0f},
        {"logarithmic at 10", 0, 2.0f, 500.0f, 1.0f, 10.0f, 0.2f},
        {"logarithmic scaled", 0, 2.0f, 500.0f, 2.0f, 10.0f, 2.0f / 18.0f},
        {"logarithmic at 0 with minimum 0", 0, 0.0f, 500.0f, 1.0f, 0.0f, 0.0f},
        {"linear halfway", 1, 10.0f, 30.0f, 1.0f, 20.0f, 0.5f},
        {"linear beyond the maximum", 1, 10.0f, 30.0f, 1.0f, 40.0f, 0.0f},
        {"linear with equal distances", 1, 10.0f, 10.0f, 1.0f, 50.0f, 1.0f},
        {"custom halfway down the default curve", 2, 1.0f, 100.0f, 1.0f, 50.0f, 0.5f},
        {"unknown mode", 7, 1.0f, 100.0f, 1.0f, 50.0f, 1.0f},
    };
    AudioSource* source = MakeSource("Rolloff", Vector3f(0.0f, 0.0f, 0.0f));
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        m_Manager->m_RolloffScale = row.rolloffScale;
        source->SetRolloffMode(row.mode);
        source->SetMinDistance(row.minDistance);
        source->m_MaxDistance = row.maxDistance;
        EXPECT_NEAR(source->CalculateRolloff(row.distance), row.gain, 1e-6);
    }
    // A maximum below the minimum stores the minimum.
    source->SetMinDistance(5.0f);
    source->SetMaxDistance(2.0f);
    EXPECT_EQ(source->GetMaxDistance(), 5.0f);
}

TEST_F(AudioSourceTest, PlayRestartsAndRefusesWhatCannotPlay)
{
    const std::vector<uint8_t> wav = EncodeWav(Sine(441.0, 44100, kRate, 1, 0.5f), 1, kRate, 16);
    AudioSource* source = MakeSource("Player", Vector3f(0.0f, 0.0f, 0.0f));
    AudioClip* clip = MakeClip(wav, false);
    source->SetAudioClip(clip);
    source->Play();
    MixTo(4096);
    const AudioKit::Channel first = source->GetMainChannel();
    uint32_t position = 0;
    AudioKit::Channel(first).getPosition(&position, AudioKit::kTimeUnitPCM);
    EXPECT_GT(position, 0u);
    source->Play();
    EXPECT_NE(source->GetMainChannel(), first);
    EXPECT_TRUE(source->IsPlaying());

    LogCapture log;
    source->SetPitch(NAN);
    EXPECT_TRUE(log.Contains("Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!"));
    source->SetPitch(INFINITY);
    EXPECT_TRUE(log.Contains("Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!"));
    EXPECT_EQ(source->GetPitch(), 1.0f);
    source->SetPitch(2.0f);
    float frequency = 0.0f;
    AudioKit::Channel(source->GetMainChannel()).getFrequency(&frequency);
    EXPECT_FLOAT_EQ(frequency, 2.0f * kRate);

    source->Stop(true);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(m_Manager->IsSourcePlayingListed(source));

    source->SetEnabled(false);
    source->Play();
    EXPECT_TRUE(log.Contains("Can not play a disabled audio source"));
    EXPECT_TRUE(source->GetMainChannel().IsNull());
    // Enabled again, a source plays on awake: this one is told not to.
    source->SetPlayOnAwake(false);
    source->SetEnabled(true);
    EXPECT_TRUE(source->GetMainChannel().IsNull());

    m_Manager->m_DisableAudio = true;
    source->Play();
    source->PlayOneShot(clip, 1.0f);
    EXPECT_TRUE(source->GetMainChannel().IsNull());
    EXPECT_EQ(source->GetOneShotCount(), 0);
    m_Manager->m_DisableAudio = false;

    // One-shots take the source's volume times their scale.
    source->SetVolume(0.5f);
    source->PlayOneShot(clip, 0.5f);
    ASSERT_EQ(source->GetOneShotCount(), 1);
    EXPECT_TRUE(m_Manager->IsSourcePlayingListed(source));
}

// The listener passes its place to the kit: a source on the listener's right is heard on the
// right, and moving the listener past it swaps the sides.
TEST_F(AudioSourceTest, ListenerPositionDecidesTheSide)
{
    const std::vector<float> tone = Sine(441.0, 44100, kRate, 1, 0.5f);
    GameObject* ear = MakeObject("Ear", Vector3f(0.0f, 0.0f, 0.0f));
    AddTo<AudioListener>(ear);
    AudioSource* source = MakeSource("Right", Vector3f(1.0f, 0.0f, 0.0f));
    source->SetAudioClip(MakeClip(EncodeWav(tone, 1, kRate, 0), true));
    source->Play();
    MixTo(4096);
    ear->QueryTransform()->SetPosition(Vector3f(2.0f, 0.0f, 0.0f));
    MixTo(8192);
    const AudioTestSignals::WavFile capture = FinishScene();
    ASSERT_GE(capture.samples.size(), 8192u * 2);
    const double leftFirst = AudioTestSignals::ChannelRms(capture.samples, 2, 0, 1024, 2048);
    const double rightFirst = AudioTestSignals::ChannelRms(capture.samples, 2, 1, 1024, 2048);
    const double leftLater = AudioTestSignals::ChannelRms(capture.samples, 2, 0, 5120, 2048);
    const double rightLater = AudioTestSignals::ChannelRms(capture.samples, 2, 1, 5120, 2048);
    EXPECT_LT(leftFirst, 1e-6);
    EXPECT_GT(rightFirst, 0.3);
    EXPECT_GT(leftLater, 0.3);
    EXPECT_LT(rightLater, 1e-6);
}

// A source moves at its rigid body's velocity when the physics has one, else at the speed of
// its movement since the last update.
TEST_F(AudioSourceTest, VelocityComesFromTheRigidBodyWhenThereIsOne)
{
    struct MovingBody : IPhysics
    {
        bool has = true;
        bool GetRigidbodyVelocity(const Object&, Vector3f& velocity) override
        {
            velocity = Vector3f(3.0f, 0.0f, -4.0f);
            return has;
        }
    } physics;
    IPhysics* previous = SetIPhysics(&physics);
    const std::vector<uint8_t> wav = EncodeWav(Sine(441.0, 44100, kRate, 1, 0.5f), 1, kRate, 16);
    AudioSource* source = MakeSource("Moving", Vector3f(0.0f, 0.0f, 0.0f));
    source->SetAudioClip(MakeClip(wav, true));
    source->Play();
    AudioKit::Vector velocity{};
    source->UpdateSource();
    AudioKit::Channel(source->GetMainChannel()).get3DAttributes(nullptr, &velocity);
    EXPECT_EQ(velocity.x, 3.0f);
    EXPECT_EQ(velocity.z, -4.0f);
    physics.has = false;
    source->UpdateSource();
    AudioKit::Channel(source->GetMainChannel()).get3DAttributes(nullptr, &velocity);
    EXPECT_EQ(velocity.x, 0.0f) << "a source that has not moved";
    SetIPhysics(previous);
}

// Without a clip a source plays its first filter only when that is a script filter: a built-in
// filter gives the warning, no filter at all gives nothing.
TEST_F(AudioSourceTest, WithoutAClipOnlyAScriptFilterPlays)
{
    AudioSource* bare = MakeSource("Bare", Vector3f(0.0f, 0.0f, 0.0f));
    AudioSource* filtered = MakeSource("Filtered", Vector3f(0.0f, 0.0f, 0.0f));
    AddTo<AudioLowPassFilter>(filtered->GetGameObject());
    LogCapture log;
    bare->Play();
    EXPECT_TRUE(bare->GetMainChannel().IsNull());
    EXPECT_FALSE(log.Contains("Only custom filters can be played"));
    filtered->Play();
    EXPECT_TRUE(filtered->GetMainChannel().IsNull());
    EXPECT_TRUE(log.Contains("Only custom filters can be played. Please add a custom filter or an audioclip "
                             "to the audiosource (Filtered)."));
}

// A streamed clip whose stream ended hands it to the next play; the source that played it
// forgets the ended channel at its next update and leaves the manager's lists.
TEST_F(AudioSourceTest, AReusedStreamIsDroppedByItsFormerSource)
{
    AudioClip* clip = MakeClip(EncodeOggVorbis(Sine(441.0, 4410, kRate, 1, 0.5f), 1, kRate), false,
                               AudioClip::kCompressedInMemory, 14);
    AudioSource* first = MakeSource("First", Vector3f(0.0f, 0.0f, 0.0f));
    first->SetAudioClip(clip);
    first->Play();
    AudioKit::Channel channel = first->GetMainChannel();
    ASSERT_FALSE(channel.IsNull());
    channel.stop();
    AudioSource* second = MakeSource("Second", Vector3f(0.0f, 0.0f, 0.0f));
    second->SetAudioClip(clip);
    second->Play();
    EXPECT_FALSE(second->GetMainChannel().IsNull());
    EXPECT_EQ(clip->GetStreamInstanceCount(), 1);
    MixTo(1024);
    EXPECT_TRUE(first->GetMainChannel().IsNull());
    EXPECT_FALSE(m_Manager->IsSourcePlayingListed(first));
    EXPECT_FALSE(m_Manager->IsSourcePausedListed(first));
}

// An audio-system reload (a changed speaker mode) gives every source its groups again.
TEST_F(AudioSourceTest, AReloadedSystemGivesSourcesTheirGroups)
{
    AudioSource* source = MakeSource("Player", Vector3f(0.0f, 0.0f, 0.0f));
    ASSERT_NE(source->GetDryGroup(), nullptr);
    m_Manager->m_DefaultSpeakerMode = 7;
    m_Manager->FinishLoading(kFinishLoadingDefault);
    EXPECT_EQ(m_Manager->GetActiveSpeakerMode(), 7);
    EXPECT_NE(source->GetDryGroup(), nullptr);
}

// Of two enabled listeners the one enabled first is the active one for the sources' distance
// curves; disabled, it hands that to the other.
TEST_F(AudioSourceTest, TheFirstEnabledListenerIsTheActiveOne)
{
    AudioListener* first = AddTo<AudioListener>(MakeObject("Near", Vector3f(0.0f, 0.0f, 0.0f)));
    AudioListener* second = AddTo<AudioListener>(MakeObject("Far", Vector3f(0.0f, 0.0f, 0.0f)));
    EXPECT_EQ(m_Manager->GetActiveListener(), first);
    first->SetEnabled(false);
    EXPECT_EQ(m_Manager->GetActiveListener(), second);
    first->SetEnabled(true);
    EXPECT_EQ(m_Manager->GetActiveListener(), second);
}
