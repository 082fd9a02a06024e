#pragma once
// One opened on-screen keyboard as a script holds it: the settings it was opened with, so it can
// be shown again the same way. Text, activity and completion belong to the one system keyboard.
// Main thread only.
#include <string>

class OnScreenKeyboard
{
  public:
    // Shows the system keyboard with these settings; a null text opens it empty.
    OnScreenKeyboard(const char* text, int keyboardType, bool autocorrection, bool multiline, bool secure,
                     bool alert, const std::string& placeholder);
    // Leaves a shown keyboard on screen.
    ~OnScreenKeyboard() = default;

    std::string GetText() const;
    bool IsActive() const;
    bool IsDone() const;
    static void SetInputHidden(bool hidden);
    // True shows the keyboard again with the stored settings, keeping its current text.
    void SetActive(bool active);
    // The player hides the keyboard when a level has finished loading.
    static void HideKeyboard();

  private:
    int m_KeyboardType;
    std::string m_Placeholder;
    bool m_Autocorrection;
    bool m_Multiline;
    bool m_Secure;
    bool m_Alert;
};
