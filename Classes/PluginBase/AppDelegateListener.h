#pragma once
// Plug-ins that follow the application delegate: the life cycle (LifeCycleListener.h), the
// notifications the application controller posts for them and a few of the system's own. A
// listener is subscribed exactly to the messages it implements (the members that are set).
#include "Classes/PluginBase/LifeCycleListener.h"
#include "Platform/Host/HostNotificationCenter.h"

#include <functional>
#include <vector>

// Posted by the application controller with the payload (or the URL's parts) as user info.
extern const char* const kVornaDidReceiveLocalNotification;
extern const char* const kVornaDidReceiveRemoteNotification;
extern const char* const kVornaDidRegisterForRemoteNotificationsWithDeviceToken;
extern const char* const kVornaDidFailToRegisterForRemoteNotificationsWithError;
extern const char* const kVornaOnOpenURL;

struct AppDelegateListener : LifeCycleListener
{
    using InfoHandler = std::function<void(const HostNotificationInfo&)>;
    InfoHandler didReceiveLocalNotification;
    InfoHandler didReceiveRemoteNotification;
    InfoHandler didRegisterForRemoteNotificationsWithDeviceToken;
    InfoHandler didFailToRegisterForRemoteNotificationsWithError;
    InfoHandler onOpenURL;
    std::function<void()> didReceiveMemoryWarning;
    std::function<void()> significantTimeChange;
    std::function<void()> didChangeStatusBarFrame;
    std::function<void()> didChangeStatusBarOrientation;
};

// The life-cycle messages first (RegisterLifeCycleListener), then the five notifications above,
// memory warning, significant time change and the two status-bar changes. Returns the
// notification centre's tokens.
std::vector<int> RegisterAppDelegateListener(const AppDelegateListener& listener);
