#include "Classes/UI/VornaViewControllerBase.h"

#include "Classes/UI/VornaView.h"
#include "Platform/Host/HostInfoPlist.h"
#include "Runtime/Player/PlayerGlue.h"
#include "Runtime/Services/ScreenManager.h"

namespace
{
int InterfaceToEngine(int orientation)
{
    return orientation >= kPortrait && orientation <= kLandscapeRight ? orientation : kPortrait;
}
} // namespace

int InterfaceOrientationMask(int orientation)
{
    return 1 << InterfaceToEngine(orientation);
}

void VornaViewControllerBase::AssignVornaView(VornaView* view)
{
    m_VornaView = view;
    if (view)
        m_InterfaceOrientation = InterfaceToEngine(view->ContentOrientation());
}

void VornaViewControllerBase::WillRotateToInterfaceOrientation(int orientation, float /*duration*/)
{
    m_ViewAnimationsEnabled = GetUseOSAutorotation();
    m_InterfaceOrientation = InterfaceToEngine(orientation);
    if (m_VornaView)
        m_VornaView->WillRotateTo(m_InterfaceOrientation);
}

void VornaViewControllerBase::DidRotateFromInterfaceOrientation(int /*fromOrientation*/)
{
    m_ViewAnimationsEnabled = true;
}

StatusBarSettings ReadStatusBarSettings(const HostInfoPlist& infoPlist)
{
    StatusBarSettings settings;
    bool hidden = true;
    if (infoPlist.GetBool("UIStatusBarHidden", hidden))
        settings.hidden = hidden;
    std::string style;
    if (infoPlist.GetString("UIStatusBarStyle", style))
        settings.style =
            style == "UIStatusBarStyleBlackOpaque" || style == "UIStatusBarStyleBlackTranslucent" ? 1 : 0;
    return settings;
}

bool VornaDefaultViewController::ShouldAutorotateToInterfaceOrientation(int orientation, int requested,
                                                                        int allowedBits)
{
    const int engine = InterfaceToEngine(orientation);
    if (requested == kAutoRotation)
        return (allowedBits & (1 << (engine - 1))) != 0;
    return engine == requested;
}

int VornaDefaultViewController::SupportedInterfaceOrientations(int requested, int allowedBits)
{
    if (requested != kAutoRotation)
        return InterfaceOrientationMask(requested);
    int mask = 0;
    for (int orientation = kPortrait; orientation <= kLandscapeRight; ++orientation)
        if (allowedBits & (1 << (orientation - 1)))
            mask |= InterfaceOrientationMask(orientation);
    return mask;
}

bool VornaDefaultViewController::ShouldAutorotate(int requested)
{
    return requested == kAutoRotation;
}

void VornaDefaultViewController::ReadStatusBarOnce(const HostInfoPlist& infoPlist)
{
    if (m_StatusBarRead)
        return;
    m_StatusBarRead = true;
    m_StatusBar = ReadStatusBarSettings(infoPlist);
}

bool VornaDefaultViewController::PrefersStatusBarHidden(const HostInfoPlist& infoPlist)
{
    ReadStatusBarOnce(infoPlist);
    return m_StatusBar.hidden;
}

int VornaDefaultViewController::PreferredStatusBarStyle(const HostInfoPlist& infoPlist)
{
    ReadStatusBarOnce(infoPlist);
    return m_StatusBar.style;
}
