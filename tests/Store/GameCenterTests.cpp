// Game Center flows as scripts see them, over the local store and over a device without it.
#include "Platform/Store/LocalGameCenterStore.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Services/GameCenter/GameCenterBridge.h"
#include "Runtime/Services/GameCenter/GameCenterScripts.h"
#include "tests/Support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// Every call into the scripts' platform, as one line each.
class RecordingGameCenterScripts : public GameCenterScripts
{
  public:
    // The line is stored before onCall runs, so a handler that starts another request finds its
    // own call already in the list and anything it triggers is appended after it. An argument
    // equal to kNoArgument adds nothing, which is why a bare method name such as
    // "TriggerUsersCallbackWrapper" appears in the expectations.
    void Call(const char* method, int argument) override
    {
        calls.push_back(std::string(method) +
                        (argument == kNoArgument ? std::string() : " " + std::to_string(argument)));
        // An empty std::function throws when called, and tests that don't set a handler leave it
        // empty.
        if (onCall)
            onCall(method);
    }
    void CallWithPlayer(const char* method, const GameCenterPlayer& player, int index) override
    {
        calls.push_back(std::string(method) + " " + player.alias + "/" + player.playerID + "/" +
                        (player.isFriend ? "friend" : "other") + " " + std::to_string(index));
    }
    void CallWithPlaceholderImage(const char* method, int index) override
    {
        calls.push_back(std::string(method) + " blank " + std::to_string(index));
    }
    void CallWithDescription(const char* method, const GameCenterAchievementDescription& d,
                             int index) override
    {
        calls.push_back(std::string(method) + " " + d.identifier + "/" + std::to_string(d.maximumPoints) +
                        " " + std::to_string(index));
    }
    void CallWithAchievements(const char* method, const std::vector<GameCenterAchievement>& list) override
    {
        // The percent is cut to a whole number, so 60.0 becomes "first=60" and 60.9 would read the
        // same. An empty list leaves the bare method name.
        std::string line = method;
        for (const GameCenterAchievement& a : list)
            line += " " + a.identifier + "=" + std::to_string(static_cast<int>(a.percentComplete));
        calls.push_back(line);
    }
    void CallWithScores(const char* method, const std::vector<GameCenterScore>& scores) override
    {
        calls.push_back(std::string(method) + ScoresText(scores));
    }
    // The board is an opaque pointer to the code under test. The cast here and in the other
    // leaderboard methods holds because the test passes a null-terminated char array as the board;
    // any other pointer would make it invalid.
    void SetLeaderboardScores(void* board, const std::vector<GameCenterScore>& scores) override
    {
        calls.push_back(std::string("SetScores ") + static_cast<const char*>(board) + ScoresText(scores));
    }
    void SetLeaderboardLocalScore(void* board, const GameCenterScore& score) override
    {
        calls.push_back(std::string("SetLocalScore ") + static_cast<const char*>(board) +
                        ScoresText({score}));
    }
    void SetLeaderboardMaxRange(void* board, uint32_t maxRange) override
    {
        calls.push_back(std::string("SetMaxRange ") + static_cast<const char*>(board) + " " +
                        std::to_string(maxRange));
    }
    void SetLeaderboardTitle(void* board, const char* title) override
    {
        calls.push_back(std::string("SetTitle ") + static_cast<const char*>(board) + " " + title);
    }

    // Each entry starts with its own space, so the text can be appended straight to a method or
    // board name: two scores give " #1:G:3=70 #2:G:2=40", and no scores give an empty string.
    static std::string ScoresText(const std::vector<GameCenterScore>& scores)
    {
        std::string text;
        for (const GameCenterScore& s : scores)
            text += " #" + std::to_string(s.rank) + ":" + s.playerID + "=" + s.formattedValue;
        return text;
    }

    std::vector<std::string> calls;
    // Runs inside Call, as a script's handler would.
    std::function<void(const char*)> onCall;
};

// A file that can't be opened reads as an empty string, so a missing file shows up as a failed
// comparison and not as an error. Binary mode keeps the bytes as they are on disk, which the
// before-and-after comparison relies on.
std::string ReadGameCenterFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The expectations below lean on details of this text: the scores are listed lowest first, the
// local player G:1 has none, G:3 is a known player but not a friend, and "second" has a
// description, marked hidden, without any stored progress.
constexpr const char* kGameCenterStoreText = R"({
  "localPlayer": {"alias": "Ada", "playerID": "G:1"},
  "friends": ["G:2"],
  "players": [{"alias": "Bo", "playerID": "G:2"}, {"alias": "Cy", "playerID": "G:3"}],
  "achievementDescriptions": [{"identifier": "first", "title": "First", "maximumPoints": 10},
                              {"identifier": "second", "title": "Second", "hidden": true, "maximumPoints": 20}],
  "achievements": [{"identifier": "first", "percentComplete": 60, "lastReportedDate": 100}],
  "leaderboards": [{"category": "high", "title": "High scores",
                    "scores": [{"playerID": "G:2", "value": 40, "date": 5},
                               {"playerID": "G:3", "value": 70, "date": 5}]}]
})";

// GoogleTest builds a new fixture object for each test, so the folder and the recorded calls start
// fresh and no test sees another's store.
class GameCenterTest : public ::testing::Test
{
  protected:
    // This path and the one in WriteStore must stay the same, or a store would open a different
    // file from the one the test wrote.
    std::string StorePath() const { return m_Folder.Join("Home/Library/GameCenter/GameCenter.json"); }
    void WriteStore(const std::string& text) const
    {
        m_Folder.WriteFile("Home/Library/GameCenter/GameCenter.json", text);
    }
    // One frame's end: the next queued callback.
    void EndFrame(GameCenterBridge& bridge) { bridge.DeliverCallback(); }

    TempFolder m_Folder;
    // As a fixture member it outlives the bridges, which are locals of the test bodies, so it
    // still exists when a bridge is destroyed.
    RecordingGameCenterScripts m_Scripts;
};
} // namespace

TEST_F(GameCenterTest, WithoutGameCenterEveryRequestFailsAtOnceOrThroughItsCallback)
{
    LogCapture capture;
    // The interface can be instantiated itself; its default answers play the device without Game
    // Center.
    IGameCenterService unavailable;
    // The capture has to exist first, because the warning checked next is logged while the bridge
    // is being constructed.
    GameCenterBridge bridge(unavailable, m_Scripts);
    EXPECT_NE(capture.ConsoleText().find("Warning, GameCenter is not supported on this device\n"),
              std::string::npos);

    bridge.Authenticate();
    // No frame has ended yet, so this answer came from inside Authenticate and not from the queue.
    EXPECT_EQ(m_Scripts.calls, std::vector<std::string>({"AuthenticateCallbackWrapper 0"}));
    EXPECT_FALSE(bridge.IsAuthenticated());
    EXPECT_EQ(bridge.GetUserName(), "");
    EXPECT_EQ(bridge.GetUserID(), "");

    m_Scripts.calls.clear();
    bridge.LoadFriends();
    EXPECT_NE(capture.ConsoleText().find("Must authenticate first\n"), std::string::npos);
    EXPECT_EQ(m_Scripts.calls, std::vector<std::string>({"FriendsCallbackWrapper 0"}));
    EXPECT_EQ(bridge.GetQueuedCallbackCount(), 0u);

    m_Scripts.calls.clear();
    // The three requests fail in two ways: LoadAchievements calls its script at once with an empty
    // list, while the score and the progress report leave their zeros in the queue.
    bridge.LoadAchievements();
    bridge.ReportScore(5, "high");
    bridge.ReportProgress("first", 10.0);
    EXPECT_EQ(m_Scripts.calls, std::vector<std::string>({"AchievementCallbackWrapper"}));
    // A cache that cannot be filled still answers the script, where it would wait for ever.
    EXPECT_NE(capture.ConsoleText().find("Failed to populate achievement cache\n"), std::string::npos);
    // Two callbacks are queued for three frames, so the last frame also shows that delivering from
    // an empty queue calls nothing.
    for (int frame = 0; frame < 3; ++frame)
        EndFrame(bridge);
    EXPECT_EQ(m_Scripts.calls,
              std::vector<std::string>(
                  {"AchievementCallbackWrapper", "ScoreCallbackWrapper 0", "ProgressCallbackWrapper 0"}));
}

TEST_F(GameCenterTest, AuthenticationIsQueuedOnceAndAnsweredAtOnceAfterwards)
{
    WriteStore(kGameCenterStoreText);
    LocalGameCenterStore store(StorePath());
    LogCapture capture;
    GameCenterBridge bridge(store, m_Scripts);
    // The file already names Ada, but the bridge gives no user name before authentication.
    EXPECT_EQ(bridge.GetUserName(), "");

    bridge.Authenticate();
    // The store has done its work by now, as the log line shows; just the script's callback waits
    // for the frame to end.
    EXPECT_TRUE(m_Scripts.calls.empty());
    EXPECT_NE(capture.ConsoleText().find("User authenticated (>iOS5)\n"), std::string::npos);
    EndFrame(bridge);
    EXPECT_EQ(m_Scripts.calls, std::vector<std::string>({"AuthenticateCallbackWrapper 1"}));
    EXPECT_EQ(bridge.GetUserName(), "Ada");
    EXPECT_EQ(bridge.GetUserID(), "G:1");

    // Now that the player is known, the answer comes within the call. The empty queue afterwards
    // shows it isn't also delivered a second time at the next frame.
    bridge.Authenticate();
    EXPECT_EQ(m_Scripts.calls.back(), "AuthenticateCallbackWrapper 1");
    EXPECT_EQ(bridge.GetQueuedCallbackCount(), 0u);
}

TEST_F(GameCenterTest, AFailedAuthenticationIsReportedThroughTheQueue)
{
    // An operation named under "failures" makes the local store refuse it, which lets a test reach
    // the error paths without a real service.
    WriteStore(R"({"failures": ["authenticate"]})");
    LocalGameCenterStore store(StorePath());
    LogCapture capture;
    GameCenterBridge bridge(store, m_Scripts);
    bridge.Authenticate();
    EndFrame(bridge);
    EXPECT_EQ(m_Scripts.calls, std::vector<std::string>({"AuthenticateCallbackWrapper 0"}));
    EXPECT_NE(capture.ConsoleText().find("Failed to authenticate local user The requested operation"),
              std::string::npos);
}

TEST_F(GameCenterTest, ProgressReportsFollowTheCache)
{
    WriteStore(kGameCenterStoreText);
    // The injected clock fixes the report time, so lastReportedDate can be compared with exactly
    // 1000 at the end.
    LocalGameCenterStore store(StorePath(), [] { return int64_t(1000); });
    LogCapture capture;
    GameCenterBridge bridge(store, m_Scripts);
    bridge.Authenticate();
    EndFrame(bridge);
    m_Scripts.calls.clear();
    // Taken after authentication, so that any difference found later could come from the refused
    // report alone.
    const std::string before = ReadGameCenterFile(StorePath());

    // 50 after a stored 60: refused without touching the store.
    bridge.ReportProgress("first", 50.0);
    // The first progress report is what fills the cache from the store; the 60 it logs is the
    // stored percent that the 50 is then compared with.
    EXPECT_TRUE(bridge.HasProgressCache());
    EXPECT_NE(capture.ConsoleText().find("Adding to cache first - 60.000000\n"), std::string::npos);
    EXPECT_NE(capture.ConsoleText().find("Already reported first\n"), std::string::npos);
    EXPECT_EQ(ReadGameCenterFile(StorePath()), before);

    // A new identifier is created and reported; a higher percent updates the cached one.
    bridge.ReportProgress("second", 30.0);
    bridge.ReportProgress("second", 80.0);
    // Equal progress is refused just as lower progress is: 80 against a cached 80 counts as
    // already reported.
    bridge.ReportProgress("second", 80.0);
    EXPECT_NE(capture.ConsoleText().find("Reporting achievement second, with 80.000000\n"),
              std::string::npos);
    // The four reports answer in call order: 50 against 60 gives 0, the new 30 gives 1, 80 over 30
    // gives 1, and the repeated 80 gives 0. A refusal thus goes through the queue like a success.
    for (int frame = 0; frame < 4; ++frame)
        EndFrame(bridge);
    EXPECT_EQ(m_Scripts.calls,
              std::vector<std::string>({"ProgressCallbackWrapper 0", "ProgressCallbackWrapper 1",
                                        "ProgressCallbackWrapper 1", "ProgressCallbackWrapper 0"}));

    m_Scripts.calls.clear();
    // No frame is ended before the check: the list, including the progress just reported, reaches
    // the script within the call.
    bridge.LoadAchievements();
    EXPECT_EQ(m_Scripts.calls, std::vector<std::string>({"AchievementCallbackWrapper first=60 second=80"}));

    // What was reported is in the file for the next run.
    LocalGameCenterStore reopened(StorePath());
    std::string error;
    ASSERT_TRUE(reopened.Authenticate(error));
    std::vector<GameCenterAchievement> achievements;
    ASSERT_TRUE(reopened.LoadAchievements(achievements, error));
    // An ASSERT, since the lines below index the second element and must not run on a shorter
    // list.
    ASSERT_EQ(achievements.size(), 2u);
    EXPECT_EQ(achievements[1].identifier, "second");
    EXPECT_EQ(achievements[1].lastReportedDate, 1000);
    // The report carried just an identifier and a percent, so the hidden flag can come only from
    // the description of "second" in the file.
    EXPECT_TRUE(achievements[1].hidden);
}

TEST_F(GameCenterTest, CallbacksQueuedBeforeAFrameArriveOnePerFrameInOrder)
{
    WriteStore(kGameCenterStoreText);
    LocalGameCenterStore store(StorePath());
    GameCenterBridge bridge(store, m_Scripts);
    bridge.Authenticate();
    // The scores are reported before the script has heard that it is authenticated, and still
    // succeed: the state changes in Authenticate itself, not when its callback is delivered.
    bridge.ReportScore(10, "high");
    bridge.ReportScore(20, "high");
    EndFrame(bridge);
    EXPECT_EQ(m_Scripts.calls.size(), 1u);
    EndFrame(bridge);
    EndFrame(bridge);
    // The fourth frame finds the queue empty and must not repeat the last callback.
    EndFrame(bridge);
    EXPECT_EQ(m_Scripts.calls,
              std::vector<std::string>(
                  {"AuthenticateCallbackWrapper 1", "ScoreCallbackWrapper 1", "ScoreCallbackWrapper 1"}));
}

TEST_F(GameCenterTest, AHandlerThatStartsAnotherRequestIsAnsweredInTheNextFrame)
{
    WriteStore(kGameCenterStoreText);
    LocalGameCenterStore store(StorePath());
    GameCenterBridge bridge(store, m_Scripts);
    bridge.Authenticate();
    EndFrame(bridge);
    m_Scripts.calls.clear();
    bool reportedAgain = false;
    // The handler runs while the bridge is in the middle of delivering a callback. The flag limits
    // it to one further report; without it each answer would start another request and the queue
    // would never drain.
    m_Scripts.onCall = [&](const char* method)
    {
        if (std::string(method) == "ScoreCallbackWrapper" && !reportedAgain)
        {
            reportedAgain = true;
            bridge.ReportScore(30, "high");
            // The count is 1 and not 2, so the callback being delivered has left the queue before
            // its handler runs. Were it removed afterwards, the removal could hit the wrong entry.
            EXPECT_EQ(bridge.GetQueuedCallbackCount(), 1u);
        }
    };
    bridge.ReportScore(20, "high");
    EndFrame(bridge);
    EXPECT_TRUE(reportedAgain);
    // The new callback is still waiting after the frame, so one delivery doesn't run on into
    // requests queued by its own handler.
    EXPECT_EQ(bridge.GetQueuedCallbackCount(), 1u);
    EndFrame(bridge);
    EndFrame(bridge);
    EXPECT_EQ(m_Scripts.calls,
              std::vector<std::string>({"ScoreCallbackWrapper 1", "ScoreCallbackWrapper 1"}));
}

TEST_F(GameCenterTest, LeaderboardsDeliverScoresRangeAndTitleBeforeTheirCallback)
{
    WriteStore(kGameCenterStoreText);
    // A fixed clock keeps the dates of the reported scores the same in every run.
    LocalGameCenterStore store(StorePath(), [] { return int64_t(50); });
    LogCapture capture;
    GameCenterBridge bridge(store, m_Scripts);
    bridge.Authenticate();
    EndFrame(bridge);

    // Without a local entry the scores, range and title still arrive.
    m_Scripts.calls.clear();
    GameCenterLeaderboardRequest request;
    request.query.category = "high";
    // The array serves as the script's board object; the recorder prints its text, which shows
    // that the pointer is handed through unchanged.
    char board[] = "board";
    bridge.LoadLeaderboard(request, board);
    EXPECT_NE(capture.ConsoleText().find("No local player score found\n"), std::string::npos);
    EndFrame(bridge);
    // The file lists 40 before 70, so the ranks come from sorting by value, highest first. The
    // maximum range is 2, the number of scores on the board. With no local entry there is no
    // SetLocalScore line.
    EXPECT_EQ(m_Scripts.calls,
              std::vector<std::string>({"SetScores board #1:G:3=70 #2:G:2=40", "SetMaxRange board 2",
                                        "SetTitle board High scores", "LeaderboardCallbackWrapper 1"}));

    bridge.ReportScore(55, "high");
    bridge.ReportScore(45, "high"); // a lower score keeps the best one
    m_Scripts.calls.clear();
    request.query.playerScope = 1; // friends and the local player
    request.query.rangeFrom = 1;
    request.query.rangeLength = 1;
    bridge.LoadLeaderboard(request, board);
    // Friends and the local player leave G:1 with 55 and G:2 with 40, while G:3's 70 drops out, so
    // 55 ranks first. The range of one entry from rank 1 cuts the list but not the maximum range,
    // which stays 2. No frame has ended, so the board is filled within the call and the callbacks
    // are still queued.
    EXPECT_EQ(m_Scripts.calls,
              std::vector<std::string>({"SetScores board #1:G:1=55", "SetLocalScore board #1:G:1=55",
                                        "SetMaxRange board 2", "SetTitle board High scores"}));

    m_Scripts.calls.clear();
    bridge.LoadScores("high");
    // Three scores are stored by now, but this request passes on just the top one, and does so
    // within the call.
    EXPECT_EQ(m_Scripts.calls, std::vector<std::string>({"ScoreLoaderCallbackWrapper #1:G:3=70"}));
    m_Scripts.calls.clear();
    // An unknown category still gets its callback, with an empty list, so a script isn't left
    // waiting.
    bridge.LoadScores("unknown");
    EXPECT_EQ(m_Scripts.calls, std::vector<std::string>({"ScoreLoaderCallbackWrapper"}));
}

TEST_F(GameCenterTest, FriendsAndUsersArriveAsProfilesThenTheirCallback)
{
    WriteStore(kGameCenterStoreText);
    LocalGameCenterStore store(StorePath());
    GameCenterBridge bridge(store, m_Scripts);
    bridge.Authenticate();
    EndFrame(bridge);
    m_Scripts.calls.clear();

    bridge.LoadFriends();
    EndFrame(bridge);
    // The number after ClearFriends is how many profiles follow, so the script can make room
    // before they arrive by index. The blank image comes before the trigger, so a handler finds
    // every friend complete.
    EXPECT_EQ(m_Scripts.calls,
              std::vector<std::string>({"ClearFriends 1", "SetFriends Bo/G:2/friend 0",
                                        "SetFriendImage blank 0", "TriggerFriendsCallbackWrapper 1"}));

    m_Scripts.calls.clear();
    // G:9 is not in the store and is left out without leaving a gap: G:3 gets index 0 and G:2
    // index 1, in the order requested. The second, empty request is still answered.
    bridge.LoadUsers({"G:3", "G:9", "G:2"});
    bridge.LoadUsers({});
    EndFrame(bridge);
    EndFrame(bridge);
    // "ClearUsers 0" stands before both triggers because profiles are handed over during
    // LoadUsers, while the triggers wait for their frames. A script that asks twice in one frame
    // therefore sees the second result at both triggers.
    EXPECT_EQ(m_Scripts.calls,
              std::vector<std::string>({"ClearUsers 2", "SetUser Cy/G:3/other 0", "SetUser Bo/G:2/friend 1",
                                        "SetUserImage blank 0", "SetUserImage blank 1", "ClearUsers 0",
                                        "TriggerUsersCallbackWrapper", "TriggerUsersCallbackWrapper"}));

    m_Scripts.calls.clear();
    bridge.LoadAchievementDescriptions();
    EndFrame(bridge);
    EXPECT_EQ(m_Scripts.calls,
              std::vector<std::string>(
                  {"ClearAchievementDescriptions 2", "SetAchievementDescription first/10 0",
                   "SetAchievementDescription second/20 1", "SetAchievementDescriptionImage blank 0",
                   "SetAchievementDescriptionImage blank 1", "TriggerAchievementDescriptionCallback"}));
}

TEST_F(GameCenterTest, ResetClearsAchievementsAndFailuresAnswerWithZero)
{
    // Only reportScore is made to fail here, so authentication and the reset show that one failing
    // operation leaves the others working. The text has no localPlayer either, and authentication
    // still succeeds.
    WriteStore(R"({"achievements": [{"identifier": "first", "percentComplete": 100}],
                   "failures": ["reportScore"]})");
    LocalGameCenterStore store(StorePath());
    GameCenterBridge bridge(store, m_Scripts);
    bridge.Authenticate();
    bridge.ReportScore(1, "high");
    bridge.ResetAllAchievements();
    for (int frame = 0; frame < 3; ++frame)
        EndFrame(bridge);
    EXPECT_EQ(m_Scripts.calls,
              std::vector<std::string>({"AuthenticateCallbackWrapper 1", "ScoreCallbackWrapper 0",
                                        "TriggerResetAchievementCallback 1"}));
    m_Scripts.calls.clear();
    bridge.LoadAchievements();
    // The stored "first" is gone after the reset; had it survived, the line would end in
    // "first=100".
    EXPECT_EQ(m_Scripts.calls, std::vector<std::string>({"AchievementCallbackWrapper"}));
}

TEST_F(GameCenterTest, AStoreThatCannotBeReadIsKeptAsideAndNothingIsLost)
{
    WriteStore("{ not json");
    LogCapture capture;
    // The store reads its file in the constructor, so the capture must already be running to catch
    // the message.
    LocalGameCenterStore store(StorePath());
    EXPECT_TRUE(capture.Contains("could not be read (not a JSON object)")) << capture.ConsoleText();
    EXPECT_EQ(ReadGameCenterFile(StorePath() + ".corrupt"), "{ not json");
    // This test talks to the store without a bridge, so results come back as return values and an
    // error text, with no callbacks or frames.
    std::string error;
    ASSERT_TRUE(store.Authenticate(error));
    // Nothing could be read from the file, so the store falls back to a default player.
    EXPECT_EQ(store.GetLocalPlayer().alias, "Player");
    ASSERT_TRUE(store.ReportScore("high", 3, error)) << error;
    // Reporting a score writes a new, readable file at the original path. The match is on the text
    // itself, including the space after the colon, so it depends on how the store formats its
    // JSON.
    EXPECT_NE(ReadGameCenterFile(StorePath()).find("\"value\": 3"), std::string::npos);
    // Checked again after the save, because writing the new store must not replace the copy of the
    // unreadable one.
    EXPECT_EQ(ReadGameCenterFile(StorePath() + ".corrupt"), "{ not json");
}
