/*
 * Keeps subscriptions in one list in the order they were added and calls those whose name matches
 * a posted one. AddObserver hands out the token that RemoveObserver needs, since the stored
 * functions cannot be compared. Names match by their text, not by pointer.
 */
#include "Platform/Host/HostNotificationCenter.h"

const char* const kHostDidFinishLaunchingNotification = "HostApplicationDidFinishLaunching";
const char* const kHostDidBecomeActiveNotification = "HostApplicationDidBecomeActive";
const char* const kHostWillResignActiveNotification = "HostApplicationWillResignActive";
const char* const kHostDidEnterBackgroundNotification = "HostApplicationDidEnterBackground";
const char* const kHostWillEnterForegroundNotification = "HostApplicationWillEnterForeground";
const char* const kHostWillTerminateNotification = "HostApplicationWillTerminate";
const char* const kHostDidReceiveMemoryWarningNotification = "HostApplicationDidReceiveMemoryWarning";
const char* const kHostSignificantTimeChangeNotification = "HostApplicationSignificantTimeChange";
const char* const kHostDidChangeStatusBarFrameNotification = "HostApplicationDidChangeStatusBarFrame";
const char* const kHostDidChangeStatusBarOrientationNotification =
    "HostApplicationDidChangeStatusBarOrientation";

int HostNotificationCenter::AddObserver(const std::string& name, Observer observer)
{
    m_Entries.push_back({m_NextToken, name, std::move(observer)});
    // The entry above took this same number; counting up from 1 means a removed observer's token
    // is not handed out again.
    return m_NextToken++;
}

void HostNotificationCenter::RemoveObserver(int token)
{
    for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it)
        if (it->token == token)
        {
            m_Entries.erase(it);
            // Tokens are unique, so the search can end here, before the loop would advance the
            // iterator that erase invalidated. An unknown token changes nothing.
            return;
        }
}

void HostNotificationCenter::Post(const std::string& name, const HostNotificationInfo& info)
{
    // A copy: observers may subscribe or leave while being called.
    std::vector<Entry> entries = m_Entries;
    // An observer removed during this round is therefore still called in it, and one added waits
    // for the next Post.
    for (const Entry& entry : entries)
        if (entry.name == name && entry.observer)
            entry.observer(info);
}

int HostNotificationCenter::GetObserverCount(const std::string& name) const
{
    int count = 0;
    for (const Entry& entry : m_Entries)
        count += entry.name == name ? 1 : 0;
    return count;
}

HostNotificationCenter& GetHostNotificationCenter()
{
    static HostNotificationCenter center;
    return center;
}
