#pragma once
// The one system keyboard with the input controls above it: a one-line text field in a toolbar,
// or a multi-line text view with a toolbar, each with a done and a cancel button. It keeps the
// state scripts ask about (active, done, cancelled, the text) and the area the keyboard and its
// controls cover. There are no platform views here: the shell (or a test) reports what the
// platform would - the keyboard appearing, its frame changing, typed text and the buttons.
// Main thread only.
#include "Runtime/Core/Math/Rectf.h"

#include <string>

class KeyboardDelegate
{
  public:
    // Platform values the mapping produces.
    enum
    {
        kAutocorrectionDefault = 0,
        kAutocorrectionNo = 1,
        kAppearanceDefault = 0,
        kAppearanceAlert = 1,
        kReturnKeyDefault = 0,
        kReturnKeyDone = 9,
    };
    static constexpr float kToolbarHeight = 48.0f;

    // The one delegate, made on first use. Initialize makes it and fails an assertion when it
    // exists already.
    static KeyboardDelegate& Instance();
    static void Initialize();
    static bool Exists();
    // Tests: the next use makes a fresh delegate.
    static void Destroy();

    // Null text: the field keeps what it holds (a keyboard shown again keeps its typed text).
    void Show(const char* text, const std::string& placeholder, int keyboardType, int autocorrection,
              int appearance, bool multiline, bool secure);
    // The deferred half of Show: the controls go onto the engine view and the field takes the
    // focus, which brings the keyboard up. True when there was a pending show.
    bool ShowUI();
    void Hide();
    void UpdateInputHidden();
    void PositionInput(const Rectf& keyboard, float x, float y);
    Rectf QueryArea() const;
    static void StartReorientation();
    static void FinishReorientation();
    std::string GetText() const;
    void SetText(const std::string& text);
    void ShouldHideInput(bool hide);

    // What the platform reports.
    bool TextFieldShouldReturn();
    void TextInputDone();
    void TextInputCancel();
    // Keyboard rectangles in the engine view's coordinates.
    void KeyboardDidShow(const Rectf& keyboard);
    void KeyboardWillHide();
    void KeyboardDidChangeFrame(const Rectf& keyboard);

    bool IsActive() const { return m_Active; }
    bool IsDone() const { return m_Done; }
    bool IsCanceled() const { return m_Canceled; }
    bool IsInputHidden() const { return m_InputHidden; }
    bool HasPendingShowUI() const { return m_ShowUIPending; }

    // What the controls look like now (tests, and the shell when it draws them).
    struct Controls
    {
        bool multiline = false;
        int keyboardType = 0;
        int autocorrection = 0;
        int appearance = 0;
        bool secure = false;
        int returnKey = kReturnKeyDefault;
        std::string placeholder;
        bool onScreen = false; // toolbar (and text view) added to the engine view
        bool toolbarHidden = true;
        bool textViewHidden = true;
        Rectf toolbarFrame = Rectf(0.0f, 160.0f, 320.0f, 64.0f);
        Rectf textFieldFrame = Rectf(0.0f, 0.0f, 120.0f, 30.0f);
        Rectf textViewFrame = Rectf(0.0f, 480.0f, 480.0f, 30.0f);
    };
    const Controls& GetControls() const { return m_Controls; }

    // The engine view the controls sit on, in points, and the screen's properties.
    static void SetViewSize(float width, float height);
    static void SetStatusBarHeight(float height);
    static void SetScreenDPI(float dpi);
    static float GetViewWidth();
    static float GetViewHeight();

  private:
    KeyboardDelegate();

    std::string m_InitialText;
    std::string m_FieldText;
    std::string m_ViewText;
    Rectf m_Area;
    Controls m_Controls;
    bool m_ShowUIPending = false;
    bool m_InputHidden = false;
    bool m_Active = false;
    bool m_Done = false;
    bool m_Canceled = false;
};

// The C entry points the on-screen keyboard object calls; main thread.
void ShowOnScreenKeyboard(int keyboardType, bool autocorrection, bool multiline, bool secure, bool alert,
                          const char* text, const std::string& placeholder);
void HideOnScreenKeyboard();
void GetOnScreenKeyboardText(std::string& out);
bool IsOnScreenKeyboardActive();
bool IsOnScreenKeyboardDone();
void SetOnScreenKeyboardInputHidden(bool hidden);
// The area the keyboard and its controls cover (zero while hidden).
Rectf GetOnScreenKeyboardArea();
