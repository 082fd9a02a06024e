/*
 * Plays a movie into a view, or frame by frame into a texture. LoadVideo creates an asset, waits
 * for it to finish loading and then builds the playback item, after which the delegate hears that
 * the player is ready and Play is allowed. In texture mode the caller polls CurFrameTexture, which
 * reads frames until they catch up with the playback clock. Deferred work goes through the post
 * function when there is one and otherwise runs at once or at the next poll.
 */
#include "Classes/Vorna/VideoPlayer.h"

#include "Classes/Vorna/MoviePlayback.h"
#include "Classes/Vorna/VideoPlayerView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
bool s_AudioRouteChanged = false;
} // namespace

// Posted closures hold this flag weakly beside the raw player pointer. One that runs after the
// player is gone finds the flag expired or false and leaves without touching the player.
VideoPlayer::VideoPlayer(Post post) : m_Post(std::move(post)), m_Alive(std::make_shared<bool>(true)) {}

VideoPlayer::~VideoPlayer()
{
    *m_Alive = false;
    UnloadPlayer();
}

bool VideoPlayer::CanPlayToTexture(const std::string& url)
{
    return IsFileURL(url);
}

void VideoPlayer::AudioRouteChanged()
{
    s_AudioRouteChanged = true;
}

void VideoPlayer::ReportError(const std::string& description, const std::string& failureReason,
                              const char* category)
{
    std::printf("[%s]Error: %s\n", category, description.c_str());
    std::printf("%s\n", failureReason.c_str());
}

void VideoPlayer::ReportErrorWithString(const std::string& text, const char* category)
{
    std::printf("[%s]Error: %s\n", category, text.c_str());
}

// True means only that an asset was made; later failures are printed, not returned.
bool VideoPlayer::LoadVideo(const std::string& url)
{
    std::shared_ptr<MediaAsset> asset = GetMediaSource().CreateAsset(url);
    if (!asset)
        return false;
    // The keys ("tracks", "playable") are loaded with the asset, or arrive later (a download);
    // the answer goes to the main queue. Only the newest load reaches the player.
    AwaitAsset(asset, url, ++m_LoadNumber);
    return true;
}

// Without a post function the closure runs before this call returns. The load number settles
// overlapping loads: once load 2 has started, the waiting closure of load 1 finds 1 != 2 and drops
// its asset.
void VideoPlayer::AwaitAsset(const std::shared_ptr<MediaAsset>& asset, const std::string& url, int loadNumber)
{
    std::weak_ptr<bool> alive = m_Alive;
    auto prepare = [this, alive, asset, url, loadNumber]
    {
        const std::shared_ptr<bool> living = alive.lock();
        if (!living || !*living || loadNumber != m_LoadNumber)
            return;
        // Asked again on the next turn while its keys are still on their way.
        if (m_Post && asset->IsLoading())
            AwaitAsset(asset, url, loadNumber);
        else
            PrepareAsset(asset, url);
    };
    if (m_Post)
        m_Post(prepare);
    else
        prepare();
}

void VideoPlayer::PrepareAsset(const std::shared_ptr<MediaAsset>& asset, const std::string& url)
{
    if (asset->IsLoading())
    {
        // No main queue to wait on: the movie has not arrived.
        ReportErrorWithString("The movie has not arrived yet", "prepareAsset");
        return;
    }
    const std::string loadError = asset->GetLoadError();
    if (!loadError.empty())
    {
        ReportError(loadError, "The movie's tracks could not be loaded.", "prepareAsset");
        return;
    }
    if (!asset->IsPlayable())
    {
        ReportErrorWithString("Item cannot be played", "prepareAsset");
        return;
    }
    // The new item is made before the old one is released, so a movie that fails up to here leaves
    // the previous one in place.
    std::unique_ptr<MediaPlayback> item = MoviePlayback::Create(*asset);
    if (!item)
    {
        ReportErrorWithString("Item cannot be played", "prepareAsset");
        return;
    }
    // The previous item goes with its observations; the reader of its asset too.
    m_Reader.reset();
    ReleaseSampleBuffer();
    m_Player.reset();
    m_Asset = asset;
    m_URL = url;
    m_Player = std::move(item);
    std::weak_ptr<bool> alive = m_Alive;
    // The callback captures the alive flag too, as the end can be reported through a turn that
    // outlives the player.
    m_Player->SetEndCallback(
        [this, alive]
        {
            // Told on a later turn, so a delegate that unloads the player does not pull it from
            // under the caller.
            auto finish = [this, alive]
            {
                if (const std::shared_ptr<bool> living = alive.lock(); living && *living && m_Delegate)
                    m_Delegate->OnPlayerDidFinishPlayingVideo();
            };
            if (m_Post)
                m_Post(finish);
            else
                m_EndPending = true; // told once the player's own call is done
        });
    // The flags are cleared before the two calls below set them again. The second call completes
    // the pair, so the delegate is told from there, once the duration has been stored.
    m_PlayerReady = m_AssetReady = m_ItemReady = false;
    CurrentItemChanged();
    ItemStatusChanged();
}

void VideoPlayer::CurrentItemChanged()
{
    if (m_Player)
        m_ItemReady = true;
    UpdateReadiness();
}

void VideoPlayer::ItemStatusChanged()
{
    if (m_Asset->HasVideoTrack())
        m_VideoSize = {m_Asset->GetNaturalWidth(), m_Asset->GetNaturalHeight()};
    m_Duration = m_Asset->GetDuration();
    m_AssetReady = true;
    UpdateReadiness();
}

// The ready flag is set before the delegate is called, so the delegate can start playback at once
// and a nested call does not report readiness twice.
void VideoPlayer::UpdateReadiness()
{
    if (m_ItemReady && m_AssetReady && !m_PlayerReady)
    {
        m_PlayerReady = true;
        if (m_Delegate)
            m_Delegate->OnPlayerReady();
    }
}

float VideoPlayer::DurationSeconds() const
{
    return m_Duration.IsValid() ? (float)m_Duration.Seconds() : 0.0f;
}

bool VideoPlayer::IsPlaying() const
{
    return m_PlayerReady && m_Player && m_Player->GetRate() != 0.0f;
}

void VideoPlayer::Pause()
{
    if (m_PlayerReady && m_Player->GetRate() != 0.0f)
        m_Player->SetRate(0.0f);
}

void VideoPlayer::Resume()
{
    if (m_PlayerReady && m_Player->GetRate() == 0.0f)
        m_Player->SetRate(1.0f);
}

void VideoPlayer::Rewind()
{
    SeekToTimestamp(MediaTime::Make(0, 1));
}

// Seeks to whole seconds: 2.4 goes to 2 and 2.5 to 3.
void VideoPlayer::SeekTo(float seconds)
{
    SeekToTimestamp(MediaTime::Make((int64_t)std::lround(seconds), 1));
}

void VideoPlayer::SeekToTimestamp(const MediaTime& time)
{
    if (m_Player)
        m_Player->Seek(time);
    m_CurFrameTimestamp = m_LastFrameTimestamp = time;
    // A reader only reads on: in texture mode it starts again at the time, so that a seek back
    // shows the frames from there instead of holding a later frame until the clock reaches it.
    if (m_Reader && m_Asset)
    {
        m_Reader.reset();
        ReleaseSampleBuffer();
        // A time before the start makes the next step see the clock as moved, even if it still
        // stands at the time sought.
        m_CurTime = MediaTime::Make(-1, 1);
        std::string error;
        // What is left of the movie in microseconds, with the time capped at the duration so that
        // it does not go negative. In a 10 second movie a seek to 4 leaves 6000000 and a seek to
        // 12 leaves 0.
        const MediaTime rest = MediaTime::Make(
            (int64_t)((m_Duration.Seconds() - std::min(time.Seconds(), m_Duration.Seconds())) * 1000000.0 +
                      0.5),
            1000000);
        m_Reader = m_Asset->CreateReader(time, rest, error);
        if (!m_Reader)
            ReportError(error, "The movie's video track cannot be read.", "prepareReader");
    }
}

bool VideoPlayer::PlayToView(VideoPlayerView* view)
{
    return view && Play(view);
}

bool VideoPlayer::PlayToTexture()
{
    return Play(nullptr);
}

// A reader that cannot be made does not stop playback; StepFrameTexture then answers 0.
bool VideoPlayer::Play(VideoPlayerView* view)
{
    if (!m_PlayerReady)
        return false;
    if (view)
        view->SetPlayer(m_Player.get());
    else
        PrepareReader();
    m_CurFrameTimestamp = m_LastFrameTimestamp = MediaTime::Make(0, 1);
    m_Player->SetRate(1.0f);
    return true;
}

bool VideoPlayer::PrepareReader()
{
    if (!m_PlayerReady)
        return false;
    m_Reader.reset();
    ReleaseSampleBuffer();
    if (!CanPlayToTexture(m_URL))
    {
        ReportErrorWithString("non-file url. no video to texture.", "prepareReader");
        return false;
    }
    std::string error;
    std::unique_ptr<MediaFrameReader> reader =
        m_Asset->CreateReader(MediaTime::Make(0, 1), m_Duration, error);
    if (!reader)
    {
        ReportError(error, "The movie's video track cannot be read.", "prepareReader");
        return false;
    }
    // The reader is kept only once it is known to be reading, so a failure leaves the player
    // without one.
    if (!reader->IsReading())
    {
        ReportErrorWithString("The reader could not start reading.", "prepareReader");
        return false;
    }
    m_Reader = std::move(reader);
    FreeVideoSampling(&m_VideoSampling);
    PrepareVideoSampling(&m_VideoSampling);
    m_SamplingPrepared = true;
    return false;
}

void VideoPlayer::ReleaseSampleBuffer()
{
    m_SampleBuffer.reset();
}

uint32_t VideoPlayer::StepFrameTexture()
{
    if (!m_Reader || !m_Player)
        return 0;
    // The texture already shown is the answer when no newer frame is due.
    uint32_t result = VideoSamplingCurrentTexture(&m_VideoSampling);
    if (s_AudioRouteChanged && m_Player->GetRate() == 0.0f)
        m_Player->SetRate(1.0f);
    const MediaTime now = m_Player->GetCurrentTime();
    if (CompareMediaTimes(now, m_CurTime) != 0 && m_Reader->IsReading())
    {
        m_CurTime = now;
        // Reads on until a frame lies past the clock and keeps only that one. At 0.10 with frames
        // every 0.04 seconds, those at 0, 0.04 and 0.08 are dropped and 0.12 is kept.
        while (m_Reader->IsReading() && CompareMediaTimes(m_CurFrameTimestamp, m_CurTime) <= 0)
        {
            ReleaseSampleBuffer();
            auto frame = std::make_unique<MediaFrame>();
            // With no frame to be had, the textures are freed and 0 tells the caller there is
            // nothing to draw.
            if (!m_Reader->CopyNextFrame(*frame))
            {
                FreeVideoSampling(&m_VideoSampling);
                return 0;
            }
            m_CurFrameTimestamp = frame->presentationTime;
            m_SampleBuffer = std::move(frame);
        }
    }
    // A frame is uploaded once: after that both timestamps are equal until a later frame is read.
    if (CompareMediaTimes(m_LastFrameTimestamp, m_CurFrameTimestamp) < 0 && m_SampleBuffer)
    {
        m_LastFrameTimestamp = m_CurFrameTimestamp;
        ++m_FramesSampled;
        result = VideoSamplingTextureFromSampleBuffer(&m_VideoSampling, m_SampleBuffer->bgra.data(),
                                                      m_SampleBuffer->width, m_SampleBuffer->height);
    }
    return result;
}

uint32_t VideoPlayer::CurFrameTexture()
{
    const uint32_t texture = StepFrameTexture();
    // The end is told last: the delegate may unload the player.
    if (m_EndPending)
    {
        // Cleared before the call, so a delegate that polls again is not told twice.
        m_EndPending = false;
        if (m_Delegate)
            m_Delegate->OnPlayerDidFinishPlayingVideo();
    }
    return texture;
}

// Gives each audio track of the asset the same volume, and needs a ready player.
bool VideoPlayer::SetAudioVolume(float volume)
{
    if (!m_PlayerReady)
        return false;
    std::vector<std::pair<int, float>> mix;
    for (int track : m_Asset->GetAudioTrackIDs())
        mix.emplace_back(track, volume);
    m_Player->SetAudioMix(mix);
    return true;
}

// The end callback is removed before the player is destroyed, so no end is reported during
// teardown. The sampling is freed only if it was prepared, which lets the call be repeated and
// lets the destructor use it after an earlier unload.
void VideoPlayer::UnloadPlayer()
{
    ReleaseSampleBuffer();
    if (m_SamplingPrepared)
        FreeVideoSampling(&m_VideoSampling);
    m_SamplingPrepared = false;
    m_Reader.reset();
    if (m_Player)
        m_Player->SetEndCallback(nullptr);
    m_Player.reset();
    m_Asset.reset();
    m_URL.clear();
    m_VideoSize = {};
    m_Duration = m_CurTime = m_CurFrameTimestamp = m_LastFrameTimestamp = MediaTime();
    m_PlayerReady = m_AssetReady = m_ItemReady = false;
    m_EndPending = false;
}
