#pragma once
// The player of the full-screen movie view: a movie of the installed media source (Platform/Media)
// played on the source's clock, its frames read in step with it and its sound tracks through the
// engine's audio (MoviePlayback). A movie still arriving (a network URL's download) is set up
// once it has; a play asked for meanwhile starts then, and one that cannot be played then ends. It keeps the
// presentation settings the shell draws with (background colour, control style, scaling mode); there are no
// playback controls to show here, so the control style is only kept. Main thread.
#include "Platform/Media/MediaSource.h"
#include "Runtime/Core/Math/ColorRGBAf.h"

#include <memory>
#include <string>

// How the movie fills the screen.
enum MovieScalingMode
{
    kMovieScalingNone = 0,       // its own size, centred
    kMovieScalingAspectFit = 1,  // whole, as large as fits
    kMovieScalingAspectFill = 2, // covering the screen, cut at two sides
    kMovieScalingFill = 3,       // stretched over the screen
};

class MoviePlayerController
{
  public:
    // Null with the error set when no player can be made for the URL (one still loading is made).
    static std::unique_ptr<MoviePlayerController> Create(const std::string& url, std::string& error);

    void SetBackgroundColor(const ColorRGBAf& color) { m_BackgroundColor = color; }
    void SetControlStyle(int style) { m_ControlStyle = style; }
    void SetScalingMode(int mode) { m_ScalingMode = mode; }
    const ColorRGBAf& GetBackgroundColor() const { return m_BackgroundColor; }
    int GetControlStyle() const { return m_ControlStyle; }
    int GetScalingMode() const { return m_ScalingMode; }

    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const;

    // Each frame: takes the frames due at the playback's time. The end of the movie shows in
    // HasEnded (the caller finishes it: this object may go then).
    void Update();
    bool HasEnded() const { return m_Ended; }
    // The frame showing, null before the first; its number changes with each new frame.
    const MediaFrame* GetCurrentFrame() const { return m_HasCurrent ? &m_Current : nullptr; }
    int GetFrameNumber() const { return m_FrameNumber; }
    // 0 while the movie is still arriving.
    float GetNaturalWidth() const;
    float GetNaturalHeight() const;
    bool IsLoading() const { return m_Loading; }

  private:
    MoviePlayerController() = default;
    bool SetUp(std::string& error);
    void FinishLoading();

    std::shared_ptr<MediaAsset> m_Asset;
    std::string m_URL;
    std::unique_ptr<MediaPlayback> m_Playback;
    std::unique_ptr<MediaFrameReader> m_Reader;
    MediaFrame m_Current;
    MediaFrame m_Next;
    bool m_HasCurrent = false;
    bool m_HasNext = false;
    bool m_Ended = false;
    bool m_Stopped = false;
    bool m_Loading = false;
    bool m_WantsToPlay = false;
    int m_FrameNumber = 0;
    ColorRGBAf m_BackgroundColor = ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f);
    int m_ControlStyle = 0;
    int m_ScalingMode = kMovieScalingAspectFit;
};
