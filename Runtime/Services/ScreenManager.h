#pragma once

// The engine's screen manager: the rendering size, density and orientation the engine and
// scripts read, and the requests for other ones. The base keeps the pending resolution request
// (applied once per frame), the allowed-orientation mask and the cursor flags; the device form
// (ScreenManagerIPhone.h) answers from the screen state the shell reports. Main thread only.

#include <vector>

enum ScreenOrientation : int
{
    kOrientationUnknown = 0,
    kPortrait = 1,
    kPortraitUpsideDown = 2,
    kLandscapeLeft = 3,
    kLandscapeRight = 4,
    kAutoRotation = 5,
};

// Allowed-orientation bits: 1 << (orientation - 1).
enum : int
{
    kAllowPortrait = 1,
    kAllowPortraitUpsideDown = 2,
    kAllowLandscapeLeft = 4,
    kAllowLandscapeRight = 8,
};

struct ScreenResolution
{
    int width;
    int height;
    int refreshRate;
};

class ScreenManager
{
  public:
    virtual ~ScreenManager();

    // Records the request (-1 for each value not asked for); ApplyPendingResolution hands it to
    // SetResolutionImmediate.
    virtual void RequestSetResolution(int width, int height, bool fullScreen, int refreshRate);
    // Applies a pending size, else a pending full-screen change at the current size; whether
    // anything was applied (the frame timings start again after one).
    virtual bool ApplyPendingResolution();
    virtual bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate);
    virtual std::vector<ScreenResolution> GetResolutions() const { return {}; }
    virtual ScreenResolution GetCurrentResolution() const { return {GetWidth(), GetHeight(), 0}; }
    virtual bool GetShowCursor() const { return true; }
    virtual void SetShowCursor(bool) {}
    virtual bool GetLockCursor() const { return false; }
    virtual void SetLockCursor(bool) {}
    virtual bool GetAllowCursorHide() const { return true; }
    virtual void SetAllowCursorHide(bool) {}
    virtual int GetScreenTimeout() const { return -1; }
    virtual void SetScreenTimeout(int) {}
    virtual bool GetAllowCursorLockSetting() const { return true; }
    virtual void SetAllowCursorLockSetting(bool) {}
    virtual bool GetCursorInsideWindow() const { return m_CursorInsideWindow; }
    // Stores it, then shows the cursor again as it is (a platform hides it outside the window).
    virtual void SetCursorInsideWindow(bool inside);
    virtual int GetWidth() const { return m_Width; }
    virtual int GetHeight() const { return m_Height; }
    virtual float GetDPI() const { return 0.0f; }
    virtual bool IsFullScreen() const { return m_FullScreen; }
    virtual bool IsStereoscopic() const { return false; }
    virtual void SetRequestedOrientation(int orientation) { m_RequestedOrientation = orientation; }
    virtual int GetScreenOrientation() const { return m_ScreenOrientation; }
    virtual void SetScreenOrientation(int orientation) { m_ScreenOrientation = orientation; }
    // Each side rounded to the nearest pixel.
    virtual void SetSizeFromFloat(float width, float height);
    // Sets the bits when allowed, else clears them (the host's interface needs no re-evaluation).
    virtual void SetAllowedOrientation(int bits, bool allowed);

    int GetAllowedOrientations() const { return m_AllowedOrientations; }
    bool IsOrientationAllowed(int bit) const { return (m_AllowedOrientations & bit) != 0; }
    int GetRequestedOrientation() const { return m_RequestedOrientation; }
    bool HasPendingResolution() const { return m_PendingWidth != -1; }
    // Whether a script may lock the cursor; without it the cursor is unlocked now.
    void SetAllowCursorLock(bool allow);
    bool GetAllowCursorLock() const { return m_AllowCursorLock; }

  protected:
    ScreenManager() = default;

    bool m_FullScreen = false;
    int m_Width = 0;
    int m_Height = 0;

  private:
    int m_PendingWidth = -1;
    int m_PendingHeight = -1;
    int m_PendingFullScreen = -1;
    int m_PendingRefreshRate = -1;
    bool m_AllowCursorLock = true;
    bool m_CursorInsideWindow = false;
    int m_AllowedOrientations = 0;
    int m_ScreenOrientation = kPortrait;
    int m_RequestedOrientation = kOrientationUnknown;
};

// The one screen manager, created at engine initialisation; null before.
ScreenManager* GetScreenManagerPtr();
ScreenManager& GetScreenManager();
// Creates the device form (once) and destroys it at shutdown.
void InitScreenManager();
void ReleaseScreenManager();
