#include "Runtime/Services/OnScreenKeyboard.h"

#include "Runtime/Services/KeyboardDelegate.h"

OnScreenKeyboard::OnScreenKeyboard(const char* text, int keyboardType, bool autocorrection, bool multiline,
                                   bool secure, bool alert, const std::string& placeholder)
    : m_KeyboardType(keyboardType), m_Placeholder(placeholder), m_Autocorrection(autocorrection),
      m_Multiline(multiline), m_Secure(secure), m_Alert(alert)
{
    ShowOnScreenKeyboard(m_KeyboardType, m_Autocorrection, m_Multiline, m_Secure, m_Alert, text ? text : "",
                         m_Placeholder);
}

std::string OnScreenKeyboard::GetText() const
{
    std::string text;
    GetOnScreenKeyboardText(text);
    return text;
}

bool OnScreenKeyboard::IsActive() const
{
    return IsOnScreenKeyboardActive();
}

bool OnScreenKeyboard::IsDone() const
{
    return IsOnScreenKeyboardDone();
}

void OnScreenKeyboard::SetInputHidden(bool hidden)
{
    SetOnScreenKeyboardInputHidden(hidden);
}

void OnScreenKeyboard::SetActive(bool active)
{
    if (active)
        ShowOnScreenKeyboard(m_KeyboardType, m_Autocorrection, m_Multiline, m_Secure, m_Alert, nullptr,
                             m_Placeholder);
    else
        HideOnScreenKeyboard();
}

void OnScreenKeyboard::HideKeyboard()
{
    HideOnScreenKeyboard();
}
