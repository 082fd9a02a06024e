#pragma once
// Game Center over a file of our own: the local player, other players and friends, achievement
// descriptions, the local player's achievements and the leaderboards' scores, kept in one JSON
// file in the home folder and replaced atomically after every change. Identifiers from scripts
// are keys inside the file, never file names. Main thread only.
//
//   {"localPlayer": {"alias": "Ada", "playerID": "G:1", "underage": false},
//    "friends": ["G:2"],
//    "players": [{"alias": "Bo", "playerID": "G:2"}],
//    "achievementDescriptions": [{"identifier": "first", "title": "First", "achievedDescription": "...",
//                                 "unachievedDescription": "...", "hidden": false, "maximumPoints": 10}],
//    "achievements": [{"identifier": "first", "percentComplete": 50, "lastReportedDate": 0}],
//    "leaderboards": [{"category": "high", "title": "High scores",
//                      "scores": [{"playerID": "G:2", "value": 10, "date": 0}]}],
//    "failures": ["authenticate"]}
//
// "failures" names operations that answer with an error (authenticate, loadFriends,
// loadPlayers, loadAchievementDescriptions, loadAchievements, reportAchievement,
// resetAchievements, reportScore, loadScores), so the error paths can be run.
#include "Runtime/Services/GameCenter/IGameCenterService.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class LocalGameCenterStore final : public IGameCenterService
{
  public:
    // A file that cannot be read is reported, kept beside as "<path>.corrupt" and the store
    // starts with the default local player; when it cannot be moved aside it is never written.
    // now: seconds since 1970 (tests pass a fixed clock).
    LocalGameCenterStore(std::string path, std::function<int64_t()> now = {});

    // <home>/Library/GameCenter/GameCenter.json
    static std::string DefaultPath(const std::string& libraryFolder);

    bool IsSupported() override { return true; }
    bool IsAuthenticated() override { return m_Authenticated; }
    bool Authenticate(std::string& error) override;
    GameCenterLocalPlayer GetLocalPlayer() override;
    bool LoadFriendIDs(std::vector<std::string>& out, std::string& error) override;
    bool LoadPlayers(const std::vector<std::string>& ids, std::vector<GameCenterPlayer>& out,
                     std::string& error) override;
    bool LoadAchievementDescriptions(std::vector<GameCenterAchievementDescription>& out,
                                     std::string& error) override;
    bool LoadAchievements(std::vector<GameCenterAchievement>& out, std::string& error) override;
    bool ReportAchievement(const GameCenterAchievement& achievement, bool showsCompletionBanner,
                           std::string& error) override;
    bool ResetAchievements(std::string& error) override;
    bool ReportScore(const std::string& category, int64_t value, std::string& error) override;
    bool LoadScores(const GameCenterScoreQuery& query, GameCenterScoreResult& out,
                    std::string& error) override;
    void ShowAchievements() override;
    void ShowLeaderboard(const std::string& category, int timeScope) override;

    const std::string& GetPath() const { return m_Path; }

  private:
    struct StoredScore
    {
        std::string playerID;
        int64_t value = 0;
        int64_t date = 0;
    };
    struct Leaderboard
    {
        std::string title;
        std::vector<StoredScore> scores;
    };

    void Load();
    bool Save(std::string& error);
    bool Fails(const char* operation, std::string& error) const;
    bool NeedsAuthentication(std::string& error) const;
    int64_t Now() const;

    std::string m_Path;
    std::function<int64_t()> m_Now;
    bool m_KeepExistingFile = false;
    bool m_Authenticated = false;
    GameCenterLocalPlayer m_LocalPlayer;
    std::vector<std::string> m_Friends;
    std::vector<GameCenterPlayer> m_Players;
    std::vector<GameCenterAchievementDescription> m_Descriptions;
    std::map<std::string, GameCenterAchievement> m_Achievements;
    std::map<std::string, Leaderboard> m_Leaderboards;
    std::set<std::string> m_Failures;
};
