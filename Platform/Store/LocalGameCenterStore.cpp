/*
 * Keeps a small game-services world in memory and mirrors it to one JSON file. The constructor
 * sets default player values and then loads the file over them, so a missing or unreadable file
 * still leaves a usable store. Authenticate has to succeed first: until then the load, report and
 * reset operations refuse with an error, and after that an operation listed in m_Failures refuses
 * too. Operations that change data edit the members and then call Save, which writes the whole
 * document again. Queries copy out of the members and never touch the file.
 */
#include "Platform/Store/LocalGameCenterStore.h"

#include "Platform/Store/AtomicFileWrite.h"
#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Log/LogAssert.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>

namespace
{
// A store is a few kilobytes; anything far larger is not one.
constexpr std::streamoff kMaxGameCenterStoreSize = 16 * 1024 * 1024;
// Dates are held in whole seconds, so the time windows in LoadScores are cut in this unit.
constexpr int64_t kGameCenterSecondsPerDay = 86400;

// A missing key or a value of another type gives an empty string. The type test comes first
// because get throws on a mismatch, and one odd field should not stop the load.
std::string GameCenterJsonText(const nlohmann::json& object, const char* key)
{
    auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Only a JSON true counts: a missing key, the number 1 and the string "true" all give false.
bool GameCenterJsonBool(const nlohmann::json& object, const char* key)
{
    auto found = object.find(key);
    return found != object.end() && found->is_boolean() && found->get<bool>();
}

// Integers and fractions both pass is_number and are converted to T, so 50 read as a double is
// 50.0 and 10.7 read as an int32_t is 10. Anything else gives zero.
template <class T> T GameCenterJsonNumber(const nlohmann::json& object, const char* key)
{
    auto found = object.find(key);
    return found != object.end() && found->is_number() ? found->get<T>() : T();
}

// Returns a reference into object, or to one shared empty array, so callers can loop without
// testing for the key. The object must outlive the loop.
const nlohmann::json& GameCenterJsonArray(const nlohmann::json& object, const char* key)
{
    static const nlohmann::json empty = nlohmann::json::array();
    auto found = object.find(key);
    return found != object.end() && found->is_array() ? *found : empty;
}
} // namespace

// The default alias and ID are set before Load, which replaces them only with non-empty text from
// the file.
LocalGameCenterStore::LocalGameCenterStore(std::string path, std::function<int64_t()> now)
    : m_Path(std::move(path)), m_Now(std::move(now))
{
    m_LocalPlayer.alias = "Player";
    m_LocalPlayer.playerID = "G:1";
    Load();
}

std::string LocalGameCenterStore::DefaultPath(const std::string& libraryFolder)
{
    return libraryFolder + "/GameCenter/GameCenter.json";
}

// The clock passed to the constructor wins; without one the system clock is cut down to whole
// seconds.
int64_t LocalGameCenterStore::Now() const
{
    if (m_Now)
        return m_Now();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Fills the members from the file, dropping malformed entries one by one instead of rejecting the
// whole store. Save writes only what was taken in here, so skipped entries and unknown keys are
// gone from the file after the next change.
void LocalGameCenterStore::Load()
{
    struct stat info;
    if (::stat(m_Path.c_str(), &info) != 0)
        return; // no store yet: the defaults
    // Stays empty while the file is usable; any text here leads to the move aside below. Type and
    // size are tested before opening, so a folder or a huge file is never read into memory.
    std::string problem;
    nlohmann::json root;
    if (!S_ISREG(info.st_mode))
        problem = "not a regular file";
    else if (info.st_size > kMaxGameCenterStoreSize)
        problem = "larger than " + std::to_string(kMaxGameCenterStoreSize) + " bytes";
    else
    {
        std::ifstream in(m_Path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // The last argument turns exceptions off: bad text comes back as a discarded value, which
        // the next test catches together with valid JSON whose top level is not an object.
        root = nlohmann::json::parse(text.str(), nullptr, false);
        if (root.is_discarded() || !root.is_object())
            problem = "not a JSON object";
    }
    if (!problem.empty())
    {
        std::string kept;
        if (KeepFileAside(m_Path, kept))
            ErrorString(("Game Center store '" + m_Path + "' could not be read (" + problem + "); kept as '" +
                         kept + "', starting empty")
                            .c_str());
        else
        {
            // The unreadable file still has the store's name, so this flag makes every later Save
            // refuse. If it was moved aside, saving goes on as usual.
            m_KeepExistingFile = true;
            ErrorString(("Game Center store '" + m_Path + "' could not be read (" + problem +
                         ") and is left as it is; changes are not saved")
                            .c_str());
        }
        // Nothing has been taken from the file at this point, so the store goes on with the
        // constructor's defaults and empty lists.
        return;
    }

    if (auto local = root.find("localPlayer"); local != root.end() && local->is_object())
    {
        // An empty or missing alias keeps the default, and so does an empty playerID below; scores
        // are matched to the local player by that ID.
        if (std::string alias = GameCenterJsonText(*local, "alias"); !alias.empty())
            m_LocalPlayer.alias = alias;
        if (std::string id = GameCenterJsonText(*local, "playerID"); !id.empty())
            m_LocalPlayer.playerID = id;
        m_LocalPlayer.underage = GameCenterJsonBool(*local, "underage");
    }
    for (const nlohmann::json& id : GameCenterJsonArray(root, "friends"))
        if (id.is_string())
            m_Friends.push_back(id.get<std::string>());
    // Friendship is not stored with a player; LoadPlayers works it out from m_Friends on each
    // request.
    for (const nlohmann::json& player : GameCenterJsonArray(root, "players"))
        if (player.is_object())
            m_Players.push_back(
                {GameCenterJsonText(player, "alias"), GameCenterJsonText(player, "playerID"), false});
    for (const nlohmann::json& d : GameCenterJsonArray(root, "achievementDescriptions"))
    {
        if (!d.is_object())
            continue;
        m_Descriptions.push_back(
            {GameCenterJsonText(d, "identifier"), GameCenterJsonText(d, "title"),
             GameCenterJsonText(d, "achievedDescription"), GameCenterJsonText(d, "unachievedDescription"),
             GameCenterJsonBool(d, "hidden"), GameCenterJsonNumber<int32_t>(d, "maximumPoints")});
    }
    for (const nlohmann::json& a : GameCenterJsonArray(root, "achievements"))
    {
        if (!a.is_object())
            continue;
        GameCenterAchievement achievement;
        achievement.identifier = GameCenterJsonText(a, "identifier");
        achievement.percentComplete = GameCenterJsonNumber<double>(a, "percentComplete");
        // Completion is derived from the percentage and not read from the file, so the two cannot
        // disagree: 100 is complete, 99.5 is not.
        achievement.completed = achievement.percentComplete >= 100.0;
        achievement.lastReportedDate = GameCenterJsonNumber<int64_t>(a, "lastReportedDate");
        // The map is keyed by identifier, so when the file lists one twice the later entry wins.
        m_Achievements[achievement.identifier] = achievement;
    }
    for (const nlohmann::json& board : GameCenterJsonArray(root, "leaderboards"))
    {
        if (!board.is_object())
            continue;
        // Entries that repeat a category share one leaderboard: the last title stays and the
        // scores of both are appended.
        Leaderboard& stored = m_Leaderboards[GameCenterJsonText(board, "category")];
        stored.title = GameCenterJsonText(board, "title");
        for (const nlohmann::json& score : GameCenterJsonArray(board, "scores"))
            if (score.is_object())
                stored.scores.push_back({GameCenterJsonText(score, "playerID"),
                                         GameCenterJsonNumber<int64_t>(score, "value"),
                                         GameCenterJsonNumber<int64_t>(score, "date")});
    }
    for (const nlohmann::json& failure : GameCenterJsonArray(root, "failures"))
        if (failure.is_string())
            m_Failures.insert(failure.get<std::string>());
}

// Builds the document afresh from the members. Lists that no operation changes, such as friends
// and descriptions, must be written as well, because the new file replaces the old one whole.
bool LocalGameCenterStore::Save(std::string& error)
{
    if (m_KeepExistingFile)
    {
        error = "the store file could not be read and is not written over";
        return false;
    }
    nlohmann::json root = nlohmann::json::object();
    root["localPlayer"] = {{"alias", m_LocalPlayer.alias},
                           {"playerID", m_LocalPlayer.playerID},
                           {"underage", m_LocalPlayer.underage}};
    root["friends"] = m_Friends;
    nlohmann::json players = nlohmann::json::array();
    for (const GameCenterPlayer& player : m_Players)
        players.push_back({{"alias", player.alias}, {"playerID", player.playerID}});
    root["players"] = players;
    nlohmann::json descriptions = nlohmann::json::array();
    for (const GameCenterAchievementDescription& d : m_Descriptions)
        descriptions.push_back({{"identifier", d.identifier},
                                {"title", d.title},
                                {"achievedDescription", d.achievedDescription},
                                {"unachievedDescription", d.unachievedDescription},
                                {"hidden", d.hidden},
                                {"maximumPoints", d.maximumPoints}});
    root["achievementDescriptions"] = descriptions;
    nlohmann::json achievements = nlohmann::json::array();
    // The "completed" state is left out because Load derives it from the percentage.
    for (const auto& [id, a] : m_Achievements)
        achievements.push_back({{"identifier", id},
                                {"percentComplete", a.percentComplete},
                                {"lastReportedDate", a.lastReportedDate}});
    root["achievements"] = achievements;
    nlohmann::json boards = nlohmann::json::array();
    for (const auto& [category, board] : m_Leaderboards)
    {
        nlohmann::json scores = nlohmann::json::array();
        for (const StoredScore& s : board.scores)
            scores.push_back({{"playerID", s.playerID}, {"value", s.value}, {"date", s.date}});
        boards.push_back({{"category", category}, {"title", board.title}, {"scores", scores}});
    }
    root["leaderboards"] = boards;
    // Written only when there is something to name; Load takes a missing key as an empty set.
    if (!m_Failures.empty())
        root["failures"] = std::vector<std::string>(m_Failures.begin(), m_Failures.end());
    // The members already hold the change when a write fails. It stays in memory and goes out with
    // the next Save that succeeds.
    if (!WriteFileAtomically(m_Path, root.dump(2) + "\n", error))
    {
        ErrorString(("Game Center store could not be saved: " + error).c_str());
        return false;
    }
    return true;
}

// True means the operation must be refused, with error filled in. The name must match an entry of
// m_Failures exactly; when it does not, error is left untouched.
bool LocalGameCenterStore::Fails(const char* operation, std::string& error) const
{
    if (m_Failures.count(operation) == 0)
        return false;
    error = std::string("The requested operation could not be completed (") + operation + ")";
    return true;
}

// True means refuse. Callers test this before Fails, so a call made too early reports the missing
// authentication even when the operation is also listed as failing.
bool LocalGameCenterStore::NeedsAuthentication(std::string& error) const
{
    if (m_Authenticated)
        return false;
    error = "The local player has not been authenticated";
    return true;
}

// The only place that sets m_Authenticated. Nothing clears it, so it holds for the life of the
// object, and it is not saved, so each new store starts unauthenticated.
bool LocalGameCenterStore::Authenticate(std::string& error)
{
    if (Fails("authenticate", error))
        return false;
    m_Authenticated = true;
    return true;
}

// Before authentication the caller gets a default-constructed player, not the stored one.
GameCenterLocalPlayer LocalGameCenterStore::GetLocalPlayer()
{
    return m_Authenticated ? m_LocalPlayer : GameCenterLocalPlayer();
}

bool LocalGameCenterStore::LoadFriendIDs(std::vector<std::string>& out, std::string& error)
{
    if (NeedsAuthentication(error) || Fails("loadFriends", error))
        return false;
    out = m_Friends;
    return true;
}

// The answer follows the order of ids. Unknown IDs are skipped without an error, so out can be
// shorter than ids and must not be matched to it by index; an ID given twice is answered twice.
bool LocalGameCenterStore::LoadPlayers(const std::vector<std::string>& ids,
                                       std::vector<GameCenterPlayer>& out, std::string& error)
{
    if (NeedsAuthentication(error) || Fails("loadPlayers", error))
        return false;
    out.clear();
    for (const std::string& id : ids)
    {
        auto found = std::find_if(m_Players.begin(), m_Players.end(),
                                  [&id](const GameCenterPlayer& player) { return player.playerID == id; });
        if (found == m_Players.end())
            continue;
        // The friend mark is set on a copy, so m_Players keeps its stored form.
        GameCenterPlayer player = *found;
        player.isFriend = std::find(m_Friends.begin(), m_Friends.end(), id) != m_Friends.end();
        out.push_back(player);
    }
    return true;
}

bool LocalGameCenterStore::LoadAchievementDescriptions(std::vector<GameCenterAchievementDescription>& out,
                                                       std::string& error)
{
    if (NeedsAuthentication(error) || Fails("loadAchievementDescriptions", error))
        return false;
    out = m_Descriptions;
    return true;
}

bool LocalGameCenterStore::LoadAchievements(std::vector<GameCenterAchievement>& out, std::string& error)
{
    if (NeedsAuthentication(error) || Fails("loadAchievements", error))
        return false;
    out.clear();
    for (const auto& [id, achievement] : m_Achievements)
    {
        // Whether an achievement is hidden belongs to its description, so it is filled in on a
        // copy here. Without a matching description the copy keeps the value it had.
        GameCenterAchievement copy = achievement;
        for (const GameCenterAchievementDescription& d : m_Descriptions)
            if (d.identifier == id)
                copy.hidden = d.hidden;
        out.push_back(copy);
    }
    return true;
}

// The banner argument is not used. Progress never goes down: with 60 stored, a report of 40 leaves
// 60, and a report of 150 is capped and stores 100.
bool LocalGameCenterStore::ReportAchievement(const GameCenterAchievement& achievement, bool,
                                             std::string& error)
{
    if (NeedsAuthentication(error) || Fails("reportAchievement", error))
        return false;
    GameCenterAchievement& stored = m_Achievements[achievement.identifier];
    stored.identifier = achievement.identifier;
    stored.percentComplete = std::max(stored.percentComplete, std::min(achievement.percentComplete, 100.0));
    stored.completed = stored.percentComplete >= 100.0;
    // The date moves with each report, even one that did not raise the percentage.
    stored.lastReportedDate = Now();
    return Save(error);
}

bool LocalGameCenterStore::ResetAchievements(std::string& error)
{
    if (NeedsAuthentication(error) || Fails("resetAchievements", error))
        return false;
    // Only progress is dropped; the descriptions stay, so the same achievements can be earned
    // again.
    m_Achievements.clear();
    return Save(error);
}

bool LocalGameCenterStore::ReportScore(const std::string& category, int64_t value, std::string& error)
{
    if (NeedsAuthentication(error) || Fails("reportScore", error))
        return false;
    // An unknown category is created on the first report, with an empty title.
    Leaderboard& board = m_Leaderboards[category];
    auto mine = std::find_if(board.scores.begin(), board.scores.end(),
                             [this](const StoredScore& s) { return s.playerID == m_LocalPlayer.playerID; });
    // A leaderboard keeps each player's best score.
    if (mine == board.scores.end())
        board.scores.push_back({m_LocalPlayer.playerID, value, Now()});
    else if (value > mine->value)
        *mine = {m_LocalPlayer.playerID, value, Now()};
    // An equal score does not replace the stored one, so the earlier date stays. The file is
    // written even when the report changed nothing.
    return Save(error);
}

// Filters a leaderboard by date and player, ranks what is left and copies out the requested ranks.
// Ranks are therefore positions within the filtered set, not within the whole leaderboard.
bool LocalGameCenterStore::LoadScores(const GameCenterScoreQuery& query, GameCenterScoreResult& out,
                                      std::string& error)
{
    if (NeedsAuthentication(error) || Fails("loadScores", error))
        return false;
    out = GameCenterScoreResult();
    // An unknown category is not an error: the call succeeds with an empty result.
    auto found = m_Leaderboards.find(query.category);
    if (found == m_Leaderboards.end())
        return true;
    out.title = found->second.title;
    const int64_t now = Now();
    // Scope 0 is the last 86400 seconds and scope 1 the last seven times that, both counted back
    // from now and not from midnight. With now at 1000000, scope 0 starts at 913600: a score of
    // that second stays and one dated 913599 is dropped. Other scopes let every date through.
    const int64_t since = query.timeScope == 0   ? now - kGameCenterSecondsPerDay
                          : query.timeScope == 1 ? now - 7 * kGameCenterSecondsPerDay
                                                 : INT64_MIN;
    std::vector<StoredScore> ranked;
    for (const StoredScore& s : found->second.scores)
    {
        if (s.date < since)
            continue;
        // An explicit list of players takes the place of playerScope, which is looked at only when
        // the list is empty.
        if (!query.playerIDs.empty() &&
            std::find(query.playerIDs.begin(), query.playerIDs.end(), s.playerID) == query.playerIDs.end())
            continue;
        // Scope 1 keeps the local player and friends; the local player is tested separately
        // because the friends list need not contain that ID.
        if (query.playerIDs.empty() && query.playerScope == 1 && s.playerID != m_LocalPlayer.playerID &&
            std::find(m_Friends.begin(), m_Friends.end(), s.playerID) == m_Friends.end())
            continue;
        ranked.push_back(s);
    }
    // Highest value first. Equal values keep their stored order and still get ranks of their own:
    // 30, 20, 20 become ranks 1, 2 and 3.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const StoredScore& a, const StoredScore& b) { return a.value > b.value; });
    // Counts every score that passed the filters, before the range is cut, so a caller can tell
    // how many ranks there are to ask for.
    out.maxRange = static_cast<uint32_t>(ranked.size());
    // Ranks start at 1, so a start of 0 or less is taken as 1.
    const int from = std::max(query.rangeFrom, 1);
    for (size_t i = 0; i < ranked.size(); ++i)
    {
        GameCenterScore score{query.category,     ranked[i].value,
                              ranked[i].date,     std::to_string(ranked[i].value),
                              ranked[i].playerID, static_cast<int32_t>(i + 1)};
        // Set before the range test, so the local player's own score is reported even when its
        // rank is not among those requested.
        if (ranked[i].playerID == m_LocalPlayer.playerID)
        {
            out.hasLocalPlayerScore = true;
            out.localPlayerScore = score;
        }
        const int rank = static_cast<int>(i) + 1;
        // A start of 3 with length 2 gives ranks 3 and 4; a negative length gives none.
        if (rank >= from && rank < from + std::max(query.rangeLength, 0))
            out.scores.push_back(score);
    }
    return true;
}

// Needs no authentication and changes nothing; it only writes a console line.
void LocalGameCenterStore::ShowAchievements()
{
    PrintConsole("Game Center: the achievements screen is not shown on this platform\n");
}

void LocalGameCenterStore::ShowLeaderboard(const std::string& category, int timeScope)
{
    PrintConsole("Game Center: the leaderboard screen (%s, time scope %d) is not shown on this platform\n",
                 category.c_str(), timeScope);
}
