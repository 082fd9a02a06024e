#pragma once
// Game Center for scripts: requests go to the installed service; answers reach the scripts'
// platform class either at once (data, and outcomes known before any work starts) or as "done"
// callbacks queued and delivered one per frame at the end of the player loop.
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Services/GameCenter/GameCenterRecords.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

class GameCenterScripts;
class IGameCenterService;

// A leaderboard load started by a script's leaderboard object.
struct GameCenterLeaderboardRequest
{
    GameCenterScoreQuery query;
    bool loading = false;
};

class GameCenterBridge
{
  public:
    // Prints the not-supported warning once when the service has no Game Center.
    GameCenterBridge(IGameCenterService& service, GameCenterScripts& scripts);

    bool IsSupported() const { return m_Supported; }

    // Local player.
    void Authenticate();
    bool IsAuthenticated();
    std::string GetUserName();
    std::string GetUserID();
    bool IsUnderage();

    // Players.
    void LoadFriends();
    void LoadUsers(const std::vector<std::string>& playerIDs);

    // Achievements.
    void LoadAchievementDescriptions();
    void LoadAchievements();
    void ReportProgress(const std::string& identifier, double percent);
    void ResetAllAchievements();
    void SetShowDefaultAchievementBanner(bool show) { m_ShowCompletionBanner = show; }
    void ShowAchievementsUI();

    // Scores and leaderboards.
    void ReportScore(int64_t value, const std::string& category);
    // The local player's all-time entry of rank 1, answered through "ScoreLoaderCallbackWrapper".
    void LoadScores(const std::string& category);
    void ShowLeaderboardUI();
    void ShowSpecificLeaderboardUI(const std::string& category, int timeScope);
    // Loads for a script's leaderboard object, which receives the scores before the queued
    // "LeaderboardCallbackWrapper".
    void LoadLeaderboard(GameCenterLeaderboardRequest& request, void* leaderboard);

    // The "done" callbacks; the argument kNoArgument calls without argument.
    void QueueCallback(const char* method, int argument);
    // Delivers the oldest queued callback, if any.
    void DeliverCallback();
    size_t GetQueuedCallbackCount();

    // Tests: the progress cache as it is now (none before the first load).
    bool HasProgressCache() const { return m_ProgressCache.has_value(); }

  private:
    void LoadPlayersFor(const std::vector<std::string>* playerIDs, bool friends);
    bool PopulateProgressCache();
    void Report(const GameCenterAchievement& achievement);
    // One console line per score: its player, formatted value and date.
    static void LogScores(const std::vector<GameCenterScore>& scores);

    struct QueuedCallback
    {
        const char* method;
        int argument;
    };

    IGameCenterService& m_Service;
    GameCenterScripts& m_Scripts;
    bool m_Supported;
    bool m_ShowCompletionBanner = false;
    std::optional<std::map<std::string, GameCenterAchievement>> m_ProgressCache;
    Mutex m_QueueMutex;
    std::deque<QueuedCallback> m_Queue;
};
