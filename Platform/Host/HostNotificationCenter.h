#pragma once
// The process's notification centre: observers subscribe to a name and are called, in the
// order they subscribed, with the notification's user info. Main thread.
#include <functional>
#include <map>
#include <string>
#include <vector>

typedef std::map<std::string, std::string> HostNotificationInfo;

class HostNotificationCenter
{
  public:
    typedef std::function<void(const HostNotificationInfo&)> Observer;

    // Returns a token for RemoveObserver. The same observer may subscribe more than once.
    int AddObserver(const std::string& name, Observer observer);
    void RemoveObserver(int token);
    void Post(const std::string& name, const HostNotificationInfo& info = {});
    int GetObserverCount(const std::string& name) const;

  private:
    struct Entry
    {
        int token;
        std::string name;
        Observer observer;
    };
    std::vector<Entry> m_Entries;
    int m_NextToken = 1;
};

HostNotificationCenter& GetHostNotificationCenter();

// The application's life-cycle notifications, posted by the application controller.
extern const char* const kHostDidFinishLaunchingNotification;
extern const char* const kHostDidBecomeActiveNotification;
extern const char* const kHostWillResignActiveNotification;
extern const char* const kHostDidEnterBackgroundNotification;
extern const char* const kHostWillEnterForegroundNotification;
extern const char* const kHostWillTerminateNotification;
// Posted by the application controller on a memory warning.
extern const char* const kHostDidReceiveMemoryWarningNotification;
// The host's clock never jumps and it has no status bar: nothing posts these three.
extern const char* const kHostSignificantTimeChangeNotification;
extern const char* const kHostDidChangeStatusBarFrameNotification;
extern const char* const kHostDidChangeStatusBarOrientationNotification;
