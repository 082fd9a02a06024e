#include "Classes/PluginBase/LifeCycleListener.h"

#include "Platform/Host/HostNotificationCenter.h"

std::vector<int> RegisterLifeCycleListener(const LifeCycleListener& listener)
{
    std::vector<int> tokens;
    const std::pair<const std::function<void()>*, const char*> messages[] = {
        {&listener.didFinishLaunching, kHostDidFinishLaunchingNotification},
        {&listener.didBecomeActive, kHostDidBecomeActiveNotification},
        {&listener.willResignActive, kHostWillResignActiveNotification},
        {&listener.didEnterBackground, kHostDidEnterBackgroundNotification},
        {&listener.willEnterForeground, kHostWillEnterForegroundNotification},
        {&listener.willTerminate, kHostWillTerminateNotification},
    };
    HostNotificationCenter& center = GetHostNotificationCenter();
    for (const auto& [message, name] : messages)
        if (*message)
            tokens.push_back(
                center.AddObserver(name, [call = *message](const HostNotificationInfo&) { call(); }));
    return tokens;
}
