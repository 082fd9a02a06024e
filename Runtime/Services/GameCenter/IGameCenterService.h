#pragma once
// The Game Center service the bridge talks to. Each operation answers at once; false carries a
// description of the error. The interface is its null form: a device without Game Center, where
// every operation fails.
#include "Runtime/Services/GameCenter/GameCenterRecords.h"

#include <string>
#include <vector>

class IGameCenterService
{
  public:
    virtual ~IGameCenterService() = default;

    virtual bool IsSupported() { return false; }
    virtual bool IsAuthenticated() { return false; }
    virtual bool Authenticate(std::string& error) { return Unavailable(error); }
    virtual GameCenterLocalPlayer GetLocalPlayer() { return {}; }

    virtual bool LoadFriendIDs(std::vector<std::string>&, std::string& error) { return Unavailable(error); }
    // The known players among the identifiers, in their order.
    virtual bool LoadPlayers(const std::vector<std::string>&, std::vector<GameCenterPlayer>&,
                             std::string& error)
    {
        return Unavailable(error);
    }

    virtual bool LoadAchievementDescriptions(std::vector<GameCenterAchievementDescription>&,
                                             std::string& error)
    {
        return Unavailable(error);
    }
    virtual bool LoadAchievements(std::vector<GameCenterAchievement>&, std::string& error)
    {
        return Unavailable(error);
    }
    virtual bool ReportAchievement(const GameCenterAchievement&, bool /*showsCompletionBanner*/,
                                   std::string& error)
    {
        return Unavailable(error);
    }
    virtual bool ResetAchievements(std::string& error) { return Unavailable(error); }

    virtual bool ReportScore(const std::string& /*category*/, int64_t /*value*/, std::string& error)
    {
        return Unavailable(error);
    }
    virtual bool LoadScores(const GameCenterScoreQuery&, GameCenterScoreResult&, std::string& error)
    {
        return Unavailable(error);
    }

    // The system's screens; here they have nothing to show on.
    virtual void ShowAchievements() {}
    virtual void ShowLeaderboard(const std::string& /*category*/, int /*timeScope*/) {}

  protected:
    static bool Unavailable(std::string& error)
    {
        error = "Game Center is not available";
        return false;
    }
};

IGameCenterService& GetGameCenterService();
IGameCenterService* SetGameCenterService(IGameCenterService* service);
