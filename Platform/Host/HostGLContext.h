#pragma once
// The main display's GL ES context and its back buffer. The back buffer is always our own
// framebuffer object with colour and depth render buffers, as on the device, so framebuffer 0
// never stands for the screen. Main thread.
#include <memory>
#include <string>

class HostGLContext
{
  public:
    virtual ~HostGLContext() = default;

    // api 3 asks for ES 3.0, anything else for ES 2.0. False with a reason when no context
    // could be made; nothing is left half created then.
    virtual bool Create(int api, int width, int height, std::string& error) = 0;
    // Rebuilds the back buffer at a new size and depth: 8-bit RGBA or 5:6:5 colour, packed 24-bit
    // depth with stencil or 16-bit depth. Its GL names stay, so a device that took them keeps
    // drawing into it.
    virtual bool ResizeBackBuffer(int width, int height, bool use32BitColor, bool use24BitDepth) = 0;
    virtual void MakeCurrent() = 0;
    // Finishes the frame's GL work; the window form also shows it.
    virtual void Present() = 0;
    virtual void Destroy() = 0;

    virtual bool HasGL() const = 0;
    int GetAPI() const { return m_API; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    bool Is32BitColor() const { return m_32BitColor; }
    bool Is24BitDepth() const { return m_24BitDepth; }
    // The back buffer's framebuffer object; 0 for the null form.
    unsigned GetFramebuffer() const { return m_Framebuffer; }
    // Its colour and depth-stencil renderbuffers; 0 for the null form.
    unsigned GetColorRenderbuffer() const { return m_ColorRenderbuffer; }
    unsigned GetDepthRenderbuffer() const { return m_DepthRenderbuffer; }

  protected:
    int m_API = 0;
    int m_Width = 0;
    int m_Height = 0;
    bool m_32BitColor = true;
    bool m_24BitDepth = true;
    unsigned m_Framebuffer = 0;
    unsigned m_ColorRenderbuffer = 0;
    unsigned m_DepthRenderbuffer = 0;
};

// A context on Mesa's surfaceless platform: no display server needed.
std::unique_ptr<HostGLContext> CreateSurfacelessGLContext();
// No GL at all: records the size and API, for tests and runs without rendering.
std::unique_ptr<HostGLContext> CreateNullGLContext();
