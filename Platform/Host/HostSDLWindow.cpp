#include "Platform/Host/HostGLContext.h"
#include "Platform/Host/HostWindow.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstring>
#include <vector>

namespace
{
class HostSDLWindow : public HostWindow
{
  public:
    ~HostSDLWindow() override
    {
        if (m_Texture)
            SDL_DestroyTexture(m_Texture);
        if (m_Renderer)
            SDL_DestroyRenderer(m_Renderer);
        if (m_Window)
            SDL_DestroyWindow(m_Window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Open(const char* title, int width, int height, std::string& error)
    {
        // The engine's context is our own; the window only takes finished frames, in software,
        // so it never makes a GL context of its own current.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        {
            error = SDL_GetError();
            return false;
        }
        m_Window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
        m_Renderer = m_Window ? SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        if (!m_Renderer)
        {
            error = SDL_GetError();
            return false;
        }
        return true;
    }

    bool PumpEvents(const std::function<void(const HostTouch&)>& touches) override
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
        {
            HostTouch touch;
            switch (event.type)
            {
            case SDL_QUIT:
                return false;
            case SDL_MOUSEBUTTONDOWN:
                m_MouseDown = true;
                touch.phase = HostTouch::kBegan;
                touch.x = (float)event.button.x;
                touch.y = (float)event.button.y;
                break;
            case SDL_MOUSEMOTION:
                if (!m_MouseDown)
                    continue;
                touch.phase = HostTouch::kMoved;
                touch.x = (float)event.motion.x;
                touch.y = (float)event.motion.y;
                break;
            case SDL_MOUSEBUTTONUP:
                if (!m_MouseDown)
                    continue;
                m_MouseDown = false;
                touch.phase = HostTouch::kEnded;
                touch.x = (float)event.button.x;
                touch.y = (float)event.button.y;
                break;
            default:
                continue;
            }
            if (touches)
                touches(touch);
        }
        return true;
    }

    void Show(HostGLContext& context) override
    {
        const int width = context.GetWidth();
        const int height = context.GetHeight();
        SDL_RenderClear(m_Renderer);
        if (context.HasGL() && width > 0 && height > 0)
        {
            if (!m_Texture || width != m_TextureWidth || height != m_TextureHeight)
            {
                if (m_Texture)
                    SDL_DestroyTexture(m_Texture);
                m_Texture = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ABGR8888,
                                              SDL_TEXTUREACCESS_STREAMING, width, height);
                m_TextureWidth = width;
                m_TextureHeight = height;
            }
            const size_t rowBytes = (size_t)width * 4;
            m_Pixels.resize(rowBytes * (size_t)height);
            m_Flipped.resize(m_Pixels.size());
            glBindFramebuffer(GL_FRAMEBUFFER, context.GetFramebuffer());
            glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, m_Pixels.data());
            // GL rows run bottom-up.
            for (int row = 0; row < height; ++row)
                std::memcpy(m_Flipped.data() + (size_t)row * rowBytes,
                            m_Pixels.data() + (size_t)(height - 1 - row) * rowBytes, rowBytes);
            SDL_UpdateTexture(m_Texture, nullptr, m_Flipped.data(), width * 4);
            SDL_RenderCopy(m_Renderer, m_Texture, nullptr, nullptr);
        }
        SDL_RenderPresent(m_Renderer);
    }

  private:
    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    SDL_Texture* m_Texture = nullptr;
    int m_TextureWidth = 0;
    int m_TextureHeight = 0;
    std::vector<unsigned char> m_Pixels;
    std::vector<unsigned char> m_Flipped;
    bool m_MouseDown = false;
};
} // namespace

std::unique_ptr<HostWindow> CreateHostWindow(const char* title, int width, int height, std::string& error)
{
    auto window = std::make_unique<HostSDLWindow>();
    if (!window->Open(title, width, height, error))
        return nullptr;
    return window;
}
