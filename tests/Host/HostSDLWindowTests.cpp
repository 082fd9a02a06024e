// The window on SDL's dummy display: it opens at the first frame's size, keeps the frame's aspect
// when resized, and turns mouse, wheel, keys, typed text and the input method's composition into
// what HostWindowInput reports. Events are pushed into SDL's queue as the display would send them.
#include "Platform/Host/HostGLContext.h"
#include "Platform/Host/HostWindow.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Each test gets its own window and GL context. It pushes events, calls Pump to have the window
// handle them, and compares the lines that the callbacks wrote, as returned by Take.
class HostSDLWindowTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        m_HadDriver = driver != nullptr;
        // Copied into a string because the setenv below may invalidate the pointer that getenv
        // returned.
        m_Driver = driver ? driver : "";
        // SDL reads this variable when its video part starts, so it has to be set before the
        // window is created.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        m_Window = CreateHostWindow("Vorna test", error);
        ASSERT_NE(m_Window, nullptr) << error;
        m_Context = CreateSurfacelessGLContext();
        ASSERT_TRUE(m_Context->Create(2, 480, 320, error)) << error;
        glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        m_Window->Show(*m_Context);
        // SDL numbers windows upward from 1, so the first id that answers is taken. The bound
        // keeps the search finite when no window exists.
        for (Uint32 id = 1; id < 64 && !m_SDLWindow; ++id)
            m_SDLWindow = SDL_GetWindowFromID(id);
        ASSERT_NE(m_SDLWindow, nullptr);

        m_Input.touch = [this](const HostTouch& touch)
        {
            char line[64];
            // %g prints whole coordinates without a fraction and others with one, as in
            // (300,319.5), which the expected lines rely on.
            std::snprintf(line, sizeof line, "touch %d %d (%g,%g)", (int)touch.phase, touch.id, touch.x,
                          touch.y);
            log.push_back(line);
        };
        m_Input.key = [this](const std::string& name, bool down)
        { log.push_back("key " + name + (down ? " down" : " up")); };
        m_Input.text = [this](const std::string& text) { log.push_back("text " + text); };
        m_Input.composition = [this](const std::string& text) { log.push_back("composition " + text); };
        // The cast drops any fraction, so the log shows whole steps only.
        m_Input.scroll = [this](float steps) { log.push_back("scroll " + std::to_string((int)steps)); };
        m_Input.back = [this]
        {
            log.push_back("back");
            // The answer tells the window whether the back key was used; on false the pump reports
            // that the window should close.
            return backTaken;
        };
    }
    void TearDown() override
    {
        // The window goes first, while the context whose frames it showed still exists.
        m_Window.reset();
        m_Context.reset();
        if (m_HadDriver)
            setenv("SDL_VIDEODRIVER", m_Driver.c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }

    bool Pump() { return m_Window->PumpEvents(m_Input); }

    // Takes the event by value, so the time stamp goes into a copy. SDL_PushEvent returns 1 when
    // the event was queued, 0 when a filter dropped it and a negative number on an error.
    void Push(SDL_Event event)
    {
        event.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // SDL_Event is a union, so the position has to go into the member that belongs to the type:
    // motion for a move, button for a press or release.
    void Mouse(Uint32 type, int x, int y)
    {
        SDL_Event event = {};
        event.type = type;
        if (type == SDL_MOUSEMOTION)
        {
            event.motion.x = x;
            event.motion.y = y;
        }
        else
        {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        Push(event);
    }
    void Wheel(int steps)
    {
        SDL_Event event = {};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.y = steps;
        Push(event);
    }
    void Key(SDL_Keycode key, bool down)
    {
        SDL_Event event = {};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = key;
        Push(event);
    }
    void Text(Uint32 type, const char* text)
    {
        SDL_Event event = {};
        event.type = type;
        // Both text fields hold 32 bytes. Copying at most 31 into the zeroed event leaves the last
        // byte as the terminator; a longer text would be cut.
        std::strncpy(type == SDL_TEXTINPUT ? event.text.text : event.edit.text, text, 31);
        Push(event);
    }
    // Swapping empties the log, so each comparison sees only what was reported since the previous
    // Take.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }

    std::unique_ptr<HostWindow> m_Window;
    std::unique_ptr<HostGLContext> m_Context;
    // Looked up from SDL and not owned here; it is used for resizing and for addressing window
    // events.
    SDL_Window* m_SDLWindow = nullptr;
    HostWindowInput m_Input;
    std::vector<std::string> log;
    bool backTaken = false;
    // Tells a variable that was not set from one set to an empty text, since m_Driver is empty in
    // both cases.
    bool m_HadDriver = false;
    std::string m_Driver;
};
} // namespace

TEST_F(HostSDLWindowTest, OpensAtTheFrameSizeAndClicksLandOnTheFrameWhereverItIsShown)
{
    EXPECT_EQ(m_Window->GetWidth(), 480);
    EXPECT_EQ(m_Window->GetHeight(), 320);
    Mouse(SDL_MOUSEBUTTONDOWN, 240, 293);
    Mouse(SDL_MOUSEBUTTONUP, 240, 293);
    EXPECT_TRUE(Pump());
    EXPECT_EQ(Take(), (std::vector<std::string>{"touch 0 0 (240,293)", "touch 2 0 (240,293)"}));

    // Resized taller: the frame is one and a half times as large, with bars of 60 above and below.
    SDL_SetWindowSize(m_SDLWindow, 720, 600);
    m_Window->Show(*m_Context);
    // The scale is the smaller of 720/480 = 1.5 and 600/320 = 1.875. At 1.5 the frame is 480 high,
    // and the 120 left over is split into two bars of 60.
    const HostFrameRect shown = m_Window->GetShownRect();
    EXPECT_EQ(shown.y, 60);
    EXPECT_EQ(shown.width, 720);
    EXPECT_EQ(shown.height, 480);
    Mouse(SDL_MOUSEBUTTONDOWN, 360, 30); // the upper bar: no finger
    Mouse(SDL_MOUSEBUTTONUP, 360, 30);
    // Positions map back by taking off the bar and dividing by the scale: 360/1.5 = 240 and
    // (501-60)/1.5 = 294. Further down, 590 would give about 353, beyond the frame's 320, and is
    // held at 319.5.
    Mouse(SDL_MOUSEBUTTONDOWN, 360, 501);
    Mouse(SDL_MOUSEMOTION, 450, 501);
    Mouse(SDL_MOUSEMOTION, 450, 590); // into the lower bar: held at the frame's edge
    Mouse(SDL_MOUSEBUTTONUP, 450, 590);
    EXPECT_TRUE(Pump());
    EXPECT_EQ(Take(), (std::vector<std::string>{"touch 0 0 (240,294)", "touch 1 0 (300,294)",
                                                "touch 1 0 (300,319.5)", "touch 2 0 (300,319.5)"}));

    // Shift with the button: two fingers.
    SDL_SetModState(KMOD_LSHIFT);
    // The press maps to (240,160), and the two fingers land 40 to either side of it, at 200 and
    // 280.
    Mouse(SDL_MOUSEBUTTONDOWN, 360, 300);
    Mouse(SDL_MOUSEBUTTONUP, 360, 300);
    EXPECT_TRUE(Pump());
    // The modifier state is global to SDL and not part of the pushed mouse events, so it stays set
    // until the pump has handled them and is then cleared for the checks that follow.
    SDL_SetModState(KMOD_NONE);
    EXPECT_EQ(Take(), (std::vector<std::string>{"touch 0 0 (200,160)", "touch 0 1 (280,160)",
                                                "touch 2 0 (200,160)", "touch 2 1 (280,160)"}));
}

TEST_F(HostSDLWindowTest, TheWheelScrollsAndPinchesAtThePointerButNotWithCtrl)
{
    // Wheel sets no position, so this motion puts the pointer in place. No button is held, so the
    // motion itself reports nothing.
    Mouse(SDL_MOUSEMOTION, 240, 160);
    Wheel(1);
    EXPECT_TRUE(Pump());
    EXPECT_EQ(Take(), (std::vector<std::string>{"scroll 1", "touch 0 0 (200,160)", "touch 0 1 (280,160)"}));
    // The step moves the fingers after the next frame is shown.
    m_Window->Show(*m_Context);
    EXPECT_TRUE(Pump());
    // One step widens the pinch from 40 to 48 on either side of 240, giving 192 and 288.
    EXPECT_EQ(Take(), (std::vector<std::string>{"touch 1 0 (192,160)", "touch 1 1 (288,160)"}));
    // With no further wheel step the fingers lift where they stand. The pump comes after all six
    // frames, so the exact frame of the lift is not checked.
    for (int frame = 0; frame < 6; ++frame)
        m_Window->Show(*m_Context);
    EXPECT_TRUE(Pump());
    EXPECT_EQ(Take(), (std::vector<std::string>{"touch 2 0 (192,160)", "touch 2 1 (288,160)"}));

    SDL_SetModState(KMOD_LCTRL);
    Wheel(-2);
    EXPECT_TRUE(Pump());
    SDL_SetModState(KMOD_NONE);
    EXPECT_EQ(Take(), (std::vector<std::string>{"scroll -2"}));
}

TEST_F(HostSDLWindowTest, KeysTextAndTheInputMethodsComposition)
{
    // A pushed key event brings no typed text with it, so the "A" is pushed separately. The key
    // keeps its name "a" while shift is down.
    Key(SDLK_LSHIFT, true);
    Key(SDLK_a, true);
    Text(SDL_TEXTINPUT, "A");
    Key(SDLK_a, false);
    Key(SDLK_LSHIFT, false);
    // Backspace and Return also count as typing: their "\b" and "\n" are reported just before the
    // key goes down. A key that SDL does not know reports nothing.
    Key(SDLK_BACKSPACE, true);
    Key(SDLK_RETURN, true);
    Key(SDLK_F5, true);
    Key(SDLK_UNKNOWN, true);
    EXPECT_TRUE(Pump());
    EXPECT_EQ(Take(), (std::vector<std::string>{"key left shift down", "key a down", "text A", "key a up",
                                                "key left shift up", "text \b", "key backspace down",
                                                "text \n", "key return down", "key f5 down"}));

    // The input method's text while it is composed, then the committed text.
    Text(SDL_TEXTEDITING, "か");
    Text(SDL_TEXTEDITING, "かん");
    // Committed text is preceded by an empty composition, so a receiver drops the composed text
    // before it inserts the final one.
    Text(SDL_TEXTINPUT, "漢");
    EXPECT_TRUE(Pump());
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"composition か", "composition かん", "composition ", "text 漢"}));
}

TEST_F(HostSDLWindowTest, EscapeIsTheBackKeyAndClosesTheWindowWhenNothingTakesIt)
{
    backTaken = true;
    Key(SDLK_ESCAPE, true);
    // The release adds nothing: a press and release of Escape make one "back".
    Key(SDLK_ESCAPE, false);
    EXPECT_TRUE(Pump());
    EXPECT_EQ(Take(), (std::vector<std::string>{"back"}));
    backTaken = false;
    Key(SDLK_ESCAPE, true);
    EXPECT_FALSE(Pump());

    SDL_Event close = {};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    // A window event names its window by id, so the close request has to carry the id of this one.
    close.window.windowID = SDL_GetWindowID(m_SDLWindow);
    Push(close);
    EXPECT_FALSE(Pump());
}
