#pragma once
// The in-game web page viewer: a web view and a "Close" button laid on the key window. This
// platform has no web engine: the controller keeps the views' state and records every page it
// was asked to load; the platform's load failure shows the error page in the same view. Main
// thread only.
#include "Runtime/Core/Math/Rectf.h"

#include <functional>
#include <string>
#include <vector>

class WebViewController
{
  public:
    static constexpr const char* kCloseTitle = "Close";

    // changePauseState: the engine's pause state (the "Close" button asks for 0);
    // setStatusBarHidden: the status bar.
    WebViewController(std::function<void(int)> changePauseState,
                      std::function<void(bool)> setStatusBarHidden);
    ~WebViewController();

    // Both views onto the key window (the button above the web view), the status bar shown, the
    // URL requested.
    void Load(const std::string& url);
    // The "Close" button.
    void Close();
    // The platform could not load the page: the error page replaces it.
    void DidFailLoadWithError(const std::string& localizedDescription);

    bool IsShown() const { return m_Shown; }
    const std::vector<std::string>& GetRequestedURLs() const { return m_RequestedURLs; }
    // The HTML loaded into the view by a failure; empty before one.
    const std::string& GetLoadedHTML() const { return m_LoadedHTML; }

    static Rectf WebViewFrame() { return Rectf(0.0f, 16.0f, 320.0f, 432.0f); }
    static Rectf CloseButtonFrame() { return Rectf(0.0f, 448.0f, 320.0f, 32.0f); }
    // The error page for a description; the description is HTML-escaped, since it can carry
    // the failing URL.
    static std::string ErrorPage(const std::string& localizedDescription);

  private:
    std::function<void(int)> m_ChangePauseState;
    std::function<void(bool)> m_SetStatusBarHidden;
    bool m_Shown = false;
    std::vector<std::string> m_RequestedURLs;
    std::string m_LoadedHTML;
};
