#pragma once
// Full-screen movie playback. There is no video decoder on this platform: the stand-in player
// "plays" a movie for its length on the engine clock (nothing is drawn) and then reports the end
// of playback, or ends it at once. The engine pauses while a movie is up and runs again when the
// movie view has gone. Main thread only.
#include "Runtime/Core/Math/ColorRGBAf.h"

#include <functional>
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
    // Seconds of playback of the URL's movie; negative when no player can be made for it.
    std::function<double(const std::string&)> movieLength;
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
    // Each frame: the stand-in player reports the end once the movie's length has passed.
    void Update();
    // A touch ended on the cancel view laid over the window.
    void CancelViewTouchEnded();

    bool IsShowing() const { return m_Showing; }
    bool HasCancelView() const { return m_CancelView; }
    bool IsPlayerRunning() const { return m_PlayerRunning; }
    const std::string& GetURL() const { return m_URL; }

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
    double m_EndTime = 0.0;
};

// Stops the playing movie, if any (the shell does when the application resigns active).
void StopCurrentMovie();
