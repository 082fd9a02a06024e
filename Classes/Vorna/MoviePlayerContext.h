#pragma once
// Full-screen movie playback: the movie of the installed media source plays on its clock and
// the shell draws its frames over the screen (MovieView) while the engine is paused; the engine
// runs again when the movie view has gone. Main thread only.
#include "Classes/Vorna/MoviePlayerController.h"
#include "Runtime/Core/Math/ColorRGBAf.h"

#include <functional>
#include <memory>
#include <string>

// What the movie player needs of the shell and the platform.
struct MovieShell
{
    std::function<void(int)> changePauseState;
    // Runs the call on a later turn of the main run loop.
    std::function<void(std::function<void()>)> post;
    std::function<double()> timeSinceStartup;
    std::function<void(bool)> setStatusBarHidden;
    // The Info.plist entry "UIStatusBarHidden" (absent: false).
    bool statusBarHiddenInInfo = false;
    // The movie view has disappeared after its dismissal: the engine runs again.
    std::function<void()> movieViewDidDisappear;
};
// Installs the shell (null: none; nothing can play then). Returns the previous one.
MovieShell* SetMovieShell(MovieShell* shell);

class MoviePlayerContext
{
  public:
    static bool IsPlaying();
    static MoviePlayerContext* CurrentPlayingContext();

    // Pauses the engine (pause state 2) and starts the movie on a later turn of the run loop.
    MoviePlayerContext(const std::string& url, const ColorRGBAf& backgroundColor, int controlMode,
                       int scalingMode, bool cancelOnTouch);
    // Finishes a movie still shown.
    ~MoviePlayerContext();
    MoviePlayerContext(const MoviePlayerContext&) = delete;
    MoviePlayerContext& operator=(const MoviePlayerContext&) = delete;

    // Playback ended or full screen was left.
    void MoviePlayBackDidFinish();
    void AudioRouteChanged();
    void Stop();
    // Each frame: the player takes the frames due and reports the end of playback.
    void Update();
    // A touch ended on the cancel view laid over the window.
    void CancelViewTouchEnded();

    bool IsShowing() const { return m_Showing; }
    bool HasCancelView() const { return m_CancelView; }
    bool IsPlayerRunning() const { return m_PlayerRunning; }
    const std::string& GetURL() const { return m_URL; }
    // The player while the movie is shown, else null.
    const MoviePlayerController* GetMoviePlayer() const { return m_MoviePlayer.get(); }

  private:
    void ActuallyStartTheMovie();
    void Finish();

    std::string m_URL;
    ColorRGBAf m_BackgroundColor;
    int m_ControlMode;
    int m_ScalingMode;
    bool m_CancelOnTouch;
    bool m_Showing = false;
    bool m_PlayerRunning = false;
    bool m_CancelView = false;
    float m_MovieStartTime = 0.0f;
    std::unique_ptr<MoviePlayerController> m_MoviePlayer;
};

// Stops the playing movie, if any (the shell does when the application resigns active).
void StopCurrentMovie();
