/*
 * Models the system keyboard as a small state machine that others drive. Show stores the request
 * and marks it active, ShowUI later puts the controls on screen, and the platform reports then
 * place or hide them. Hide ends the input and marks it done, whether it came from the return key,
 * the buttons or a script. The free functions at the end wrap the single delegate, and those that
 * query or hide test Exists first, so that asking never creates one.
 */
#include "Runtime/Services/KeyboardDelegate.h"

#include "Runtime/Core/Log/LogAssert.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
std::unique_ptr<KeyboardDelegate> s_KeyboardDelegate;
// The hide request lives outside the delegate, so it can be set before a keyboard exists and
// carries over from one Show to the next.
bool s_KeyboardHideInputRequest = false;
bool s_KeyboardHideInputChanged = false;
float s_KeyboardViewWidth = 320.0f;
float s_KeyboardViewHeight = 480.0f;
float s_KeyboardStatusBarHeight = 20.0f;
float s_KeyboardScreenDPI = 326.0f;

// The keyboard types whose one-line input may be hidden: default, ASCII, numbers and
// punctuation, URL, e-mail.
bool KeyboardTypeAllowsHiddenInput(int type)
{
    return type == 0 || type == 1 || type == 2 || type == 3 || type == 7;
}
} // namespace

KeyboardDelegate::KeyboardDelegate() = default;

KeyboardDelegate& KeyboardDelegate::Instance()
{
    if (!s_KeyboardDelegate)
        s_KeyboardDelegate.reset(new KeyboardDelegate());
    return *s_KeyboardDelegate;
}

void KeyboardDelegate::Initialize()
{
    AssertMsg(!s_KeyboardDelegate, "[KeyboardDelegate Initialize] called after creating keyboard");
    Instance();
}

bool KeyboardDelegate::Exists()
{
    return s_KeyboardDelegate != nullptr;
}

// Also forgets the hide request, but the view size, status bar height and DPI keep their last
// values.
void KeyboardDelegate::Destroy()
{
    s_KeyboardDelegate.reset();
    s_KeyboardHideInputRequest = false;
    s_KeyboardHideInputChanged = false;
}

void KeyboardDelegate::Show(const char* text, const std::string& placeholder, int keyboardType,
                            int autocorrection, int appearance, bool multiline, bool secure)
{
    // Hide marks the old input done; m_Done is cleared further down, so the new input starts
    // unfinished.
    if (m_Active)
        Hide();
    // Read before the multiline flag changes, so it comes from the control used last. If "abc" was
    // typed in the one-line field, a multi-line Show with null text opens with "abc".
    const std::string current = m_Controls.multiline ? m_ViewText : m_FieldText;
    m_InitialText = text != nullptr ? text : current;
    m_Controls.multiline = multiline;
    if (!multiline)
        m_Controls.placeholder = placeholder;
    if (multiline)
        m_ViewText = m_InitialText;
    else
        m_FieldText = m_InitialText;
    m_Controls.keyboardType = keyboardType;
    m_Controls.autocorrection = autocorrection;
    m_Controls.appearance = appearance;
    m_Controls.secure = secure;
    // Must follow the multiline and keyboardType assignments, because ShouldHideInput reads both.
    ShouldHideInput(s_KeyboardHideInputRequest);
    m_Controls.toolbarHidden = true;
    m_Done = false;
    m_Canceled = false;
    // Active from the request on, before ShowUI has run or the platform has reported a keyboard.
    m_Active = true;
    m_ShowUIPending = true;
}

bool KeyboardDelegate::ShowUI()
{
    // Each Show is honoured once; a further call without a new Show returns false and changes
    // nothing.
    if (!m_ShowUIPending)
        return false;
    m_ShowUIPending = false;
    m_Controls.onScreen = true;
    return true;
}

void KeyboardDelegate::Hide()
{
    // Comes first because it tests onScreen, which is cleared below.
    KeyboardWillHide();
    // A Show that is hidden before ShowUI ran never puts its controls on screen.
    m_ShowUIPending = false;
    m_Controls.onScreen = false;
    m_Done = true;
}

void KeyboardDelegate::ShouldHideInput(bool hide)
{
    // The request alone is not enough: a multi-line input or another keyboard type keeps its
    // controls visible.
    m_InputHidden = !m_Controls.multiline && hide && KeyboardTypeAllowsHiddenInput(m_Controls.keyboardType);
}

void KeyboardDelegate::UpdateInputHidden()
{
    // Re-evaluates only after a new request; otherwise m_InputHidden stands as Show or an earlier
    // update left it.
    if (s_KeyboardHideInputChanged)
    {
        ShouldHideInput(s_KeyboardHideInputRequest);
        s_KeyboardHideInputChanged = false;
    }
    // With the toolbar hidden its done button is out of reach, so the return key takes over that
    // role.
    m_Controls.returnKey = m_InputHidden ? kReturnKeyDone : kReturnKeyDefault;
    m_Controls.toolbarHidden = m_InputHidden;
}

void KeyboardDelegate::PositionInput(const Rectf& keyboard, float x, float y)
{
    const float width = keyboard.width;
    if (m_Controls.multiline)
    {
        // Stacks the controls upwards from the keyboard's top edge. For y = 264 at 326 DPI the
        // toolbar starts at 216 and the 75 high text view at 141.
        m_Controls.toolbarFrame = Rectf(0.0f, y - kToolbarHeight, width, kToolbarHeight);
        const float height = s_KeyboardScreenDPI > 300.0f ? 75.0f : 100.0f;
        m_Controls.textViewFrame = Rectf(0.0f, y - kToolbarHeight - height, width, height);
        m_Controls.textViewHidden = false;
    }
    else
    {
        // The one-line toolbar sits higher by the whole part of the status bar height: y = 264
        // with a bar of 20 gives 264 - 48 - 20 = 196.
        const float statusBar = std::floor(s_KeyboardStatusBarHeight);
        m_Controls.toolbarFrame = Rectf(0.0f, y - kToolbarHeight - statusBar, width, kToolbarHeight);
        m_Controls.textFieldFrame.width = width - 54.0f - 100.0f;
    }
    m_Area = Rectf(x, y, keyboard.width, keyboard.height);
    // Last, as it decides whether the toolbar just placed is shown.
    UpdateInputHidden();
}

Rectf KeyboardDelegate::QueryArea() const
{
    if (m_Controls.toolbarHidden)
        return m_Area;
    // Returns the smallest rectangle around keyboard and toolbar. A keyboard at y 264, 216 high,
    // with a toolbar at 196 gives y 196 and height 284.
    const Rectf& bar = m_Controls.toolbarFrame;
    const float x = std::min(m_Area.x, bar.x);
    const float y = std::min(m_Area.y, bar.y);
    return Rectf(x, y, std::max(m_Area.GetXMax(), bar.GetXMax()) - x,
                 std::max(m_Area.GetYMax(), bar.GetYMax()) - y);
}

// Hides the controls for the rotation without touching the active state or the text;
// FinishReorientation brings them back.
void KeyboardDelegate::StartReorientation()
{
    if (!s_KeyboardDelegate || !s_KeyboardDelegate->m_Active)
        return;
    KeyboardDelegate& keyboard = *s_KeyboardDelegate;
    if (keyboard.m_Controls.multiline)
        keyboard.m_Controls.textViewHidden = true;
    keyboard.m_Controls.toolbarHidden = true;
}

void KeyboardDelegate::FinishReorientation()
{
    if (!s_KeyboardDelegate || !s_KeyboardDelegate->m_Active)
        return;
    KeyboardDelegate& keyboard = *s_KeyboardDelegate;
    if (keyboard.m_Controls.multiline)
        keyboard.m_Controls.textViewHidden = false;
    // Restored from m_InputHidden, not simply shown, so an input hidden by request stays hidden
    // after the rotation.
    keyboard.m_Controls.toolbarHidden = keyboard.m_InputHidden;
}

std::string KeyboardDelegate::GetText() const
{
    // Cancelling gives back the text the input opened with; the edited text stays in its buffer.
    if (m_Canceled)
        return m_InitialText;
    return m_Controls.multiline ? m_ViewText : m_FieldText;
}

void KeyboardDelegate::SetText(const std::string& text)
{
    if (m_Controls.multiline)
        m_ViewText = text;
    else
        m_FieldText = text;
}

bool KeyboardDelegate::TextFieldShouldReturn()
{
    Hide();
    return true;
}

void KeyboardDelegate::TextInputDone()
{
    Hide();
}

void KeyboardDelegate::TextInputCancel()
{
    // Hide sets m_Done as well, so a cancelled input reports both done and cancelled.
    m_Canceled = true;
    Hide();
}

void KeyboardDelegate::KeyboardDidShow(const Rectf& keyboard)
{
    if (!m_Controls.onScreen)
        return; // no input view in use
    PositionInput(keyboard, keyboard.x, keyboard.y);
    m_Active = true;
}

void KeyboardDelegate::KeyboardWillHide()
{
    m_Area = Rectf();
    // m_Done is not set here: a keyboard that merely went away has not finished its input. Only
    // Hide does that.
    if (m_Controls.onScreen || m_Active)
    {
        m_Controls.toolbarHidden = true;
        m_Controls.textViewHidden = true;
        m_Active = false;
    }
}

void KeyboardDelegate::KeyboardDidChangeFrame(const Rectf& keyboard)
{
    m_Active = true;
    // The top edge decides: in a view 480 high, y = 480 counts as gone and y = 479 is still
    // positioned.
    if (keyboard.y >= s_KeyboardViewHeight)
    {
        // Below the view: the keyboard is gone, though input was not finished.
        m_Active = false;
        m_Controls.toolbarHidden = true;
        m_Controls.textViewHidden = true;
        return;
    }
    PositionInput(keyboard, keyboard.x, keyboard.y);
}

void KeyboardDelegate::SetViewSize(float width, float height)
{
    s_KeyboardViewWidth = width;
    s_KeyboardViewHeight = height;
}

void KeyboardDelegate::SetStatusBarHeight(float height)
{
    s_KeyboardStatusBarHeight = height;
}

void KeyboardDelegate::SetScreenDPI(float dpi)
{
    s_KeyboardScreenDPI = dpi;
}

float KeyboardDelegate::GetViewWidth()
{
    return s_KeyboardViewWidth;
}

float KeyboardDelegate::GetViewHeight()
{
    return s_KeyboardViewHeight;
}

void ShowOnScreenKeyboard(int keyboardType, bool autocorrection, bool multiline, bool secure, bool alert,
                          const char* text, const std::string& placeholder)
{
    // The eight platform keyboard types; anything else opens the default keyboard.
    const int type = keyboardType >= 0 && keyboardType <= 7 ? keyboardType : 0;
    // Null text is passed on, so Show can tell "keep the current text" from an empty string.
    KeyboardDelegate::Instance().Show(
        text, placeholder, type,
        autocorrection ? KeyboardDelegate::kAutocorrectionDefault : KeyboardDelegate::kAutocorrectionNo,
        alert ? KeyboardDelegate::kAppearanceAlert : KeyboardDelegate::kAppearanceDefault, multiline, secure);
}

void HideOnScreenKeyboard()
{
    // Without this test, Instance would create a delegate just to hide it.
    if (KeyboardDelegate::Exists())
        KeyboardDelegate::Instance().Hide();
}

void GetOnScreenKeyboardText(std::string& out)
{
    out = KeyboardDelegate::Exists() ? KeyboardDelegate::Instance().GetText() : std::string();
}

bool IsOnScreenKeyboardActive()
{
    return KeyboardDelegate::Exists() && KeyboardDelegate::Instance().IsActive();
}

bool IsOnScreenKeyboardDone()
{
    return KeyboardDelegate::Exists() && KeyboardDelegate::Instance().IsDone();
}

void SetOnScreenKeyboardInputHidden(bool hidden)
{
    // Stored even with no keyboard up; the next Show reads it. An active keyboard is updated at
    // once below.
    s_KeyboardHideInputRequest = hidden;
    s_KeyboardHideInputChanged = true;
    if (KeyboardDelegate::Exists() && KeyboardDelegate::Instance().IsActive())
        KeyboardDelegate::Instance().UpdateInputHidden();
}

Rectf GetOnScreenKeyboardArea()
{
    return KeyboardDelegate::Exists() ? KeyboardDelegate::Instance().QueryArea() : Rectf();
}
