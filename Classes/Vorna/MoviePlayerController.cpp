#include "Classes/Vorna/MoviePlayerController.h"

#include "Classes/Vorna/MoviePlayback.h"

std::unique_ptr<MoviePlayerController> MoviePlayerController::Create(const std::string& url,
                                                                     std::string& error)
{
    std::shared_ptr<MediaAsset> asset = GetMediaSource().CreateAsset(url);
    if (!asset)
    {
        error = "no asset can be made for it";
        return nullptr;
    }
    error = asset->GetLoadError();
    if (!error.empty())
        return nullptr;
    if (!asset->IsPlayable() || !asset->HasVideoTrack())
    {
        error = "Item cannot be played";
        return nullptr;
    }
    std::unique_ptr<MoviePlayerController> player(new MoviePlayerController());
    player->m_Playback = MoviePlayback::Create(*asset);
    if (!player->m_Playback)
    {
        error = "Item cannot be played";
        return nullptr;
    }
    player->m_Reader = asset->CreateReader(MediaTime::Make(0, 1), asset->GetDuration(), error);
    if (!player->m_Reader)
        return nullptr;
    MoviePlayerController* self = player.get();
    player->m_Playback->SetEndCallback([self] { self->m_Ended = true; });
    player->m_Asset = std::move(asset);
    return player;
}

void MoviePlayerController::Play()
{
    if (!m_Stopped && m_Playback->GetRate() == 0.0f)
        m_Playback->SetRate(1.0f);
}

void MoviePlayerController::Pause()
{
    if (m_Playback->GetRate() != 0.0f)
        m_Playback->SetRate(0.0f);
}

void MoviePlayerController::Stop()
{
    Pause();
    m_Stopped = true;
    m_Reader.reset();
}

bool MoviePlayerController::IsPlaying() const
{
    return !m_Stopped && m_Playback->GetRate() != 0.0f;
}

void MoviePlayerController::Update()
{
    if (m_Stopped)
        return;
    const MediaTime now = m_Playback->GetCurrentTime();
    while (m_Reader && m_Reader->IsReading())
    {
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
