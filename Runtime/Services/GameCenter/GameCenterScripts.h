#pragma once
// The managed side of Game Center as the bridge sees it: static methods of the scripts'
// Game Center platform called by name, and the leaderboard objects that receive scores. The
// scripting layer implements it; tests record it.
#include "Runtime/Services/GameCenter/GameCenterRecords.h"

#include <cstdint>
#include <vector>

class GameCenterScripts
{
  public:
    // The argument value that means "called without argument".
    static constexpr int kNoArgument = -1000;

    virtual ~GameCenterScripts() = default;

    virtual void Call(const char* method, int argument) = 0;
    // "SetFriends" / "SetUser" with a profile record (no image) and its index.
    virtual void CallWithPlayer(const char* method, const GameCenterPlayer& player, int index) = 0;
    // "SetFriendImage" / "SetUserImage" / "SetAchievementDescriptionImage" with a blank image.
    virtual void CallWithPlaceholderImage(const char* method, int index) = 0;
    virtual void CallWithDescription(const char* method, const GameCenterAchievementDescription& description,
                                     int index) = 0;
    virtual void CallWithAchievements(const char* method,
                                      const std::vector<GameCenterAchievement>& achievements) = 0;
    virtual void CallWithScores(const char* method, const std::vector<GameCenterScore>& scores) = 0;

    // The leaderboard object (opaque to the bridge) that asked for these scores.
    virtual void SetLeaderboardScores(void* leaderboard, const std::vector<GameCenterScore>& scores) = 0;
    virtual void SetLeaderboardLocalScore(void* leaderboard, const GameCenterScore& score) = 0;
    virtual void SetLeaderboardMaxRange(void* leaderboard, uint32_t maxRange) = 0;
    virtual void SetLeaderboardTitle(void* leaderboard, const char* title) = 0;
};
