/*
 * Turns a movie URL into timed frames for the screen. Create gets an asset from the media source
 * and, unless it is still loading, runs SetUp to make the playback that keeps time and the reader
 * that delivers frames. Update first finishes a SetUp that had to wait, then takes frames from the
 * reader until they catch up with the playback's clock. Once Stop has run, neither Play nor Update
 * moves the movie again.
 */
#include "Classes/Vorna/MoviePlayerController.h"

#include "Classes/Vorna/MoviePlayback.h"
#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Log/LogAssert.h"

std::unique_ptr<MoviePlayerController> MoviePlayerController::Create(const std::string& url,
                                                                     std::string& error)
{
    std::shared_ptr<MediaAsset> asset = GetMediaSource().CreateAsset(url);
    if (!asset)
    {
        error = "no asset can be made for it";
        return nullptr;
    }
    std::unique_ptr<MoviePlayerController> player(new MoviePlayerController());
    player->m_Asset = std::move(asset);
    player->m_URL = url;
    // A movie still arriving is set up when it has; the screen shows the background meanwhile.
    if (player->m_Asset->IsLoading())
    {
        player->m_Loading = true;
        return player;
    }
    if (!player->SetUp(error))
        return nullptr;
    return player;
}

bool MoviePlayerController::SetUp(std::string& error)
{
    error = m_Asset->GetLoadError();
    if (!error.empty())
        return false;
    if (!m_Asset->IsPlayable() || !m_Asset->HasVideoTrack())
    {
        error = "Item cannot be played";
        return false;
    }
    m_Playback = MoviePlayback::Create(*m_Asset);
    if (!m_Playback)
    {
        error = "Item cannot be played";
        return false;
    }
    m_Reader = m_Asset->CreateReader(MediaTime::Make(0, 1), m_Asset->GetDuration(), error);
    if (!m_Reader)
    {
        // Update tests m_Playback to learn whether a late SetUp worked, so a playback without a
        // reader must not stay behind.
        m_Playback.reset();
        return false;
    }
    // The callback holds a bare this, which this object's ownership of the playback allows. It
    // only sets a flag, so nothing is torn down inside the playback's own call.
    m_Playback->SetEndCallback([this] { m_Ended = true; });
    return true;
}

void MoviePlayerController::Play()
{
    m_WantsToPlay = true;
    if (m_Playback && !m_Stopped && m_Playback->GetRate() == 0.0f)
        m_Playback->SetRate(1.0f);
}

void MoviePlayerController::Pause()
{
    m_WantsToPlay = false;
    if (m_Playback && m_Playback->GetRate() != 0.0f)
        m_Playback->SetRate(0.0f);
}

void MoviePlayerController::Stop()
{
    Pause();
    m_Stopped = true;
    m_Loading = false;
    m_Reader.reset();
}

bool MoviePlayerController::IsPlaying() const
{
    return !m_Stopped && m_Playback && m_Playback->GetRate() != 0.0f;
}

float MoviePlayerController::GetNaturalWidth() const
{
    return m_Asset->GetNaturalWidth();
}

float MoviePlayerController::GetNaturalHeight() const
{
    return m_Asset->GetNaturalHeight();
}

void MoviePlayerController::FinishLoading()
{
    m_Loading = false;
    std::string error;
    if (!SetUp(error))
    {
        // The movie ends here: the caller finishes it, and the engine runs again.
        PrintConsole("The movie %s cannot be played: %s\n", m_URL.c_str(), error.c_str());
        m_Ended = true;
        return;
    }
    if (m_WantsToPlay)
        Play();
}

void MoviePlayerController::Update()
{
    if (m_Stopped)
        return;
    if (m_Loading)
    {
        if (m_Asset->IsLoading())
            return;
        FinishLoading();
        if (!m_Playback)
            return;
    }
    const MediaTime now = m_Playback->GetCurrentTime();
    while (m_Reader && m_Reader->IsReading())
    {
        // m_Next holds one frame read ahead of the clock. With the clock at 0.25 s and frames at
        // 0.1, 0.2 and 0.3 s, the first two are taken, the one at 0.2 shows, m_FrameNumber rises
        // by 2, and the one at 0.3 waits here for a later Update.
        if (!m_HasNext && !(m_HasNext = m_Reader->CopyNextFrame(m_Next)))
            break;
        if (CompareMediaTimes(m_Next.presentationTime, now) > 0)
            break;
        std::swap(m_Current, m_Next);
        m_HasCurrent = true;
        m_HasNext = false;
        ++m_FrameNumber;
    }
}
