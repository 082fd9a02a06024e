/*
 * Runs one full-screen movie per context, from pausing the engine to letting it run again. The
 * constructor marks the movie as playing and posts the start; Update then drives the player until
 * it ends. The end of playback, a stop, a touch on the cancel view and a failed start all go
 * through Finish, which releases the player and reports the vanished view to the shell. The
 * optional shell callbacks are tested before use, since calling an empty std::function throws.
 */
#include "Classes/Vorna/MoviePlayerContext.h"

#include "Runtime/Core/Log/Console.h"

#include <set>

namespace
{
MovieShell* s_MovieShell = nullptr;
bool s_MoviePlaying = false;
MoviePlayerContext* s_CurrentMovieContext = nullptr;
// Contexts alive now: a deferred start of one already gone does nothing.
std::set<const MoviePlayerContext*> s_LiveMovieContexts;
} // namespace

MovieShell* SetMovieShell(MovieShell* shell)
{
    MovieShell* previous = s_MovieShell;
    s_MovieShell = shell;
    return previous;
}

bool MoviePlayerContext::IsPlaying()
{
    return s_MoviePlaying;
}

MoviePlayerContext* MoviePlayerContext::CurrentPlayingContext()
{
    return s_CurrentMovieContext;
}

MoviePlayerContext::MoviePlayerContext(const std::string& url, const ColorRGBAf& backgroundColor,
                                       int controlMode, int scalingMode, bool cancelOnTouch)
    : m_URL(url), m_BackgroundColor(backgroundColor), m_ControlMode(controlMode), m_ScalingMode(scalingMode),
      m_CancelOnTouch(cancelOnTouch)
{
    // Registered before the start is posted, because the posted call looks this pointer up before
    // touching any member.
    s_LiveMovieContexts.insert(this);
    s_MoviePlaying = true;
    s_CurrentMovieContext = this;
    if (s_MovieShell && s_MovieShell->changePauseState)
        s_MovieShell->changePauseState(2);
    auto start = [this]
    {
        if (s_LiveMovieContexts.count(this) != 0)
            ActuallyStartTheMovie();
    };
    // With no post function the movie starts inside the constructor, after the engine has been
    // paused.
    if (s_MovieShell && s_MovieShell->post)
        s_MovieShell->post(start);
    else
        start();
}

MoviePlayerContext::~MoviePlayerContext()
{
    // Finish must run while the members still exist; it is needed only if the movie was shown.
    if (m_Showing)
        Finish();
    s_LiveMovieContexts.erase(this);
    if (s_CurrentMovieContext == this)
        s_CurrentMovieContext = nullptr;
}

void MoviePlayerContext::ActuallyStartTheMovie()
{
    std::string error;
    m_MoviePlayer = MoviePlayerController::Create(m_URL, error);
    if (!m_MoviePlayer)
    {
        // No player for this URL. Left as it is, the engine would stay paused until the
        // application next resigned active; end the movie and let the engine run again.
        PrintConsole("The movie %s cannot be played: %s\n", m_URL.c_str(), error.c_str());
        // Finish calls movieViewDidDisappear only for a movie marked as showing, so the mark is
        // set although no view appeared.
        m_Showing = true;
        Finish();
        return;
    }
    m_MoviePlayer->SetBackgroundColor(m_BackgroundColor);
    m_MoviePlayer->SetControlStyle(m_ControlMode);
    m_MoviePlayer->SetScalingMode(m_ScalingMode);
    m_Showing = true;
    m_PlayerRunning = true;
    m_MoviePlayer->Play();
    if (m_CancelOnTouch)
    {
        m_CancelView = true;
        m_MovieStartTime = s_MovieShell && s_MovieShell->timeSinceStartup
                               ? static_cast<float>(s_MovieShell->timeSinceStartup())
                               : 0.0f;
    }
}

void MoviePlayerContext::Update()
{
    // The flag is set only after a player was created and cleared in Finish before the player is
    // released, so the pointer is valid past this point.
    if (!m_PlayerRunning)
        return;
    m_MoviePlayer->Update();
    if (m_MoviePlayer->HasEnded())
        MoviePlayBackDidFinish();
}

void MoviePlayerContext::MoviePlayBackDidFinish()
{
    // The first of the two finish notifications removes the observers.
    if (!m_PlayerRunning)
        return;
    // Finish clears the running flag, so a second notification returns at the test above and the
    // status bar is set once.
    Finish();
    if (s_MovieShell && s_MovieShell->setStatusBarHidden)
        s_MovieShell->setStatusBarHidden(s_MovieShell->statusBarHiddenInInfo);
}

void MoviePlayerContext::AudioRouteChanged()
{
    // Playback goes on after a change of the audio route.
    if (m_MoviePlayer && m_PlayerRunning)
        m_MoviePlayer->Play();
}

void MoviePlayerContext::Stop()
{
    Finish();
}

void MoviePlayerContext::CancelViewTouchEnded()
{
    if (!m_CancelView)
        return;
    // Cleared before stopping, so another touch end is ignored.
    m_CancelView = false;
    Stop();
}

void MoviePlayerContext::Finish()
{
    // Compared first, so an older context that finishes does not clear a newer one.
    if (s_CurrentMovieContext == this)
        s_CurrentMovieContext = nullptr;
    m_CancelView = false;
    m_PlayerRunning = false;
    if (m_MoviePlayer)
    {
        m_MoviePlayer->Pause();
        m_MoviePlayer->Stop();
        m_MoviePlayer.reset();
    }
    // Remembered before the flag is cleared: the callback below needs it, and a repeated Finish
    // finds it false and does not report the view again.
    const bool dismissed = m_Showing;
    m_Showing = false;
    s_MoviePlaying = false;
    // The engine runs again once the dismissed movie view has disappeared.
    if (dismissed && s_MovieShell && s_MovieShell->movieViewDidDisappear)
    {
        // The shell's function is posted on its own, without this context, so the context may be
        // destroyed before it runs.
        if (s_MovieShell->post)
            s_MovieShell->post(s_MovieShell->movieViewDidDisappear);
        else
            s_MovieShell->movieViewDidDisappear();
    }
}

void StopCurrentMovie()
{
    // The pointer is null once a movie has finished, which makes repeated calls harmless.
    if (MoviePlayerContext* context = MoviePlayerContext::CurrentPlayingContext())
        context->Stop();
}
