#include "Classes/PluginBase/AppDelegateListener.h"

#include <utility>

const char* const kVornaDidReceiveLocalNotification = "kVornaDidReceiveLocalNotification";
const char* const kVornaDidReceiveRemoteNotification = "kVornaDidReceiveRemoteNotification";
const char* const kVornaDidRegisterForRemoteNotificationsWithDeviceToken =
    "kVornaDidRegisterForRemoteNotificationsWithDeviceToken";
const char* const kVornaDidFailToRegisterForRemoteNotificationsWithError =
    "kVornaDidFailToRegisterForRemoteNotificationsWithError";
const char* const kVornaOnOpenURL = "kVornaOnOpenURL";

std::vector<int> RegisterAppDelegateListener(const AppDelegateListener& listener)
{
    std::vector<int> tokens = RegisterLifeCycleListener(listener);
    HostNotificationCenter& center = GetHostNotificationCenter();
    const std::pair<const AppDelegateListener::InfoHandler*, const char*> withInfo[] = {
        {&listener.didReceiveLocalNotification, kVornaDidReceiveLocalNotification},
        {&listener.didReceiveRemoteNotification, kVornaDidReceiveRemoteNotification},
        {&listener.didRegisterForRemoteNotificationsWithDeviceToken,
         kVornaDidRegisterForRemoteNotificationsWithDeviceToken},
        {&listener.didFailToRegisterForRemoteNotificationsWithError,
         kVornaDidFailToRegisterForRemoteNotificationsWithError},
        {&listener.onOpenURL, kVornaOnOpenURL},
    };
    for (const auto& [handler, name] : withInfo)
        if (*handler)
            tokens.push_back(center.AddObserver(name, *handler));
    const std::pair<const std::function<void()>*, const char*> plain[] = {
        {&listener.didReceiveMemoryWarning, kHostDidReceiveMemoryWarningNotification},
        {&listener.significantTimeChange, kHostSignificantTimeChangeNotification},
        {&listener.didChangeStatusBarFrame, kHostDidChangeStatusBarFrameNotification},
        {&listener.didChangeStatusBarOrientation, kHostDidChangeStatusBarOrientationNotification},
    };
    for (const auto& [handler, name] : plain)
        if (*handler)
            tokens.push_back(
                center.AddObserver(name, [call = *handler](const HostNotificationInfo&) { call(); }));
    return tokens;
}
