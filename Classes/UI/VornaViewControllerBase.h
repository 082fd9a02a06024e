#pragma once
// The view controllers that carry the engine view through rotations, and the answers the
// default one gives when asked how the interface may turn. Orientations as the engine numbers
// them (1 portrait, 2 upside down, 3 landscape left, 4 landscape right, 5 automatic rotation);
// an interface orientation outside 1 to 4 counts as portrait. Main thread.
#include <string>

class VornaView;
class HostInfoPlist;

// The interface mask of one orientation: portrait 2, upside down 4, landscape left 8,
// landscape right 16; 2 for anything else.
int InterfaceOrientationMask(int orientation);

class VornaViewControllerBase
{
  public:
    virtual ~VornaViewControllerBase() = default;

    // The interface starts in the view's orientation, as the system's controller takes it.
    void AssignVornaView(VornaView* view);
    VornaView* GetVornaView() const { return m_VornaView; }
    int GetInterfaceOrientation() const { return m_InterfaceOrientation; }
    bool AreViewAnimationsEnabled() const { return m_ViewAnimationsEnabled; }
    // The interface turned with the engine view (the application controller's orientVorna).
    void SetInterfaceOrientation(int orientation) { m_InterfaceOrientation = orientation; }

    // Before the interface turns: view animations only when the player settings let the system
    // rotate; the engine view takes the new orientation.
    void WillRotateToInterfaceOrientation(int orientation, float duration);
    // After it turned: animations on again.
    void DidRotateFromInterfaceOrientation(int fromOrientation);

  private:
    VornaView* m_VornaView = nullptr;
    int m_InterfaceOrientation = 1;
    bool m_ViewAnimationsEnabled = true;
};

// The status-bar settings of Info.plist: "UIStatusBarHidden" (hidden when absent) and
// "UIStatusBarStyle" (1 for the two black styles, else 0).
struct StatusBarSettings
{
    bool hidden = true;
    int style = 0;
};
StatusBarSettings ReadStatusBarSettings(const HostInfoPlist& infoPlist);

// The root view controller unless a subclass makes its own. Its answers take the engine's
// requested orientation and the screen manager's allowed bits (1, 2, 4, 8 for 1 to 4).
class VornaDefaultViewController : public VornaViewControllerBase
{
  public:
    // Asked below system 6.0 only: with automatic rotation whether the orientation is allowed,
    // else whether it is the requested one.
    static bool ShouldAutorotateToInterfaceOrientation(int orientation, int requested, int allowedBits);
    // With automatic rotation the masks of the allowed orientations, else the requested one's.
    static int SupportedInterfaceOrientations(int requested, int allowedBits);
    static bool ShouldAutorotate(int requested);

    // Read from Info.plist on the first question, kept after.
    bool PrefersStatusBarHidden(const HostInfoPlist& infoPlist);
    int PreferredStatusBarStyle(const HostInfoPlist& infoPlist);

  private:
    bool m_StatusBarRead = false;
    StatusBarSettings m_StatusBar;
    void ReadStatusBarOnce(const HostInfoPlist& infoPlist);
};
