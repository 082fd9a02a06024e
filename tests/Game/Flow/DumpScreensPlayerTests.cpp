// The developers' dump buttons pressed by timeline taps in the built player (Level/dumps.json):
// each press writes its file into the documents folder (the nations have no tech tree before a
// game starts).
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> DumpFileLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}
} // namespace

TEST(DumpScreensPlayer, EachButtonWritesItsFileIntoTheDocumentsFolder)
{
    TempFolder folder;
    const ProcessResult run =
        RunPlayer({"--bundle", VORNA_GAME_DUMPS_BUNDLE, "--home", folder.Join("Home"), "--screen", "480x320",
                   "--frames", "60", "--timeline", VORNA_GAME_FLOW_TESTS "/Level/dumps.timeline"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;

    std::vector<std::string> nations = DumpFileLines(folder.Join("Home/Documents/NationDump.txt"));
    std::sort(nations.begin(), nations.end());
    // Each names the other: the second one read (while the first is still being read) gets the
    // first, not an empty reference.
    EXPECT_EQ(nations, (std::vector<std::string>{"Aland\t3\t10,0,-2.5\tnull\t1\t1\t0\t2\tBorea",
                                                 "Borea\t11\t0,100,0\tnull\t4\t0\t3\t0\tAland"}))
        << run.output;

    const std::vector<std::string> fields =
        DumpFileLines(folder.Join("Home/Documents/ControllerDump-Controller"));
    EXPECT_NE(std::find(fields.begin(), fields.end(), "currentScreen : = 4"), fields.end()) << run.output;
    EXPECT_NE(std::find(fields.begin(), fields.end(), "codePhrase : = RED SKY"), fields.end());
    EXPECT_NE(run.output.find("ControllerDumpScreen: wrote " + std::to_string(fields.size()) +
                              " fields of Controller"),
              std::string::npos)
        << run.output;
}
