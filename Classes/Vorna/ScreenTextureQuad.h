#pragma once
// A texture drawn into a rectangle of the current render target through the graphics device (a
// program of its own, made on first use; no blending, depth or culling), for the shell's own
// drawing between the engine's frames: the full-screen movie and the rendering target scaled over
// the screen. Main thread, with the device's context current.
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <memory>

class CreateGpuProgramOutput;
class GfxDevice;
class GpuProgram;

class ScreenTextureQuad
{
  public:
    ScreenTextureQuad();
    ~ScreenTextureQuad();
    ScreenTextureQuad(const ScreenTextureQuad&) = delete;
    ScreenTextureQuad& operator=(const ScreenTextureQuad&) = delete;

    // The texture over (x, y, width, height) in pixels of a target of targetW x targetH, origin
    // at the bottom left; topRowFirst: the texture's first row is the rectangle's top (a movie
    // frame), else its bottom (a render texture).
    void Draw(GfxDevice& device, TextureID texture, float x, float y, float width, float height, int targetW,
              int targetH, bool topRowFirst);
    // Lets go of the program (deleted while its device lives).
    void Release();

  private:
    GfxDevice* m_Device = nullptr;
    GpuProgram* m_Program = nullptr;
    std::unique_ptr<CreateGpuProgramOutput> m_ProgramOutput;
};
