#pragma once
// What the Game Center service answers, before it becomes the records scripts receive.
#include <cstdint>
#include <string>
#include <vector>

struct GameCenterPlayer
{
    std::string alias;
    std::string playerID;
    bool isFriend = false;
};

struct GameCenterLocalPlayer
{
    std::string alias;
    std::string playerID;
    bool underage = false;
};

struct GameCenterAchievementDescription
{
    std::string identifier;
    std::string title;
    std::string achievedDescription;
    std::string unachievedDescription;
    bool hidden = false;
    int32_t maximumPoints = 0;
};

struct GameCenterAchievement
{
    std::string identifier;
    double percentComplete = 0.0;
    bool completed = false;
    bool hidden = false;
    int64_t lastReportedDate = 0; // seconds since 1970
};

struct GameCenterScore
{
    std::string category;
    int64_t value = 0;
    int64_t date = 0; // seconds since 1970
    std::string formattedValue;
    std::string playerID;
    int32_t rank = 0;
};

// One leaderboard load: a category, whose players (empty: by player scope), which time scope
// (0 today, 1 this week, 2 all time), player scope (0 global, 1 friends) and ranks.
struct GameCenterScoreQuery
{
    std::string category;
    std::vector<std::string> playerIDs;
    int timeScope = 2;
    int playerScope = 0;
    int rangeFrom = 1;
    int rangeLength = 10;
};

struct GameCenterScoreResult
{
    std::vector<GameCenterScore> scores;
    bool hasLocalPlayerScore = false;
    GameCenterScore localPlayerScore;
    uint32_t maxRange = 0;
    std::string title;
};
