#pragma once
// The full-screen movie's view: the screen cleared to the movie's background colour and the
// movie's frame drawn into the rectangle its scaling mode gives, through the graphics device
// (the engine is paused meanwhile, so the frame is the only drawing). The frame's texture is
// uploaded again only when a new frame arrived, and the drawing program is made once. Main
// thread, with the device's context current.
#include "Classes/Vorna/ScreenTextureQuad.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <memory>

class GfxDevice;
struct MediaFrame;

struct MovieRect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// Where a movie of movieW x movieH goes on a screen of screenW x screenH (MovieScalingMode;
// an unknown mode fits the movie, as mode 1 does). Pixels, origin at the bottom left.
MovieRect ComputeMovieRect(int scalingMode, float movieW, float movieH, float screenW, float screenH);

class MovieView
{
  public:
    MovieView() = default;
    ~MovieView();
    MovieView(const MovieView&) = delete;
    MovieView& operator=(const MovieView&) = delete;

    // Clears the device's back buffer (width x height) and draws the frame (none: only the
    // colour); frameNumber tells a new frame from the one drawn last.
    void Draw(GfxDevice& device, const MediaFrame* frame, int frameNumber, const ColorRGBAf& background,
              int scalingMode, int width, int height);
    // Lets go of the texture and the program (the device may be going).
    void Release();

  private:
    GfxDevice* m_Device = nullptr;
    // Its program is made on the first frame drawn and kept while the device lasts.
    ScreenTextureQuad m_Quad;
    TextureID m_Texture = 0;
    int m_TextureWidth = 0;
    int m_TextureHeight = 0;
    int m_UploadedFrame = -1;
};
