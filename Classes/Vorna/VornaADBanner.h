#pragma once
// Ad banners and full-screen interstitial ads over the engine view. There is no ad service on
// this platform: every ad request fails (the failure handling runs, as when the service has no
// ad to show), so banners stay below the view and nothing is ever shown. The layout and the
// pause rules are those of a real banner. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

struct AdShell
{
    // Runs the call on a later turn of the main run loop (the ad service answers asynchronously).
    std::function<void(std::function<void()>)> post;
    std::function<void(bool)> setPlayerPaused;
    // The application controller takes its orientation from the root view controller again.
    std::function<void()> updateOrientation;
    // Touches on the ad's view: mode 1 at creation, removed at destruction.
    std::function<void(const void* view, bool registered)> setViewTouchProcessing;
    // Reports to the engine: a loaded banner or interstitial, a finished banner action.
    std::function<void()> bannerLoaded;
    std::function<void()> bannerActionFinished;
    std::function<void()> interstitialLoaded;
    // The parent view's size in points now (a rotation may change it); unset: the size the
    // banner was made with.
    std::function<void(float& width, float& height)> parentSize;
};

struct AdPoint
{
    float x = 0.0f;
    float y = 0.0f;
};

class VornaADBanner
{
  public:
    enum Type
    {
        kStandardBanner = 0,
        kMediumRectangle = 1,
    };
    static constexpr int kManualLayout = -1;

    // The parent view's size in points; the banner asks the ad service for an ad at once.
    VornaADBanner(AdShell& shell, float parentWidth, float parentHeight, int layout,
                  int type = kStandardBanner);
    ~VornaADBanner();
    VornaADBanner(const VornaADBanner&) = delete;
    VornaADBanner& operator=(const VornaADBanner&) = delete;

    void LayoutBanner(int layout);
    void PositionForUserLayout(AdPoint center);
    void ShowBanner(bool show);
    bool AdVisible() const { return m_ShowingBanner; }
    bool IsPausedByAction() const { return m_PausedByAction; }

    // Where the banner's view sits now.
    AdPoint GetCenter() const { return m_Center; }
    float GetWidth() const { return m_Width; }
    float GetHeight() const { return m_Height; }
    bool IsViewHidden() const { return m_ViewHidden; }

    // The engine view rotates around the banner (the view's rotation notifications call these).
    void WillRotate();
    void DidRotate();

    // The ad service's answers.
    bool ActionShouldBegin(bool willLeaveApplication);
    void ActionDidFinish();
    void DidLoadAd();
    void DidFailToReceiveAd(const std::string& description);

  private:
    void Layout();

    AdShell& m_Shell;
    float m_ParentWidth;
    float m_ParentHeight;
    int m_Type;
    float m_Width;
    float m_Height;
    int m_Layout;
    AdPoint m_UserLayoutCenter;
    AdPoint m_Center;
    bool m_ShowingBanner = false;
    bool m_ViewHidden = false;
    bool m_PausedByAction = false;
    // Answers of the ad service that arrive after the banner is gone are dropped by this key.
    uint64_t m_AnswerKey;
    int m_WillRotateObserver;
    int m_DidRotateObserver;
};

class VornaInterstitialAd
{
  public:
    // An ad that fails this many times in a row is not reloaded again by itself: without an ad
    // service every reload fails, and an automatic reload would ask again every turn.
    static constexpr int kMaxAutomaticReloads = 3;

    VornaInterstitialAd(AdShell& shell, bool autoReload);
    ~VornaInterstitialAd();
    VornaInterstitialAd(const VornaInterstitialAd&) = delete;
    VornaInterstitialAd& operator=(const VornaInterstitialAd&) = delete;

    // Pauses the player and presents a loaded ad; false when none is loaded.
    bool Show();
    void UnloadAD();
    void ReloadAD();
    bool HasAd() const { return m_HasAd; }
    bool IsLoaded() const { return m_Loaded; }
    int GetFailureCount() const { return m_Failures; }

    // The ad service's answers.
    void DidLoad();
    void DidFail(const std::string& description);
    void DidUnloadOrFinish();

  private:
    void Request();

    AdShell& m_Shell;
    bool m_AutoReload;
    bool m_HasAd = false;
    bool m_Loaded = false;
    int m_Failures = 0;
    uint64_t m_AnswerKey;
};
