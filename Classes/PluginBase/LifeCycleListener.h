#pragma once
// Shell components that follow the application's life cycle register once; a listener is
// subscribed exactly to the messages it implements (the members that are set).
#include <functional>
#include <vector>

struct LifeCycleListener
{
    std::function<void()> didFinishLaunching;
    std::function<void()> didBecomeActive;
    std::function<void()> willResignActive;
    std::function<void()> didEnterBackground;
    std::function<void()> willEnterForeground;
    std::function<void()> willTerminate;
};

// Registering the same listener twice delivers each message to it twice. Returns the
// notification centre's tokens of the subscriptions.
std::vector<int> RegisterLifeCycleListener(const LifeCycleListener& listener);
