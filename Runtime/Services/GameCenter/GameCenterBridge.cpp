#include "Runtime/Services/GameCenter/GameCenterBridge.h"

#include "Runtime/Core/Log/Console.h"
#include "Runtime/Services/GameCenter/GameCenterScripts.h"
#include "Runtime/Services/GameCenter/IGameCenterService.h"

GameCenterBridge::GameCenterBridge(IGameCenterService& service, GameCenterScripts& scripts)
    : m_Service(service), m_Scripts(scripts), m_Supported(service.IsSupported())
{
    if (!m_Supported)
        PrintConsole("Warning, GameCenter is not supported on this device\n");
}

void GameCenterBridge::Authenticate()
{
    if (!m_Supported)
    {
        m_Scripts.Call("AuthenticateCallbackWrapper", 0);
        return;
    }
    if (m_Service.IsAuthenticated())
    {
        m_Scripts.Call("AuthenticateCallbackWrapper", 1);
        return;
    }
    std::string error;
    if (m_Service.Authenticate(error))
    {
        PrintConsole("User authenticated (>iOS5)\n");
        QueueCallback("AuthenticateCallbackWrapper", 1);
    }
    else
    {
        PrintConsole("Failed to authenticate local user %s\n", error.c_str());
        QueueCallback("AuthenticateCallbackWrapper", 0);
    }
}

bool GameCenterBridge::IsAuthenticated()
{
    return m_Supported && m_Service.IsAuthenticated();
}

std::string GameCenterBridge::GetUserName()
{
    return m_Supported ? m_Service.GetLocalPlayer().alias : std::string();
}

std::string GameCenterBridge::GetUserID()
{
    return m_Supported ? m_Service.GetLocalPlayer().playerID : std::string();
}

bool GameCenterBridge::IsUnderage()
{
    return m_Supported && m_Service.GetLocalPlayer().underage;
}

void GameCenterBridge::LoadFriends()
{
    if (!IsAuthenticated())
    {
        PrintConsole("Must authenticate first\n");
        m_Scripts.Call("FriendsCallbackWrapper", 0);
        return;
    }
    std::vector<std::string> friendIDs;
    std::string error;
    const bool loaded = m_Service.LoadFriendIDs(friendIDs, error);
    LoadPlayersFor(loaded ? &friendIDs : nullptr, true);
}

void GameCenterBridge::LoadUsers(const std::vector<std::string>& playerIDs)
{
    LoadPlayersFor(&playerIDs, false);
}

void GameCenterBridge::LoadPlayersFor(const std::vector<std::string>* playerIDs, bool friends)
{
    auto trigger = [this, friends]
    {
        if (friends)
            QueueCallback("TriggerFriendsCallbackWrapper", 1);
        else
            QueueCallback("TriggerUsersCallbackWrapper", GameCenterScripts::kNoArgument);
    };
    if (playerIDs == nullptr)
    {
        trigger();
        return;
    }
    std::vector<GameCenterPlayer> players;
    if (!playerIDs->empty())
    {
        std::string error;
        if (!m_Service.LoadPlayers(*playerIDs, players, error) || players.empty())
        {
            PrintConsole("Error while loading user list\n");
            trigger();
            return;
        }
    }
    const int count = static_cast<int>(players.size());
    m_Scripts.Call(friends ? "ClearFriends" : "ClearUsers", count);
    for (int i = 0; i < count; ++i)
        m_Scripts.CallWithPlayer(friends ? "SetFriends" : "SetUser", players[i], i);
    // The store keeps no photos: every player gets the blank image, counted per request so
    // overlapping loads cannot end each other early.
    for (int i = 0; i < count; ++i)
        m_Scripts.CallWithPlaceholderImage(friends ? "SetFriendImage" : "SetUserImage", i);
    trigger();
}

void GameCenterBridge::LoadAchievementDescriptions()
{
    std::vector<GameCenterAchievementDescription> descriptions;
    std::string error;
    if (!m_Service.LoadAchievementDescriptions(descriptions, error))
    {
        PrintConsole("Failed to load achievement descriptions %s\n", error.c_str());
        QueueCallback("ClearAchievementDescriptions", 0);
        QueueCallback("TriggerAchievementDescriptionCallback", GameCenterScripts::kNoArgument);
        return;
    }
    const int count = static_cast<int>(descriptions.size());
    if (count == 0)
    {
        PrintConsole("Achievement description loading was successful but none were returned\n");
        QueueCallback("TriggerAchievementDescriptionCallback", GameCenterScripts::kNoArgument);
        return;
    }
    m_Scripts.Call("ClearAchievementDescriptions", count);
    for (int i = 0; i < count; ++i)
        m_Scripts.CallWithDescription("SetAchievementDescription", descriptions[i], i);
    for (int i = 0; i < count; ++i)
        m_Scripts.CallWithPlaceholderImage("SetAchievementDescriptionImage", i);
    QueueCallback("TriggerAchievementDescriptionCallback", GameCenterScripts::kNoArgument);
}

void GameCenterBridge::LoadAchievements()
{
    std::vector<GameCenterAchievement> achievements;
    std::string error;
    if (!m_Service.LoadAchievements(achievements, error))
    {
        PrintConsole("Failed to load achievements %s\n", error.c_str());
        m_Scripts.CallWithAchievements("AchievementCallbackWrapper", {});
        return;
    }
    PrintConsole("Achievements loaded %d\n", static_cast<int>(achievements.size()));
    m_ProgressCache.emplace();
    for (size_t i = 0; i < achievements.size(); ++i)
    {
        const GameCenterAchievement& achievement = achievements[i];
        PrintConsole("Nr %d: %s - %d - %lld\n", static_cast<int>(i), achievement.identifier.c_str(),
                     achievement.completed ? 1 : 0, static_cast<long long>(achievement.lastReportedDate));
        (*m_ProgressCache)[achievement.identifier] = achievement;
    }
    m_Scripts.CallWithAchievements("AchievementCallbackWrapper", achievements);
}

bool GameCenterBridge::PopulateProgressCache()
{
    std::vector<GameCenterAchievement> achievements;
    std::string error;
    if (!m_Service.LoadAchievements(achievements, error))
        return false;
    m_ProgressCache.emplace();
    for (const GameCenterAchievement& achievement : achievements)
    {
        PrintConsole("Adding to cache %s - %f\n", achievement.identifier.c_str(),
                     achievement.percentComplete);
        (*m_ProgressCache)[achievement.identifier] = achievement;
    }
    return true;
}

void GameCenterBridge::ReportProgress(const std::string& identifier, double percent)
{
    if (!m_ProgressCache && !PopulateProgressCache())
    {
        PrintConsole("Failed to populate achievement cache\n");
        // Without an answer the script's progress handler would wait for ever.
        QueueCallback("ProgressCallbackWrapper", 0);
        return;
    }
    PrintConsole("Looking for %s, cache count is %d\n", identifier.c_str(),
                 static_cast<int>(m_ProgressCache->size()));
    auto found = m_ProgressCache->find(identifier);
    if (found != m_ProgressCache->end())
    {
        GameCenterAchievement& cached = found->second;
        if (cached.percentComplete >= 100.0 || !(percent > cached.percentComplete))
        {
            PrintConsole("Already reported %s\n", identifier.c_str());
            QueueCallback("ProgressCallbackWrapper", 0);
            return;
        }
        cached.percentComplete = percent;
        Report(cached);
        return;
    }
    GameCenterAchievement created;
    created.identifier = identifier;
    created.percentComplete = percent;
    (*m_ProgressCache)[identifier] = created;
    Report(created);
}

void GameCenterBridge::Report(const GameCenterAchievement& achievement)
{
    PrintConsole("Reporting achievement %s, with %f\n", achievement.identifier.c_str(),
                 achievement.percentComplete);
    std::string error;
    const bool reported = m_Service.ReportAchievement(achievement, m_ShowCompletionBanner, error);
    QueueCallback("ProgressCallbackWrapper", reported ? 1 : 0);
}

void GameCenterBridge::ResetAllAchievements()
{
    std::string error;
    QueueCallback("TriggerResetAchievementCallback", m_Service.ResetAchievements(error) ? 1 : 0);
}

void GameCenterBridge::ShowAchievementsUI()
{
    m_Service.ShowAchievements();
}

void GameCenterBridge::ReportScore(int64_t value, const std::string& category)
{
    std::string error;
    QueueCallback("ScoreCallbackWrapper", m_Service.ReportScore(category, value, error) ? 1 : 0);
}

void GameCenterBridge::LoadScores(const std::string& category)
{
    GameCenterScoreQuery query;
    query.category = category;
    query.timeScope = 2;
    query.rangeFrom = 1;
    query.rangeLength = 1;
    GameCenterScoreResult result;
    std::string error;
    if (!m_Service.LoadScores(query, result, error))
    {
        PrintConsole("Failed to load scores %s\n", error.c_str());
        m_Scripts.CallWithScores("ScoreLoaderCallbackWrapper", {});
        return;
    }
    LogScores(result.scores);
    m_Scripts.CallWithScores("ScoreLoaderCallbackWrapper", result.scores);
}

void GameCenterBridge::LogScores(const std::vector<GameCenterScore>& scores)
{
    for (size_t i = 0; i < scores.size(); ++i)
        PrintConsole("Nr %d: %s - %s - %lld\n", static_cast<int>(i), scores[i].playerID.c_str(),
                     scores[i].formattedValue.c_str(), static_cast<long long>(scores[i].date));
}

void GameCenterBridge::ShowLeaderboardUI()
{
    m_Service.ShowLeaderboard(std::string(), 2);
}

void GameCenterBridge::ShowSpecificLeaderboardUI(const std::string& category, int timeScope)
{
    m_Service.ShowLeaderboard(category, timeScope);
}

void GameCenterBridge::LoadLeaderboard(GameCenterLeaderboardRequest& request, void* leaderboard)
{
    request.loading = true;
    GameCenterScoreResult result;
    std::string error;
    const bool loaded = m_Service.LoadScores(request.query, result, error);
    request.loading = false;
    if (!loaded)
    {
        PrintConsole("Failed to load scores %s\n", error.c_str());
        QueueCallback("LeaderboardCallbackWrapper", 0);
        return;
    }
    LogScores(result.scores);
    m_Scripts.SetLeaderboardScores(leaderboard, result.scores);
    if (result.hasLocalPlayerScore)
        m_Scripts.SetLeaderboardLocalScore(leaderboard, result.localPlayerScore);
    else
        PrintConsole("No local player score found\n");
    m_Scripts.SetLeaderboardMaxRange(leaderboard, result.maxRange);
    m_Scripts.SetLeaderboardTitle(leaderboard, result.title.c_str());
    QueueCallback("LeaderboardCallbackWrapper", 1);
}

void GameCenterBridge::QueueCallback(const char* method, int argument)
{
    Mutex::AutoLock lock(m_QueueMutex);
    m_Queue.push_back({method, argument});
}

void GameCenterBridge::DeliverCallback()
{
    // The call runs with the lock held; it is recursive, so a callback that starts another
    // request queues again. The entry leaves the queue first in case the callback delivers too.
    Mutex::AutoLock lock(m_QueueMutex);
    if (m_Queue.empty())
        return;
    const QueuedCallback next = m_Queue.front();
    m_Queue.pop_front();
    if (next.method != nullptr)
        m_Scripts.Call(next.method, next.argument);
}

size_t GameCenterBridge::GetQueuedCallbackCount()
{
    Mutex::AutoLock lock(m_QueueMutex);
    return m_Queue.size();
}
