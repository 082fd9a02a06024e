/*
 * Places ad banners and tracks the state of interstitial ads, with each ad request answered by a
 * failure. The answer goes through the shell's post function and carries the key of its ad object;
 * the destructor erases that key, which turns a late answer into a no-op. A failed banner moves
 * out of view, while a failed interstitial asks again a limited number of times. Player pausing,
 * orientation updates and reports to the engine go out through the shell's optional callbacks.
 */
#include "Classes/Vorna/VornaADBanner.h"

#include "Classes/UI/VornaView.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Runtime/Core/Log/Console.h"

#include <set>

namespace
{
constexpr const char* kNoAdService = "No ads are available on this platform";
// Keys of the ad objects alive now; never reused.
std::set<uint64_t> s_LiveAdAnswerKeys;
uint64_t s_NextAdAnswerKey = 1;

uint64_t NewAdAnswerKey()
{
    s_LiveAdAnswerKeys.insert(s_NextAdAnswerKey);
    return s_NextAdAnswerKey++;
}

// Runs the ad service's answer later, unless its receiver is gone by then.
void PostAdAnswer(AdShell& shell, uint64_t key, std::function<void()> answer)
{
    // The key is looked up when the call runs, not when it is posted, because the answer captures
    // a raw pointer to an object that may be destroyed in between.
    auto call = [key, answer = std::move(answer)]
    {
        if (s_LiveAdAnswerKeys.count(key) != 0)
            answer();
    };
    if (shell.post)
        shell.post(call);
    else
        call();
}
} // namespace

VornaADBanner::VornaADBanner(AdShell& shell, float parentWidth, float parentHeight, int layout, int type)
    : m_Shell(shell), m_ParentWidth(parentWidth), m_ParentHeight(parentHeight), m_Type(type),
      m_Width(type == kMediumRectangle ? 300.0f : parentWidth),
      m_Height(type == kMediumRectangle ? 250.0f : 50.0f), m_Layout(layout), m_AnswerKey(NewAdAnswerKey()),
      m_WillRotateObserver(GetHostNotificationCenter().AddObserver(
          kVornaViewWillRotateNotification, [this](const HostNotificationInfo&) { WillRotate(); })),
      m_DidRotateObserver(GetHostNotificationCenter().AddObserver(
          kVornaViewDidRotateNotification, [this](const HostNotificationInfo&) { DidRotate(); }))
{
    Layout();
    if (m_Shell.setViewTouchProcessing)
        m_Shell.setViewTouchProcessing(this, true);
    // Comes last because without a post function the failure runs right here, inside the
    // constructor, and needs the members and layout in place.
    PostAdAnswer(m_Shell, m_AnswerKey, [this] { DidFailToReceiveAd(kNoAdService); });
}

VornaADBanner::~VornaADBanner()
{
    GetHostNotificationCenter().RemoveObserver(m_WillRotateObserver);
    GetHostNotificationCenter().RemoveObserver(m_DidRotateObserver);
    if (m_Shell.setViewTouchProcessing)
        m_Shell.setViewTouchProcessing(this, false);
    // From here on a posted answer finds no key and leaves the destroyed banner alone.
    s_LiveAdAnswerKeys.erase(m_AnswerKey);
}

void VornaADBanner::LayoutBanner(int layout)
{
    m_Layout = layout;
    Layout();
}

void VornaADBanner::PositionForUserLayout(AdPoint center)
{
    m_UserLayoutCenter = center;
    Layout();
}

void VornaADBanner::ShowBanner(bool show)
{
    // Also ends the hiding begun by a rotation, even when the banner is being put away.
    m_ViewHidden = false;
    m_ShowingBanner = show;
    Layout();
}

// Computes the centre of the banner, not its corner, from the layout value, the sizes and the
// showing flag. It must run again after a change to one of these.
void VornaADBanner::Layout()
{
    const bool standard = m_Type == kStandardBanner;
    float x;
    if (m_Layout == kManualLayout)
        x = standard ? m_ParentWidth / 2.0f : m_UserLayoutCenter.x;
    else if (standard)
        x = m_ParentWidth / 2.0f;
    else
    {
        // For a medium rectangle, bits 2 and 3 choose the column and bits 0 and 1 the row. Layout
        // 6 in a 320 x 568 parent gives column 1, x = 320 - 150 = 170 (right edge), and row 2, y =
        // 284 (middle).
        switch ((m_Layout >> 2) & 3)
        {
        case 2:
            x = m_ParentWidth / 2.0f;
            break;
        case 1:
            x = m_ParentWidth - m_Width / 2.0f;
            break;
        case 0:
            x = m_Width / 2.0f;
            break;
        default:
            x = m_UserLayoutCenter.x;
            break;
        }
    }
    float y;
    // The hidden position wins over manual placement too. With a height of 50 in a 568 point
    // parent the centre is at 618, so the top edge at 593 lies below the view.
    if (!m_ShowingBanner)
        y = m_ParentHeight + m_Height;
    else if (m_Layout == kManualLayout)
        y = m_UserLayoutCenter.y;
    else
    {
        // A standard banner uses bit 0 alone, so it sits at the top or the bottom: layout 2 gives
        // row 0, the top, where a medium rectangle would be in the middle.
        switch (m_Layout & (standard ? 1 : 3))
        {
        case 2:
            y = m_ParentHeight / 2.0f;
            break;
        case 1:
            y = m_ParentHeight - m_Height / 2.0f;
            break;
        case 0:
            y = m_Height / 2.0f;
            break;
        default:
            y = m_UserLayoutCenter.y;
            break;
        }
    }
    m_Center = {x, y};
}

void VornaADBanner::WillRotate()
{
    m_ViewHidden = true;
}

void VornaADBanner::DidRotate()
{
    // A banner that is not showing keeps the hidden flag until the next ShowBanner call.
    if (m_ShowingBanner)
        m_ViewHidden = false;
    if (m_Shell.parentSize)
    {
        // The new size must be read before the layout below, which works from the stored parent
        // size; a medium rectangle keeps its 300 x 250.
        m_Shell.parentSize(m_ParentWidth, m_ParentHeight);
        // A standard banner spans its parent.
        if (m_Type == kStandardBanner)
            m_Width = m_ParentWidth;
    }
    Layout();
}

bool VornaADBanner::ActionShouldBegin(bool willLeaveApplication)
{
    // Only an action that stays inside the application pauses the player here.
    if (!willLeaveApplication && m_Shell.setPlayerPaused)
    {
        m_Shell.setPlayerPaused(true);
        m_PausedByAction = true;
    }
    return true;
}

void VornaADBanner::ActionDidFinish()
{
    if (m_Shell.updateOrientation)
        m_Shell.updateOrientation();
    if (m_Shell.setPlayerPaused)
        m_Shell.setPlayerPaused(false);
    m_PausedByAction = false;
    if (m_Shell.bannerActionFinished)
        m_Shell.bannerActionFinished();
}

void VornaADBanner::DidLoadAd()
{
    if (m_Shell.bannerLoaded)
        m_Shell.bannerLoaded();
}

void VornaADBanner::DidFailToReceiveAd(const std::string& description)
{
    PrintConsole("ADBannerView error: %s\n", description.c_str());
    // The request to show is dropped with the failure, so the banner stays out of view until
    // ShowBanner is called again.
    m_ShowingBanner = false;
    Layout();
}

VornaInterstitialAd::VornaInterstitialAd(AdShell& shell, bool autoReload)
    : m_Shell(shell), m_AutoReload(autoReload), m_AnswerKey(NewAdAnswerKey())
{
    Request();
}

VornaInterstitialAd::~VornaInterstitialAd()
{
    s_LiveAdAnswerKeys.erase(m_AnswerKey);
}

void VornaInterstitialAd::Request()
{
    // Set while the request is still waiting for its answer; whether an ad can be shown is told by
    // the loaded flag.
    m_HasAd = true;
    m_Loaded = false;
    PostAdAnswer(m_Shell, m_AnswerKey, [this] { DidFail(kNoAdService); });
}

bool VornaInterstitialAd::Show()
{
    if (!m_Loaded)
        return false;
    if (m_Shell.setPlayerPaused)
        m_Shell.setPlayerPaused(true);
    return true;
}

void VornaInterstitialAd::UnloadAD()
{
    m_HasAd = false;
    m_Loaded = false;
}

void VornaInterstitialAd::ReloadAD()
{
    // Unloading leaves the failure count alone, so failures keep adding up across reloads until an
    // ad loads.
    UnloadAD();
    Request();
}

void VornaInterstitialAd::DidLoad()
{
    m_Loaded = true;
    m_Failures = 0;
    if (m_Shell.interstitialLoaded)
        m_Shell.interstitialLoaded();
}

void VornaInterstitialAd::DidFail(const std::string& description)
{
    PrintConsole("ADInterstitialAd error: %s\n", description.c_str());
    ++m_Failures;
    // With a limit of 3, failures 1 to 3 each ask again and the fourth unloads: four requests in a
    // row at most. This applies whatever the auto-reload setting, which matters only after an ad
    // was unloaded or finished.
    if (m_Failures <= kMaxAutomaticReloads)
        ReloadAD();
    else
        UnloadAD();
}

void VornaInterstitialAd::DidUnloadOrFinish()
{
    if (m_Shell.updateOrientation)
        m_Shell.updateOrientation();
    if (m_Shell.setPlayerPaused)
        m_Shell.setPlayerPaused(false);
    // The count is not reset here, so once it is past the limit, a reload from here gets a single
    // request before giving up again.
    if (m_AutoReload)
        ReloadAD();
    else
        UnloadAD();
}
