/*
 * Shows frames from an off-screen GL context in an SDL window and turns the window's input into
 * the callbacks of HostWindowInput. Show reads the framebuffer back, flips the rows and draws them
 * with SDL's software renderer; its first frame also sizes the window and makes it visible.
 * PumpEvents empties SDL's queue and maps mouse positions to frame coordinates, from which the
 * mouse gestures make touches. Both directions share m_FrameWidth and m_FrameHeight, so the window
 * reports a size of zero until Show has seen a frame.
 */
#include "Platform/Host/HostGLContext.h"
#include "Platform/Host/HostMouseGestures.h"
#include "Platform/Host/HostWindow.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstring>
#include <vector>

namespace
{
// The engine's name of a key, or null for a key it has no name for.
const char* EngineKeyName(SDL_Keycode key)
{
    static const struct
    {
        SDL_Keycode key;
        const char* name;
    } kKeys[] = {
        {SDLK_BACKSPACE, "backspace"},
        {SDLK_TAB, "tab"},
        {SDLK_CLEAR, "clear"},
        {SDLK_RETURN, "return"},
        {SDLK_PAUSE, "pause"},
        {SDLK_ESCAPE, "escape"},
        {SDLK_SPACE, "space"},
        {SDLK_DELETE, "delete"},
        {SDLK_KP_PERIOD, "[.]"},
        {SDLK_KP_DIVIDE, "[/]"},
        {SDLK_KP_MULTIPLY, "[*]"},
        {SDLK_KP_MINUS, "[-]"},
        {SDLK_KP_PLUS, "[+]"},
        {SDLK_KP_ENTER, "enter"},
        {SDLK_KP_EQUALS, "equals"},
        {SDLK_UP, "up"},
        {SDLK_DOWN, "down"},
        {SDLK_RIGHT, "right"},
        {SDLK_LEFT, "left"},
        {SDLK_INSERT, "insert"},
        {SDLK_HOME, "home"},
        {SDLK_END, "end"},
        {SDLK_PAGEUP, "page up"},
        {SDLK_PAGEDOWN, "page down"},
        {SDLK_NUMLOCKCLEAR, "numlock"},
        {SDLK_CAPSLOCK, "caps lock"},
        {SDLK_SCROLLLOCK, "scroll lock"},
        {SDLK_RSHIFT, "right shift"},
        {SDLK_LSHIFT, "left shift"},
        {SDLK_RCTRL, "right ctrl"},
        {SDLK_LCTRL, "left ctrl"},
        {SDLK_RALT, "right alt"},
        {SDLK_LALT, "left alt"},
        {SDLK_RGUI, "right super"},
        {SDLK_LGUI, "left super"},
        {SDLK_MODE, "alt gr"},
        {SDLK_HELP, "help"},
        {SDLK_PRINTSCREEN, "print screen"},
        {SDLK_SYSREQ, "sys req"},
        {SDLK_MENU, "menu"},
        {SDLK_POWER, "power"},
        {SDLK_UNDO, "undo"},
    };
    for (const auto& entry : kKeys)
        if (entry.key == key)
            return entry.name;
    // Printable keys are named by their character, as the engine's table has them.
    static char s_Character[2] = {0, 0};
    // SDL's codes for these keys are their ASCII characters: 97 gives "a". 37 and the capitals, 65
    // to 90, lie outside the ranges and end in null. The result points to one shared buffer that
    // the next printable key overwrites, so a caller that keeps the name must copy it.
    if ((key >= 33 && key <= 36) || (key >= 38 && key <= 64) || (key >= 91 && key <= 122))
    {
        s_Character[0] = (char)key;
        return s_Character;
    }
    // SDL numbers the keypad digits 1 to 9 and then 0, so the zero has offset 9, the last entry of
    // the table.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_0)
    {
        static const char* const kPad[] = {"[1]", "[2]", "[3]", "[4]", "[5]",
                                           "[6]", "[7]", "[8]", "[9]", "[0]"};
        return kPad[key - SDLK_KP_1];
    }
    if (key >= SDLK_F1 && key <= SDLK_F12)
    {
        static const char* const kFunction[] = {"f1", "f2", "f3", "f4",  "f5",  "f6",
                                                "f7", "f8", "f9", "f10", "f11", "f12"};
        return kFunction[key - SDLK_F1];
    }
    return nullptr;
}

class HostSDLWindow : public HostWindow
{
  public:
    // Destroys dependents first: a renderer takes its textures with it, so the texture must go
    // before it, and the window goes last. The null checks cover an Open that failed half way and
    // a window that never showed a frame.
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

    // SDL reads these hints when it makes the renderer or texture, so they are set before either
    // exists. On failure, error holds SDL's text and whatever was already made is left to the
    // destructor.
    bool Open(const char* title, std::string& error)
    {
        // The engine's context is our own; the window only takes finished frames, in software,
        // so it never makes a GL context of its own current.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // A frame scaled to the window is filtered, not blocky.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        // A click that brings the window forward is a touch as well.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        {
            error = SDL_GetError();
            return false;
        }
        // Hidden until the first frame says how large it is.
        m_Window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1, 1,
                                    SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        m_Renderer = m_Window ? SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        if (!m_Renderer)
        {
            error = SDL_GetError();
            return false;
        }
        SDL_StartTextInput();
        return true;
    }

    // Returns false when a close, a quit or an Escape that nothing handled asked for the end; the
    // events still queued are delivered before that.
    bool PumpEvents(const HostWindowInput& input) override
    {
        // The pinch's steps of the last frame first. The queue is always emptied: SDL marks where
        // a poll began, and a poll loop left early would end the next one at that mark.
        DeliverTouches(input);
        SDL_Event event;
        bool open = true;
        while (SDL_PollEvent(&event))
        {
            switch (event.type)
            {
            case SDL_QUIT:
                open = false;
                break;
            // A button released while another window has the focus may not be reported here, so a
            // gesture under way is cancelled.
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                    open = false;
                else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    m_Gestures.Cancel();
                break;
            case SDL_MOUSEBUTTONDOWN:
            {
                float x = 0.0f, y = 0.0f;
                // A press is mapped without clamping, but motion and release with it, so a drag
                // that leaves the shown frame can still be followed and ended.
                if (event.button.button == SDL_BUTTON_LEFT &&
                    ToFrame(event.button.x, event.button.y, false, x, y))
                    m_Gestures.Press(x, y, (SDL_GetModState() & KMOD_SHIFT) != 0);
                break;
            }
            case SDL_MOUSEMOTION:
            {
                // Kept in window points because the wheel maps the position afresh when it turns,
                // and the frame may have been refitted by then.
                m_PointerX = (float)event.motion.x;
                m_PointerY = (float)event.motion.y;
                float x = 0.0f, y = 0.0f;
                if (ToFrame(event.motion.x, event.motion.y, true, x, y))
                    m_Gestures.Move(x, y);
                break;
            }
            case SDL_MOUSEBUTTONUP:
            {
                float x = 0.0f, y = 0.0f;
                if (event.button.button == SDL_BUTTON_LEFT &&
                    ToFrame(event.button.x, event.button.y, true, x, y))
                    m_Gestures.Release(x, y);
                break;
            }
            case SDL_MOUSEWHEEL:
            {
                // A flipped wheel reports the opposite sign, so -1 becomes 1 step. A purely
                // horizontal scroll has 0 steps; its break leaves only the switch, and touches are
                // still delivered below.
                float steps = (float)event.wheel.y;
                if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                    steps = -steps;
                if (steps == 0.0f)
                    break;
                if (input.scroll)
                    input.scroll(steps);
                // With Ctrl the wheel is only the scroll axis (the gesture library's mouse twist).
                float x = 0.0f, y = 0.0f;
                if ((SDL_GetModState() & KMOD_CTRL) == 0 && ToFrame(m_PointerX, m_PointerY, false, x, y))
                    m_Gestures.Wheel(x, y, steps);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (!Key(event.key, input))
                    open = false;
                break;
            // Committed text ends a composition: the listener first gets an empty composition,
            // which clears the provisional text, and then the final text. Plain typing sends the
            // text alone.
            case SDL_TEXTINPUT:
                if (input.composition && m_Composing)
                    input.composition(std::string());
                m_Composing = false;
                if (input.text)
                    input.text(event.text.text);
                break;
            case SDL_TEXTEDITING:
                m_Composing = event.edit.text[0] != '\0';
                if (input.composition)
                    input.composition(event.edit.text);
                break;
            default:
                break;
            }
            // Done after each event and not once at the end, so touches keep their order among the
            // key and text callbacks.
            DeliverTouches(input);
        }
        return open;
    }

    // The GL context must be current, since the pixels come from glReadPixels. Without GL or with
    // an empty frame nothing is drawn, and a window not yet shown stays hidden.
    void Show(HostGLContext& context) override
    {
        const int width = context.GetWidth();
        const int height = context.GetHeight();
        if (!context.HasGL() || width <= 0 || height <= 0)
            return;
        if (width != m_FrameWidth || height != m_FrameHeight)
            FitToFrame(width, height);
        m_Gestures.Tick();
        if (!m_Texture || width != m_TextureWidth || height != m_TextureHeight)
        {
            if (m_Texture)
                SDL_DestroyTexture(m_Texture);
            // ABGR8888 names a packed 32-bit value; on a little-endian machine its bytes lie as R,
            // G, B, A, the order in which glReadPixels writes them.
            m_Texture = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING,
                                          width, height);
            m_TextureWidth = width;
            m_TextureHeight = height;
        }
        // Four bytes per pixel make each row a multiple of 4, so GL's default pack alignment adds
        // no padding. A 640 by 480 frame has rows of 2560 bytes, 1228800 bytes in all.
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

        // Drawn in the renderer's pixels, which may be finer than the window's points.
        int outputWidth = 0, outputHeight = 0;
        SDL_GetRendererOutputSize(m_Renderer, &outputWidth, &outputHeight);
        const HostFrameRect shown = FitFrameInWindow(width, height, outputWidth, outputHeight);
        const SDL_Rect target = {shown.x, shown.y, shown.width, shown.height};
        SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_Renderer);
        SDL_RenderCopy(m_Renderer, m_Texture, nullptr, &target);
        SDL_RenderPresent(m_Renderer);
    }

    // Tells the input method where text is being entered, scaled from frame to window points. With
    // a frame 800 wide shown 400 wide at x 100, a frameX of 200 gives 100 + 200 * 400 / 800 = 200.
    // An unchanged point is not sent again.
    void SetTextInputPoint(float frameX, float frameY) override
    {
        const HostFrameRect shown = GetShownRect();
        if (shown.width <= 0 || m_FrameWidth <= 0 || m_FrameHeight <= 0)
            return;
        SDL_Rect rect;
        rect.x = shown.x + (int)(frameX * (float)shown.width / (float)m_FrameWidth);
        rect.y = shown.y + (int)(frameY * (float)shown.height / (float)m_FrameHeight);
        rect.w = 1;
        rect.h = 1;
        if (rect.x == m_TextInputRect.x && rect.y == m_TextInputRect.y)
            return;
        m_TextInputRect = rect;
        SDL_SetTextInputRect(&rect);
    }

    int GetWidth() const override { return WindowSize().first; }
    int GetHeight() const override { return WindowSize().second; }

    // In window points, the unit of SDL's mouse events. Show fits the frame into the renderer's
    // output pixels instead, so this rectangle is for input and not for drawing.
    HostFrameRect GetShownRect() const override
    {
        const auto size = WindowSize();
        return FitFrameInWindow(m_FrameWidth, m_FrameHeight, size.first, size.second);
    }

  private:
    std::pair<int, int> WindowSize() const
    {
        // Before the first frame the window is a hidden 1 by 1 placeholder, whose size would
        // mislead callers.
        if (m_FrameWidth <= 0)
            return {0, 0};
        int width = 0, height = 0;
        SDL_GetWindowSize(m_Window, &width, &height);
        return {width, height};
    }

    // Opens the window, or fits it again when the frame's size changed (a rotated screen).
    void FitToFrame(int width, int height)
    {
        m_FrameWidth = width;
        m_FrameHeight = height;
        // A gesture under way has positions in the old frame, so it ends before the new size is
        // set.
        m_Gestures.Cancel();
        m_Gestures.SetFrameSize(width, height);
        SDL_Rect bounds = {0, 0, 0, 0};
        const int display = SDL_GetWindowDisplayIndex(m_Window);
        if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &bounds) != 0)
            bounds = {0, 0, 0, 0};
        int windowWidth = 0, windowHeight = 0;
        FitWindowToBounds(width, height, bounds.w, bounds.h, windowWidth, windowHeight);
        SDL_SetWindowSize(m_Window, windowWidth, windowHeight);
        SDL_SetWindowPosition(m_Window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        SDL_ShowWindow(m_Window);
        SDL_RaiseWindow(m_Window);
    }

    bool ToFrame(float windowX, float windowY, bool clamp, float& frameX, float& frameY) const
    {
        return WindowPointToFrame(GetShownRect(), m_FrameWidth, m_FrameHeight, windowX, windowY, clamp,
                                  frameX, frameY);
    }

    // False when Escape closes the window.
    bool Key(const SDL_KeyboardEvent& key, const HostWindowInput& input)
    {
        const bool down = key.type == SDL_KEYDOWN;
        // Only the first press of Escape asks the back callback; a release or a repeat keeps the
        // window open. If the callback returns false or none is set, the window closes. Escape is
        // not passed on to input.key.
        if (key.keysym.sym == SDLK_ESCAPE)
            return !down || key.repeat || (input.back && input.back());
        // Text fields hear a held Backspace repeat, and Return, which come as no text events.
        if (down && input.text &&
            (key.keysym.sym == SDLK_BACKSPACE || key.keysym.sym == SDLK_RETURN ||
             key.keysym.sym == SDLK_KP_ENTER))
            input.text(key.keysym.sym == SDLK_BACKSPACE ? "\b" : "\n");
        // Repeats count for text but not here, so a held key is reported down once. A first press
        // of Backspace or Return goes out both as text and as a key.
        const char* name = EngineKeyName(key.keysym.sym);
        if (name && !key.repeat && input.key)
            input.key(name, down);
        return true;
    }

    void DeliverTouches(const HostWindowInput& input)
    {
        // Touches are taken before the callback is tested, so without a callback they are dropped.
        for (const HostTouch& touch : m_Gestures.TakeTouches())
            if (input.touch)
                input.touch(touch);
    }

    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    SDL_Texture* m_Texture = nullptr;
    int m_TextureWidth = 0;
    int m_TextureHeight = 0;
    int m_FrameWidth = 0;
    int m_FrameHeight = 0;
    float m_PointerX = 0.0f;
    float m_PointerY = 0.0f;
    bool m_Composing = false;
    SDL_Rect m_TextInputRect = {-1, -1, 0, 0};
    HostMouseGestures m_Gestures;
    std::vector<unsigned char> m_Pixels;
    std::vector<unsigned char> m_Flipped;
};
} // namespace

// Returns null with error filled when Open fails; the destructor then releases what Open had made.
std::unique_ptr<HostWindow> CreateHostWindow(const char* title, std::string& error)
{
    auto window = std::make_unique<HostSDLWindow>();
    if (!window->Open(title, error))
        return nullptr;
    return window;
}
