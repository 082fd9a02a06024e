// vorna-gamescene and vorna-worldgen on inputs that are not what they take: a FIFO or a device
// named for a file is refused at once (either read it for ever), and a value of the wrong kind is
// refused naming the file and the option, node or field, never with the runtime's own words.
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
// Each argument starting with '@' is a file of the folder.
std::vector<std::string> InFolder(const TempFolder& folder, std::vector<std::string> arguments)
{
    // The vector came by value, so the caller's row stays as written. Only a leading '@' counts:
    // "@out.json" becomes the path of out.json in the folder, and an empty argument passes through
    // as it is.
    for (std::string& argument : arguments)
        if (!argument.empty() && argument[0] == '@')
            argument = folder.Join(argument.substr(1));
    return arguments;
}

// One run of a tool that must fail. Rows are written before their paths are known to the tool,
// which is why arguments use the '@' form.
struct Case
{
    std::vector<std::string> arguments;
    // Looked for as a part of the output and not expanded, so a row that expects a path in it must
    // build that path with folder.Join.
    std::string message;
};

// Runs the tool once and asks for four things: that it ended by itself, that its status was 1,
// that its output holds the row's message, and that no phrase of the runtime shows. None of the
// checks is fatal, so a failing row shows all that is wrong with it and the next row still runs.
void ExpectRefused(const char* tool, const TempFolder& folder, const Case& row)
{
    const std::vector<std::string> arguments = InFolder(folder, row.arguments);
    // Needs at least one argument, since it reads the first and the last.
    SCOPED_TRACE(arguments[0] + " ... " + arguments.back());
    // A bound the tools stay far inside, so that a tool that waits for a FIFO's writer fails
    // the test instead of holding it.
    const ProcessResult run = RunProgram(tool, arguments, "", 0, "", "", 60.0);
    EXPECT_FALSE(run.timedOut) << run.output;
    // Exactly 1, so a tool that dies in another way does not pass for one that refused.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(row.message), std::string::npos) << run.output;
    // Words of the .NET exceptions for a failed parse, a missing key, a bad cast and a bad index.
    // Finding one means that the value got past the tool's own checks and failed later.
    for (const char* runtime :
         {"Input string was not in a correct format", "was not present in the dictionary",
          "Specified cast is not valid", "Index was out of range"})
        EXPECT_EQ(run.output.find(runtime), std::string::npos) << run.output;
}
} // namespace

TEST(CSharpToolInput, FilesThatAreNotRegularAreRefusedAtOnceNamingTheOption)
{
    TempFolder folder;
    // Nothing ever opens the other end, so a tool that opened this FIFO to read would wait without
    // end. Fatal, because without the FIFO the rows would test a missing file instead.
    ASSERT_EQ(mkfifo(folder.Join("fifo").c_str(), 0600), 0);
    // A scene with nothing wrong in it, so in the rows that name it the option beside it is the
    // only cause for refusal.
    folder.WriteFile("scene.json", R"({"files": {"level0": {"objects": []}}})");
    const std::string managed = VORNA_SAMPLE_MANAGED_DIR;
    // The FIFO blocks when opened, while the devices open at once and never come to an end, so
    // both kinds are tried. The last two rows are plain mistakes, a file that does not exist and a
    // managed folder without the engine's assembly, and they too must name the path.
    const Case scene[] = {
        {{"@fifo", "--managed", managed, "-o", "@out.json"},
         "vorna-gamescene: the scene " + folder.Join("fifo") + " is not a regular file"},
        {{"/dev/urandom", "--managed", managed, "-o", "@out.json"},
         "vorna-gamescene: the scene /dev/urandom is not a regular file"},
        {{"@scene.json", "--managed", managed, "--with", "@fifo", "-o", "@out.json"},
         "--with " + folder.Join("fifo") + " is not a regular file"},
        {{"@scene.json", "--managed", managed, "--assets", "/dev/zero", "-o", "@out.json"},
         "--assets /dev/zero is not a regular file"},
        {{"@scene.json", "--managed", managed, "--empty-on-purpose", "@fifo", "-o", "@out.json"},
         "--empty-on-purpose " + folder.Join("fifo") + " is not a regular file"},
        {{"@missing.json", "--managed", managed, "-o", "@out.json"},
         "the scene " + folder.Join("missing.json") + " cannot be read (No such file or directory)"},
        {{"@scene.json", "--managed", folder.Path(), "-o", "@out.json"},
         "--managed " + folder.Path() + ": the folder has no VornaEngine.dll"},
    };
    for (const Case& row : scene)
        ExpectRefused(VORNA_GAMESCENE, folder, row);
    // Two commands that each read a bundle text, so both have to make the check.
    const Case world[] = {
        {{"bundle", "@fifo", "-o", "@out.json"},
         "vorna-worldgen: the bundle text " + folder.Join("fifo") + " is not a regular file"},
        {{"globe", "/dev/urandom", "-o", "@out.json"},
         "vorna-worldgen: the bundle text /dev/urandom is not a regular file"},
    };
    for (const Case& row : world)
        ExpectRefused(VORNA_WORLDGEN, folder, row);
}

// Takes values just outside each range, a word in place of a number, and values that are good
// alone but not together.
TEST(CSharpToolInput, WorldGenOptionsOutsideTheirRangeAreRefusedByName)
{
    TempFolder folder;
    // Most messages end in a line break, which pins the upper bound as the last thing on the line.
    // The seed's limit is the largest 32-bit value, so 4294967296 is the first one refused. 3
    // nations and 2 alliances are each in range, and only the pair fails. The last row stops at
    // the bracket, because the system's own reason follows there.
    const Case cases[] = {
        {{"json", "--nations", "-5", "--alliances", "2"},
         "vorna-worldgen: --nations -5: a whole number of 2 to 4096\n"},
        {{"json", "--nations", "4097", "--alliances", "2"},
         "vorna-worldgen: --nations 4097: a whole number of 2 to 4096\n"},
        {{"json", "--nations", "six", "--alliances", "2"},
         "vorna-worldgen: --nations six: a whole number of 2 to 4096\n"},
        {{"json", "--seed", "-1", "--nations", "6", "--alliances", "2"},
         "vorna-worldgen: --seed -1: a whole number of 0 to 4294967295\n"},
        {{"json", "--seed", "4294967296", "--nations", "6", "--alliances", "2"},
         "--seed 4294967296: a whole number of 0 to 4294967295\n"},
        {{"json", "--nations", "6", "--alliances", "12"},
         "vorna-worldgen: --alliances 12: a whole number of 2 to 11\n"},
        {{"json", "--nations", "3", "--alliances", "2"},
         "--nations 3 --alliances 2: 3 nations are too few for 2 alliances"},
        {{"json", "--nations", "6", "--alliances", "2", "-o", "@missing/world.json"},
         "-o " + folder.Join("missing/world.json") + ": cannot be written ("},
    };
    for (const Case& row : cases)
        ExpectRefused(VORNA_WORLDGEN, folder, row);
    // A generator's refusal inside a marker names the file and the marker.
    folder.WriteFile("bad.json", R"(["@world:seed=1,nations=1,alliances=2,pathID=1"])");
    // The message quotes the marker without its "@world:" head, and says "nations" and not
    // "--nations", since the number came from the text and not from the command line.
    ExpectRefused(
        VORNA_WORLDGEN, folder,
        {{"bundle", "@bad.json", "-o", "@out.json"},
         folder.Join("bad.json") +
             ": marker \"seed=1,nations=1,alliances=2,pathID=1\": nations must be 2 to 4096, not 1"});
}

// Scene descriptions whose nodes hold values of the wrong kind, or lack what they need.
TEST(CSharpToolInput, SceneValuesOfTheWrongKindAreRefusedNamingTheNodeAndKey)
{
    TempFolder folder;
    // Each row is a single object of level0, wrong in one place, with the message that must point
    // to that place.
    const struct
    {
        // JSON text put between the brackets of the objects list as it stands, so it must be well
        // formed.
        const char* node;
        // The end of the message only; the tool's name and the scene's path are put before it in
        // the loop. The part before the key is the way to the value: "A sprite" is the sprite of
        // node A, and "level0 object" stands for an entry written as a plain object, which has no
        // node name.
        const char* message;
    } rows[] = {
        {R"({"node": 5})", "level0 objects: a node's \"node\" must be its name, a text"},
        {R"({"node": "A", "children": [{"id": "c"}]})",
         "A: \"children\": a node's \"node\" must be its name, a text"},
        {R"({"node": "A", "id": 3})", "A: \"id\" must be a text"},
        {R"({"node": "A", "active": "yes"})", "A: \"active\" must be true or false"},
        {R"({"node": "A", "layer": 1.5})", "A: \"layer\" must be a whole number"},
        {R"({"node": "A", "sprite": 4})", "A: \"sprite\" must be an object"},
        {R"({"node": "A", "sprite": {"name": "S"}})", "A sprite: \"collection\" is missing"},
        {R"({"node": "A", "text": {"text": "hi"}})", "A text: \"font\" is missing"},
        {R"({"node": "A", "text": {"font": "F", "scale": "big"}})", "A text: \"scale\" must be a number"},
        {R"({"node": "A", "animation": {}})", "A animation: \"clips\" is missing"},
        {R"({"node": "A", "components": [3]})", "A: \"components\" entry must be an object"},
        {R"({"node": "A", "components": [{"script": 3}]})",
         "A: \"components\" entry \"script\" must be a text"},
        {R"({"node": "A", "position": ["a", 2, 3]})", "A: \"position\" must be a list of 3 numbers"},
        {R"({"node": "A", "rotation": [1, 2]})", "A: \"rotation\" must be a list of 3 numbers"},
        {R"({"node": "A", "button": true, "item": 3})", "A: \"item\" must be an object"},
        {R"({"pathID": "abc", "class": "GameObject"})", "level0 object: \"pathID\" must be a whole number"},
    };
    for (const auto& row : rows)
    {
        // Overwrites the file of the row before. The first row gives {"files": {"level0":
        // {"objects": [{"node": 5}]}}}.
        folder.WriteFile("scene.json",
                         std::string(R"({"files": {"level0": {"objects": [)") + row.node + "]}}}");
        // The expected text starts with the tool's name and the full path, so a message that
        // leaves out the file fails even when its reason is right.
        ExpectRefused(VORNA_GAMESCENE, folder,
                      {{"@scene.json", "--managed", VORNA_SAMPLE_MANAGED_DIR, "-o", "@out.json"},
                       "vorna-gamescene: " + folder.Join("scene.json") + ": " + row.message});
    }
    // An asset text whose objects do not read as the tools write them names the file and object.
    folder.WriteFile("scene.json", R"({"files": {"level0": {"objects": []}}})");
    folder.WriteFile("assets.json",
                     R"({"files": {"sharedassets0.assets": {"objects": [{"pathID": "one"}]}}})");
    // The scene was made good again above, so the complaint can only come from the assets text,
    // and it must name that file and not the scene.
    ExpectRefused(
        VORNA_GAMESCENE, folder,
        {{"@scene.json", "--managed", VORNA_SAMPLE_MANAGED_DIR, "--assets", "@assets.json", "-o",
          "@out.json"},
         folder.Join("assets.json") + ": sharedassets0.assets object: \"pathID\" must be a whole number"});
}
