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

    // Records the request; ApplyPendingResolution hands it to SetResolutionImmediate.
    virtual void RequestSetResolution(int width, int height, bool fullScreen, int refreshRate);
    // Whether a request was pending (the frame timings start again after one).
    virtual bool ApplyPendingResolution();
    virtual bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate);
    virtual std::vector<ScreenResolution> GetResolutions() const { return {}; }
    virtual ScreenResolution GetCurrentResolution() const = 0;
    virtual bool GetShowCursor() const { return true; }
    virtual void SetShowCursor(bool) {}
    virtual bool GetLockCursor() const { return false; }
    virtual void SetLockCursor(bool) {}
    virtual int GetScreenTimeout() const = 0;
    virtual void SetScreenTimeout(int seconds) = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual float GetDPI() const = 0;
    virtual bool IsFullScreen() const { return m_FullScreen; }
    virtual void SetRequestedOrientation(int orientation) { m_RequestedOrientation = orientation; }
    virtual int GetScreenOrientation() const = 0;
    virtual void SetScreenOrientation(int orientation) = 0;
    // Updates the mask and tells the shell.
    virtual void SetAllowedOrientation(int bit, bool allowed);

    int GetAllowedOrientations() const { return m_AllowedOrientations; }
    bool IsOrientationAllowed(int bit) const { return (m_AllowedOrientations & bit) != 0; }
    int GetRequestedOrientation() const { return m_RequestedOrientation; }
    bool HasPendingResolution() const { return m_PendingWidth != -1; }

  protected:
    ScreenManager() = default;

    bool m_FullScreen = true;

  private:
    int m_PendingWidth = -1;
    int m_PendingHeight = -1;
    bool m_PendingFullScreen = true;
    int m_PendingRefreshRate = -1;
    int m_AllowedOrientations =
        kAllowPortrait | kAllowPortraitUpsideDown | kAllowLandscapeLeft | kAllowLandscapeRight;
    int m_RequestedOrientation = kOrientationUnknown;
};

// The one screen manager, created at engine initialisation; null before.
ScreenManager* GetScreenManagerPtr();
ScreenManager& GetScreenManager();
// Creates the device form (once) and destroys it at shutdown.
void InitScreenManager();
void ReleaseScreenManager();
