/*
 * Stands in for a web view without loading pages: it tracks whether the view is shown, which URLs
 * were asked for and the HTML to show after a failure. Load and Close switch the status bar
 * through a callback that may be unset.
 */
#include "Classes/Vorna/WebViewController.h"

#include "Runtime/Core/Log/Console.h"

namespace
{
std::string EscapeWebViewHTML(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // One pass over the input, so the ampersand an escape adds is not escaped again; "a<b" grows
    // from three characters to six.
    for (char c : text)
    {
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}
} // namespace

WebViewController::WebViewController(std::function<void(int)> changePauseState,
                                     std::function<void(bool)> setStatusBarHidden)
    : m_ChangePauseState(std::move(changePauseState)), m_SetStatusBarHidden(std::move(setStatusBarHidden))
{
}

WebViewController::~WebViewController()
{
    m_Shown = false; // the views leave whatever window holds them
}

void WebViewController::Load(const std::string& url)
{
    m_Shown = true;
    if (m_SetStatusBarHidden)
        m_SetStatusBarHidden(false);
    m_RequestedURLs.push_back(url);
    // Drops an error page left by an earlier request.
    m_LoadedHTML.clear();
    PrintConsole("Web view: %s requested (no web engine on this platform)\n", url.c_str());
}

void WebViewController::Close()
{
    m_Shown = false;
    if (m_SetStatusBarHidden)
        m_SetStatusBarHidden(true);
    // Runs last, when the view is already marked closed and the status bar hidden.
    if (m_ChangePauseState)
        m_ChangePauseState(0);
}

void WebViewController::DidFailLoadWithError(const std::string& localizedDescription)
{
    m_LoadedHTML = ErrorPage(localizedDescription);
}

std::string WebViewController::ErrorPage(const std::string& localizedDescription)
{
    // Only the description is escaped; the surrounding tags must stay live.
    return "<html><center><font size=+5 color='red'>An error occurred:<br>" +
           EscapeWebViewHTML(localizedDescription) + "</font></center></html>";
}
