// The generated globe's player level (Nations/nations.json, the globe of a world of 112 nations
// that vorna-worldgen globe writes, with Player/Scripts/GlobeNationsLevel.cs) in the built player,
// headless on Mesa at 480 x 320: every marker picked from above through the colour table, the
// nation map holding exact colours only, the neighbour lists the set-up finds from the shapes, timeline taps
// on a nation and on empty space, and the globe with its nations, markers, one crater and one revealed patch
// against a golden frame (Goldens/, compared at an eighth of its size).
#include "tests/Support/PlayerFrameGolden.h"
#include "tests/Support/ProgramTestSupport.h"

#include <png.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using Colour = std::array<int, 4>;

constexpr int kNations = 112;
constexpr int kNationsFrame = 10;
const Colour kSea = {16, 32, 96, 0};

struct MarkerPick
{
    std::string nation;
    Colour colour{};
    std::string picked;
};

struct ScreenPoint
{
    std::string nation;
    int x = 0;
    int y = 0;
};

struct Tap
{
    int x = 0;
    int y = 0;
    std::string picked;
};

struct NationsRun
{
    TempFolder home;
    ProcessResult result;
    std::string frames;
    std::vector<MarkerPick> markers;
    std::vector<ScreenPoint> points;
    std::vector<Tap> taps;
};

// The level's report lines, in the order it wrote them.
void ReadReport(NationsRun& run)
{
    std::istringstream lines(run.result.output);
    std::string line;
    char first[64], second[64];
    while (std::getline(lines, line))
    {
        MarkerPick pick;
        ScreenPoint point;
        Tap tap;
        Colour& c = pick.colour;
        if (std::sscanf(line.c_str(), "GlobeNations marker %63s colour %d,%d,%d,%d picks %63s", first, &c[0],
                        &c[1], &c[2], &c[3], second) == 6)
        {
            pick.nation = first;
            pick.picked = second;
            run.markers.push_back(pick);
        }
        else if (std::sscanf(line.c_str(), "GlobeNations tap at %d,%d picks %63s", &tap.x, &tap.y, first) ==
                 3)
        {
            tap.picked = first;
            run.taps.push_back(tap);
        }
        else if (std::sscanf(line.c_str(), "GlobeNations %63s on screen at %d,%d", first, &point.x,
                             &point.y) == 3)
        {
            point.nation = first;
            run.points.push_back(point);
        }
    }
}

// The distinct colours of the generated map, read without any colour conversion.
bool MapColours(const std::string& path, std::set<Colour>& colours)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return false;
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr))
    {
        png_image_free(&png);
        return false;
    }
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        colours.insert({rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]});
    return true;
}

class GlobeNationsPlayerTest : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        s_Run = new NationsRun();
        s_Run->frames = s_Run->home.Join("Frames");
        s_Run->result = RunPlayer({"--bundle", VORNA_GLOBE_NATIONS_BUNDLE, "--home", s_Run->home.Join("Home"),
                                   "--screen", "480x320", "--frames", "40", "--frames-out", s_Run->frames,
                                   "--frames-every", "10", "--timeline", VORNA_GLOBE_NATIONS_TIMELINE});
        ReadReport(*s_Run);
    }

    static void TearDownTestSuite()
    {
        delete s_Run;
        s_Run = nullptr;
    }

    static NationsRun* s_Run;
};

NationsRun* GlobeNationsPlayerTest::s_Run = nullptr;
} // namespace

TEST_F(GlobeNationsPlayerTest, TheLevelRunsCleanly)
{
    EXPECT_EQ(s_Run->result.status, 0) << s_Run->result.output;
    EXPECT_EQ(s_Run->result.output.find("Exception"), std::string::npos) << s_Run->result.output;
    ExpectInOrder(s_Run->result.output,
                  {"GlobeNations crater above N044 True, patch revealed above N036 True"});
}

// The table holds what the texture has under each marker; a shifted colour (a file gamma applied
// on load, a filtered or compressed texture) would not be among the map's exact colours.
TEST_F(GlobeNationsPlayerTest, EveryMarkerSamplesItsOwnNationsColour)
{
    ASSERT_EQ((int)s_Run->markers.size(), kNations) << s_Run->result.output;
    std::set<Colour> map;
    ASSERT_TRUE(MapColours(VORNA_GLOBE_NATIONS_MAP, map)) << VORNA_GLOBE_NATIONS_MAP;
    std::set<Colour> table;
    for (const MarkerPick& pick : s_Run->markers)
    {
        EXPECT_EQ(pick.picked, pick.nation) << "the ray from 100 units above the marker";
        EXPECT_NE(pick.colour, kSea) << pick.nation;
        EXPECT_EQ(pick.colour[3], 0) << pick.nation << ": the crater layer starts clear";
        EXPECT_TRUE(map.count(pick.colour)) << pick.nation << " samples a colour the map does not have";
        table.insert(pick.colour);
    }
    EXPECT_EQ((int)table.size(), kNations) << "one colour per nation";
    // Nothing but the nations' colours and the sea: no blended texel anywhere.
    std::set<Colour> expected = table;
    expected.insert(kSea);
    EXPECT_EQ(map, expected);
}

// The shapes share their border corners with the nations they touch, so the set-up's grid finds
// what comparing every vertex pair finds, and every nation has neighbours.
TEST_F(GlobeNationsPlayerTest, TheSetUpsNeighbourListsAreThoseOfThePairwiseCompare)
{
    int matching = -1, nations = -1, links = -1, fewest = -1;
    for (const std::string& line : SplitLines(s_Run->result.output))
        std::sscanf(line.c_str(),
                    "GlobeNations neighbours of %d of %d nations as the pairwise compare finds them, %d "
                    "links, at least %d each",
                    &matching, &nations, &links, &fewest);
    EXPECT_EQ(nations, kNations) << s_Run->result.output;
    EXPECT_EQ(matching, kNations);
    EXPECT_GE(fewest, 1) << links << " links";
}

TEST_F(GlobeNationsPlayerTest, ATapOnANationsScreenPointPicksItAndOneOnEmptySpaceNothing)
{
    ASSERT_EQ(s_Run->taps.size(), 2u) << s_Run->result.output;
    const Tap& onLand = s_Run->taps[0];
    const ScreenPoint* under = nullptr;
    for (const ScreenPoint& point : s_Run->points)
        if (std::abs(point.x - onLand.x) <= 1 && std::abs(point.y - onLand.y) <= 1)
            under = &point;
    ASSERT_NE(under, nullptr) << "the timeline taps a nation's marker; its screen point has moved";
    EXPECT_EQ(onLand.picked, under->nation);
    EXPECT_EQ(s_Run->taps[1].picked, "nothing");
}

TEST_F(GlobeNationsPlayerTest, TheGlobeWithItsNationsMarkersCraterAndPatchMatchesItsGolden)
{
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06d.png", kNationsFrame);
    ExpectPlayerFrameMatchesGolden(s_Run->frames + name, VORNA_GLOBE_GOLDEN_DIR, "nations-480x320.png");
}

TEST(WorldGenGlobe, RefusesAMarkerItCannotMakeAGlobeOfSayingWhy)
{
    TempFolder folder;
    const std::string base =
        "seed=1,nations=12,alliances=2,pathID=100,globeTag=20000,nationTag=20001,shaderFile=1,shaderPathID=1,"
        "overlayShaderPathID=2,markerShaderPathID=3";
    struct Case
    {
        std::string marker;
        const char* message;
    };
    const Case cases[] = {
        {base, "lacks width"},
        {base + ",width=64,height=32,colour=3", "unknown key colour"},
        {base + ",width=2,height=32", "sides must be 4 to 4096, not 2 x 32"},
        {"seed=1,nations=1,alliances=2,pathID=100,width=64,height=32,globeTag=1,nationTag=2,shaderFile=1,"
         "shaderPathID=1,overlayShaderPathID=2,markerShaderPathID=3",
         "nations must be"},
        {base + ",width=64,height=thirty", "each part is key=number"},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.marker);
        folder.WriteFile("bad.json", "[\"@globe:" + row.marker + "\"]");
        ProcessResult refused =
            RunProgram(VORNA_WORLDGEN, {"globe", folder.Join("bad.json"), "-o", folder.Join("out.json")});
        EXPECT_EQ(refused.status, 1) << refused.output;
        EXPECT_NE(refused.output.find(row.message), std::string::npos) << refused.output;
    }
    folder.WriteFile("none.json", "[\"@world:seed=1,nations=6,alliances=2,pathID=1\"]");
    ProcessResult none =
        RunProgram(VORNA_WORLDGEN, {"globe", folder.Join("none.json"), "-o", folder.Join("out.json")});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.output.find("no \"@globe:...\" or \"@name:...\" marker"), std::string::npos)
        << none.output;
}
