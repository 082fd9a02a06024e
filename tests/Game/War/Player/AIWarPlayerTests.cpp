// The built player running the game bundle's AI war headless: the same seed gives the same event
// log, also in parallel processes; the stored log of one war; a passive human leaves the AIs
// peaceful; the invariant checks hold over ten wars; bad arguments and scene values are refused,
// and a level without its director ends saying so.
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

// Runs the player as child processes and judges each war by its exit status and printed text
// alone. HashLineOf and EventLines pick the summary line and the events out of that text. RunWar
// finishes one war before it returns, while RunWarsTogether starts them all before it waits for
// the first, so that serial and parallel logs can be compared. BuildEditedWarBundle and
// DirectorFields make a changed level for the refusal cases, and the last test drives the world
// generator the same way. Each war has a home folder of its own, so nothing it writes there
// reaches another.
extern char** environ;

namespace
{
// The event log of seed 42 with 24 nations in 4 alliances. Change it only knowingly, when the AI's
// rules or the simulated world change.
constexpr const char* kStoredHash = "e1c3d8580be3d88960051972ac3ed72a5a7bf2ded75afb8f142274e51c93933f";

struct WarResult
{
    // In RunWarsTogether -1 remains when a child did not start or did not exit normally, so it
    // matches none of the expected codes 0, 1 and 2.
    int status = -1;
    std::string output;
    std::string hashLine; // "eventlog sha256=... events=... end=..."
};

// Gives the last matching line, or an empty string when the war printed none, as a refused one
// should.
std::string HashLineOf(const std::string& output)
{
    std::string found;
    for (const std::string& line : SplitLines(output))
    {
        // Searching backwards from position 0 can match only at the line's start, so this is a
        // prefix test.
        if (line.rfind("eventlog sha256=", 0) == 0)
            found = line;
    }
    return found;
}

// The settings follow the fixed options. The list holds only the home folder's path, so the caller
// keeps the folder itself alive during the run.
std::vector<std::string> WarArguments(const TempFolder& home, const std::vector<std::string>& settings)
{
    std::vector<std::string> arguments = {"--bundle", VORNA_GAME_BUNDLE, "--home", home.Path(), "--null-gfx"};
    arguments.insert(arguments.end(), settings.begin(), settings.end());
    return arguments;
}

WarResult RunWar(const std::vector<std::string>& settings)
{
    TempFolder home;
    ProcessResult run = RunPlayer(WarArguments(home, settings));
    return {run.status, run.output, HashLineOf(run.output)};
}

// Several wars at once, each a process of its own writing to a file of its own.
std::vector<WarResult> RunWarsTogether(const std::vector<std::vector<std::string>>& settings)
{
    // Holds every home and log, told apart by index (home2 and war2.log for the third war), and
    // stays in scope until the last log is read.
    TempFolder folder;
    std::vector<pid_t> children;
    std::vector<std::string> logs;
    for (size_t i = 0; i < settings.size(); ++i)
    {
        const std::string home = folder.Join("home" + std::to_string(i));
        const std::string log = folder.Join("war" + std::to_string(i) + ".log");
        // posix_spawn passes argv as it stands, so the program's own path has to be the first
        // entry here, unlike in WarArguments.
        std::vector<std::string> arguments = {
            VORNA_PLAYER_BINARY, "--bundle", VORNA_GAME_BUNDLE, "--home", home, "--null-gfx"};
        arguments.insert(arguments.end(), settings[i].begin(), settings[i].end());
        // These pointers lead into the strings of arguments, which must not change or grow until
        // the spawn is done.
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The order matters: descriptor 1 is opened on the log first, then 2 is made a copy of it.
        // The other way round, errors would go to the parent's output. Sharing one open file also
        // keeps the two streams from overwriting each other.
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t child = -1;
        // An EXPECT, since an ASSERT cannot return from a function with a result, and the children
        // already started must still be waited for.
        EXPECT_EQ(posix_spawn(&child, VORNA_PLAYER_BINARY, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // Added even after a failed spawn, so that index i means the same war in children, logs,
        // settings and results.
        children.push_back(child);
        logs.push_back(log);
    }
    std::vector<WarResult> results(settings.size());
    // Waits in starting order; a child that ends sooner stays waitable until its turn. Waiting
    // before reading makes sure that the log is complete.
    for (size_t i = 0; i < children.size(); ++i)
    {
        int status = 0;
        // The test for a positive id matters: waitpid with -1 would take whichever child ends
        // first and spoil another war's result.
        if (children[i] > 0 && waitpid(children[i], &status, 0) == children[i] && WIFEXITED(status))
            results[i].status = WEXITSTATUS(status);
        // Read whatever the status was, so that a failed war's text appears in the test's message.
        std::ifstream file(logs[i]);
        std::stringstream text;
        text << file.rdbuf();
        results[i].output = text.str();
        results[i].hashLine = HashLineOf(results[i].output);
    }
    return results;
}

// Lines of the event log ("t=..." lines).
std::vector<std::string> EventLines(const std::string& output)
{
    std::vector<std::string> events;
    for (const std::string& line : SplitLines(output))
    {
        if (line.rfind("t=", 0) == 0)
            events.push_back(line);
    }
    return events;
}
} // namespace

// The event lines are compared besides the hash because they show which event differs, where the
// hash tells only that one does.
TEST(AIWar, TheDefaultWarRunsToItsEndWithTheSameLogEveryTime)
{
    WarResult first = RunWar({});
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_FALSE(first.hashLine.empty()) << first.output;
    // A war stopped by its time limit reports end=time, as the passive war below must; this one
    // has to end by victory.
    EXPECT_EQ(first.hashLine.find("end=time"), std::string::npos)
        << "one alliance is left: " << first.hashLine;
    EXPECT_NE(first.output.find("t=0.320 war seed=42 nations=24 alliances=4 script=escalate"),
              std::string::npos)
        << first.output;
    WarResult second = RunWar({});
    // The first hash line is known not to be empty, so two missing lines cannot pass as equal.
    EXPECT_EQ(second.hashLine, first.hashLine);
    EXPECT_EQ(EventLines(second.output), EventLines(first.output));
}

TEST(AIWar, TheStoredWarOfSeed42IsUnchanged)
{
    // Seed, nations and alliances are written out, so that a change of those defaults leaves the
    // stored war alone.
    WarResult war = RunWar({"seed=42", "nations=24", "alliances=4", "events=0"});
    ASSERT_EQ(war.status, 0) << war.output;
    // Compares only up to the end of the hash; the event count and the ending that follow are left
    // open. On a mismatch the message shows the whole line with the new hash.
    EXPECT_EQ(war.hashLine.rfind(std::string("eventlog sha256=") + kStoredHash, 0), 0u) << war.hashLine;
    EXPECT_TRUE(EventLines(war.output).empty()) << "events=0 prints only the hash";
}

// The serial runs come first and supply the expected lines; the same settings then run side by
// side, where anything shared between processes could change a log.
TEST(AIWar, FourSeedsInParallelGiveTheirSerialLogs)
{
    std::vector<std::vector<std::string>> settings;
    std::vector<std::string> serial;
    for (int seed = 1; seed <= 4; ++seed)
    {
        settings.push_back({"seed=" + std::to_string(seed), "minutes=20", "events=0"});
        WarResult war = RunWar(settings.back());
        ASSERT_EQ(war.status, 0) << war.output;
        serial.push_back(war.hashLine);
    }
    std::vector<WarResult> together = RunWarsTogether(settings);
    for (size_t i = 0; i < together.size(); ++i)
    {
        // Seeds start at 1 and indices at 0, so index 0 is seed 1.
        SCOPED_TRACE("seed " + std::to_string(i + 1));
        EXPECT_EQ(together[i].status, 0) << together[i].output;
        EXPECT_EQ(together[i].hashLine, serial[i]);
        EXPECT_FALSE(serial[i].empty());
    }
    // If the seed were ignored, every pair above would still agree; two different seeds must give
    // different lines.
    EXPECT_NE(serial[0], serial[1]);
}

TEST(AIWar, APassiveHumanLeavesEveryAIInDevelop)
{
    WarResult war = RunWar({"script=passive", "minutes=20"});
    ASSERT_EQ(war.status, 0) << war.output;
    std::vector<std::string> events = EventLines(war.output);
    // Without this an empty log would pass, as the loop would have nothing to check.
    ASSERT_FALSE(events.empty());
    for (const std::string& line : events)
    {
        EXPECT_EQ(line.find(" Attack"), std::string::npos) << line;
        EXPECT_EQ(line.find("MassStrike"), std::string::npos) << line;
        EXPECT_EQ(line.find(" launch "), std::string::npos) << line;
    }
    // With nobody attacking no alliance falls, so only the limit of 20 minutes can end the war.
    EXPECT_NE(war.hashLine.find("end=time"), std::string::npos) << war.hashLine;
}

TEST(AIWar, TenWarsKeepEveryInvariant)
{
    // Even seeds run with retaliation=1 and odd ones with 0, five wars each. The checks are
    // EXPECTs, so one bad seed does not hide the later ones.
    for (int seed = 1; seed <= 10; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Every other war with the retaliation switch, so that the tit-for-tat records decide too.
        WarResult war = RunWar({"seed=" + std::to_string(seed), "check=1", "events=0", "minutes=30",
                                seed % 2 == 0 ? "retaliation=1" : "retaliation=0"});
        EXPECT_EQ(war.status, 0) << war.output;
        EXPECT_FALSE(war.hashLine.empty()) << war.output;
        // The text is searched as well as the status, so that a failure which is only printed is
        // caught too.
        EXPECT_EQ(war.output.find("war failed"), std::string::npos) << war.output;
        EXPECT_EQ(war.output.find("Exception"), std::string::npos) << war.output;
    }
}

TEST(AIWar, ArgumentsReachTheWarAndBadOnesAreRefused)
{
    // Seed, nations and script differ from the defaults, so the printed line proves that they
    // arrived. The last argument is no key=value pair and must not stop the war.
    WarResult other = RunWar({"seed=7", "nations=48", "minutes=5", "script=passive", "-batchmode"});
    EXPECT_EQ(other.status, 0) << other.output;
    EXPECT_NE(other.output.find("war seed=7 nations=48 alliances=4 script=passive"), std::string::npos)
        << other.output;

    struct Case
    {
        const char* argument;
        const char* message;
    };
    // Each row breaks one rule, and its message may be just the beginning of the printed one. The
    // time scale 1e-45 is above zero but far below 1, so a test for zero alone would let it
    // through.
    const Case cases[] = {
        {"bogus=1", "war: argument bogus=1: unknown key"},
        {"nations=1", "war: nations must be 2 to 4096, not 1"},
        {"alliances=30", "war: alliances must be 2 to 11, not 30"},
        {"seed=-3", "war: argument seed=-3: the seed is a whole number"},
        {"timescale=0", "war: argument timescale=0: the time scale is 1 to 100"},
        {"timescale=1e-45", "war: argument timescale=1e-45: the time scale is 1 to 100"},
        {"=5", "war: argument =5: a setting is key=value"},
        {"script=chaos", "war: argument script=chaos: the script is"},
        {"check=yes", "war: argument check=yes: a switch is 0 or 1"},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.argument);
        WarResult war = RunWar({row.argument});
        EXPECT_EQ(war.status, 2) << war.output;
        EXPECT_NE(war.output.find(row.message), std::string::npos) << war.output;
        // A refusal has to come before any war is run, so there is no event log to sum up.
        EXPECT_TRUE(war.hashLine.empty());
    }
}

namespace
{
// The war level's text as the build fills it, changed by edit, built into folder/Data beside the
// game's assemblies.
void BuildEditedWarBundle(const TempFolder& folder, const std::function<void(nlohmann::json& objects)>& edit)
{
    std::ifstream file(VORNA_GAME_WAR_TEXT);
    nlohmann::json text = nlohmann::json::parse(file);
    // edit receives a reference into text, so its changes are part of what dump writes below. The
    // file is parsed anew on each call, so edits never add up.
    edit(text["files"]["mainData"]["objects"]);
    folder.WriteFile("war.json", text.dump());
    const std::filesystem::path managed = folder.Join("Data/Managed");
    // copy_file does not create missing folders, so this has to come first.
    std::filesystem::create_directories(managed);
    for (const auto& entry : std::filesystem::directory_iterator(VORNA_GAME_MANAGED))
        if (entry.path().extension() == ".dll")
            std::filesystem::copy_file(entry.path(), managed / entry.path().filename());
    ProcessResult built =
        RunProgram(VORNA_BUNDLE_BINARY,
                   {"--managed", VORNA_GAME_MANAGED, folder.Join("war.json"), "-o", folder.Join("Data")});
    // An ASSERT leaves only this function; the caller has to ask HasFatalFailure before it uses
    // the bundle.
    ASSERT_EQ(built.status, 0) << built.output;
}

// The director's script component: the one object with a "playerAlliance".
nlohmann::json& DirectorFields(nlohmann::json& objects)
{
    // Returns a reference into the level, so that a case can change it in place. The contains
    // tests come first because [] on a non-const object would add the missing key.
    for (nlohmann::json& object : objects)
        if (object.contains("fields") && object["fields"].contains("playerAlliance"))
            return object["fields"];
    ADD_FAILURE() << "the war level has no director";
    // Static, so that the returned reference stays valid after a miss; the case's write then lands
    // here and the failure is already recorded.
    static nlohmann::json none;
    return none;
}
} // namespace

// The scene's own war values are checked as the arguments are: a script no human plays, an
// alliance the war has not; and a level whose director was cut says so and ends, where each ran
// a war of other values or ran on without a word.
TEST(AIWar, TheScenesValuesAndALevelWithoutItsDirectorAreRefused)
{
    struct Case
    {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"an unknown script",
         [](nlohmann::json& objects) { DirectorFields(objects)["script"] = "NoSuchScript"; }, 2,
         "war: the scene's script \"NoSuchScript\": the script is \"passive\" or \"escalate\""},
        {"an alliance past the war's",
         [](nlohmann::json& objects) { DirectorFields(objects)["playerAlliance"] = 99; }, 2,
         "war: the scene's playerAlliance 99: the player's alliance is one of the war's, 1 to 4"},
        {"no alliance", [](nlohmann::json& objects) { DirectorFields(objects)["playerAlliance"] = -1; }, 2,
         "war: the scene's playerAlliance -1"},
        {"the director cut",
         [](nlohmann::json& objects)
         {
             // Copied as a number before the erase, which moves the objects and would leave a
             // reference into them pointing at something else.
             const int64_t director = DirectorFields(objects)["m_GameObject"]["m_PathID"];
             objects.erase(std::remove_if(objects.begin(), objects.end(),
                                          [&](const nlohmann::json& object)
                                          {
                                              // Matches the director's game object by its own
                                              // pathID and its components by the object they name,
                                              // so no component is left without its owner. Objects
                                              // without a pathID count as 0.
                                              return object.value("pathID", int64_t(0)) == director ||
                                                     (object.contains("fields") &&
                                                      object["fields"].contains("m_GameObject") &&
                                                      object["fields"]["m_GameObject"]["m_PathID"] ==
                                                          director);
                                          }),
                           objects.end());
         },
         1, "war: the level's world World has no war director (WarDirector) to run it"},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.what);
        TempFolder folder;
        BuildEditedWarBundle(folder, row.edit);
        if (HasFatalFailure())
            return;
        // The frame cap ends a run that would go on for ever.
        ProcessResult run = RunPlayer(
            {"--bundle", folder.Path(), "--home", folder.Join("home"), "--null-gfx", "--frames", "300"});
        // Refused values end with status 2, the missing director with 1.
        EXPECT_EQ(run.status, row.status) << run.output;
        EXPECT_NE(run.output.find(row.message), std::string::npos) << run.output;
        EXPECT_TRUE(HashLineOf(run.output).empty()) << run.output;
    }
}

TEST(WorldGenTool, WritesTheWorldAsJsonAndIntoBundleText)
{
    TempFolder folder;
    ProcessResult json =
        RunProgram(VORNA_WORLDGEN, {"json", "--seed", "42", "--nations", "24", "--alliances", "4"});
    ASSERT_EQ(json.status, 0) << json.output;
    ExpectInOrder(json.output, {"\"seed\": 42", "\"nations\": 24", "\"alliances\": 4", "\"name\": \"N000\"",
                                "\"name\": \"N023\"", "\"neighbours\": ["});

    // One marker stands in place of a whole object and the other inside a field's text, so both
    // kinds of replacement are covered.
    folder.WriteFile(
        "in.json", R"({"files": {"mainData": {"objects": [{"pathID": 1, "class": "TimeManager", "fields": {}},
      "@world:seed=42,nations=6,alliances=2,pathID=100",
      {"pathID": 2, "class": "GameObject", "fields": {"m_Name": "@name:RocketContainerObject"}}]}}})");
    ProcessResult bundle =
        RunProgram(VORNA_WORLDGEN, {"bundle", folder.Join("in.json"), "-o", folder.Join("out.json")});
    ASSERT_EQ(bundle.status, 0) << bundle.output;
    std::ifstream file(folder.Join("out.json"));
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str().find("@world"), std::string::npos);
    // Six nations run from N000 to N005, and the ids begin at the marker's pathID, 100.
    // TimeManager before and RocketContainer after show that the generated objects stay where the
    // marker stood.
    ExpectInOrder(text.str(),
                  {"\"class\": \"TimeManager\"", "{\"pathID\": 100, \"class\": \"MonoScript\"",
                   "\"m_ClassName\": \"SimNation\"", "\"m_Name\": \"World\"", "\"m_Name\": \"Region1\"",
                   "\"m_Name\": \"Neutral\"", "\"m_Name\": \"N000\"", "\"m_Name\": \"N005\"",
                   "\"m_Name\": \"Alliance2\"", "\"allianceName\": 2", "\"m_Name\": \"RocketContainer\""});
    // The text the tool writes is what the bundle tool takes.
    ProcessResult built =
        RunProgram(VORNA_BUNDLE_BINARY,
                   {"--managed", VORNA_GAME_MANAGED, folder.Join("out.json"), "-o", folder.Join("Data")});
    EXPECT_EQ(built.status, 0) << built.output;

    struct Case
    {
        const char* text;
        const char* message;
    };
    // The rows go from no marker at all, through an unknown name and missing, malformed or
    // out-of-range settings, to an unclosed string.
    const Case cases[] = {
        {R"({"files": {}})", "no \"@world:...\" or \"@name:...\" marker"},
        {R"(["@name:Nope"])", "\"@name:Nope\" names no fixed name of GameNames"},
        {R"(["@world:seed=1,nations=6"])", "lacks alliances"},
        {R"(["@world:seed=1,nations=six,alliances=2,pathID=1"])", "each part is key=number"},
        {R"(["@world:seed=1,nations=1,alliances=2,pathID=1"])", "nations must be"},
        {R"(["@world:seed=1)", "no closing quote"},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.text);
        folder.WriteFile("bad.json", row.text);
        ProcessResult refused = RunProgram(
            VORNA_WORLDGEN, {"bundle", folder.Join("bad.json"), "-o", folder.Join("bad-out.json")});
        EXPECT_EQ(refused.status, 1) << refused.output;
        EXPECT_NE(refused.output.find(row.message), std::string::npos) << refused.output;
    }
    // The json command has no defaults for nations and alliances: a seed alone is refused.
    EXPECT_EQ(RunProgram(VORNA_WORLDGEN, {"json", "--seed", "1"}).status, 1);
}
