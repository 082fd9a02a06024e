// The game level's land globe (the seed and counts of Samples/Game/Scene/GameScene.json's marker):
// what vorna-worldgen makes of it (the world as JSON, the nation map and the relief) is the same
// for its seed, byte for byte against a golden of checksums; its nations have their neighbours
// and alliances as the game needs them; the same globe in the generated globe's player level
// (Nations/nations.json with the land globe's parameters) picks every nation from above it, holds
// only the nations' exact colours and the sea in its map, and its set-up finds the neighbours the
// world lists; and the markers a land globe cannot be made of are refused.
#include "tests/Support/PlayerFrameGolden.h"
#include "tests/Support/ProgramTestSupport.h"

#include <png.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct WorldNation
{
    std::string name;
    int alliance = 0;
    std::array<double, 3> position{};
    std::vector<int> neighbours;
};

std::string Arguments()
{
    return std::string("--seed ") + std::to_string(VORNA_LAND_SEED) + " --nations " +
           std::to_string(VORNA_LAND_NATIONS) + " --alliances " + std::to_string(VORNA_LAND_ALLIANCES);
}

std::string WorldJson()
{
    ProcessResult run =
        RunProgram(VORNA_WORLDGEN, {"json", "--seed", std::to_string(VORNA_LAND_SEED), "--nations",
                                    std::to_string(VORNA_LAND_NATIONS), "--alliances",
                                    std::to_string(VORNA_LAND_ALLIANCES), "--land"});
    EXPECT_EQ(run.status, 0) << run.output;
    return run.output;
}

// One nation a line, as vorna-worldgen json writes them.
std::vector<WorldNation> ParseWorld(const std::string& json)
{
    static const std::regex line(
        "\\{\"name\": \"(N[0-9]+)\", \"region\": \"[A-Za-z0-9]+\", \"alliance\": ([0-9]+), "
        "\"position\": \\[([-0-9.Ee+]+), ([-0-9.Ee+]+), ([-0-9.Ee+]+)\\].*\"neighbours\": "
        "\\[([0-9, ]*)\\]\\}");
    std::vector<WorldNation> nations;
    for (const std::string& text : SplitLines(json))
    {
        std::smatch m;
        if (!std::regex_search(text, m, line))
            continue;
        WorldNation nation;
        nation.name = m[1];
        nation.alliance = std::stoi(m[2]);
        for (int i = 0; i < 3; ++i)
            nation.position[i] = std::stod(m[3 + i]);
        std::istringstream list(m[6].str());
        std::string item;
        while (std::getline(list, item, ','))
            nation.neighbours.push_back(std::stoi(item));
        nations.push_back(nation);
    }
    return nations;
}

uint64_t Fnv1a(const uint8_t* bytes, size_t size, uint64_t hash = 14695981039346656037ull)
{
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// The RGBA texels of a PNG, read without any colour conversion.
bool ReadRgba(const std::string& path, std::vector<uint8_t>& rgba)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return false;
    png.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr))
    {
        png_image_free(&png);
        return false;
    }
    return true;
}

std::string Hex(uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", (unsigned long long)value);
    return text;
}

// The globe marker of the game's land globe, its shaders as the nations level has them.
std::string LandMarker()
{
    return "seed=" + std::to_string(VORNA_LAND_SEED) + ",nations=" + std::to_string(VORNA_LAND_NATIONS) +
           ",alliances=" + std::to_string(VORNA_LAND_ALLIANCES) +
           ",land=1,pathID=1000,width=1024,height=512,globeTag=20000,nationTag=20001,shaderFile=1,"
           "shaderPathID=4,"
           "overlayShaderPathID=3,markerShaderPathID=1,landShaderPathID=5,borderShaderPathID=6,"
           "markShaderPathID=7";
}

double Angle(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    double dot = 0.0, la = 0.0, lb = 0.0;
    for (int i = 0; i < 3; ++i)
    {
        dot += a[i] * b[i];
        la += a[i] * a[i];
        lb += b[i] * b[i];
    }
    return std::acos(std::fmax(-1.0, std::fmin(1.0, dot / std::sqrt(la * lb)))) * 180.0 /
           3.14159265358979323846;
}
} // namespace

// The world, its map and its relief are the same on every run and as the golden holds them.
TEST(WorldGenLandGlobe, TheGameGlobeIsTheSameForItsSeed)
{
    const std::string world = WorldJson();
    EXPECT_EQ(WorldJson(), world) << "a second run of the same seed";
    TempFolder folder;
    folder.WriteFile("globe.json", "[\"@globe:" + LandMarker() + "\"]");
    ProcessResult globe =
        RunProgram(VORNA_WORLDGEN, {"globe", folder.Join("globe.json"), "-o", folder.Join("out.json")});
    ASSERT_EQ(globe.status, 0) << globe.output;
    std::vector<uint8_t> map, relief;
    ASSERT_TRUE(ReadRgba(folder.Join("GlobeNations1.png"), map));
    ASSERT_TRUE(ReadRgba(folder.Join("GlobeNations1Relief.png"), relief));
    EXPECT_EQ(map.size(), 1024u * 512u * 4u);
    const std::string checksums = "world " + Arguments() +
                                  " --land: " + Hex(Fnv1a((const uint8_t*)world.data(), world.size())) +
                                  "\n" + "nation map 1024 x 512: " + Hex(Fnv1a(map.data(), map.size())) +
                                  "\n" + "relief: " + Hex(Fnv1a(relief.data(), relief.size())) + "\n";
    ExpectTextMatchesGolden(checksums, VORNA_GLOBE_GOLDEN_DIR "/land-globe.txt");
}

// Every nation has at most 40 neighbours, each listed by both; the eleven alliances have their
// homes under their menu viewpoints; the three alliances open to every player are within
// short-range rockets' reach of the first.
TEST(WorldGenLandGlobe, TheNationsNeighboursAndAlliances)
{
    const std::vector<WorldNation> nations = ParseWorld(WorldJson());
    ASSERT_EQ((int)nations.size(), VORNA_LAND_NATIONS);
    std::map<int, int> members;
    for (size_t i = 0; i < nations.size(); ++i)
    {
        const WorldNation& nation = nations[i];
        SCOPED_TRACE(nation.name);
        EXPECT_LE(nation.neighbours.size(), 40u);
        for (int other : nation.neighbours)
        {
            ASSERT_LT(other, (int)nations.size());
            EXPECT_NE(other, (int)i);
            const std::vector<int>& back = nations[other].neighbours;
            EXPECT_NE(std::find(back.begin(), back.end(), (int)i), back.end()) << nations[other].name;
        }
        ++members[nation.alliance];
    }
    // Pitch and yaw of the menu's viewpoints; the camera sits at -forward of those angles.
    const double views[11][2] = {{36.8, 8.3},    {42.6, 269},    {37.2, 145.6}, {55, 207.8},
                                 {19.2, 194.6},  {-25.2, 248.2}, {32.2, 168.6}, {-11.2, 323},
                                 {-26.4, 137.6}, {33.9, 235.7},  {32.2, 217.5}};
    ASSERT_EQ(VORNA_LAND_ALLIANCES, 11);
    for (int a = 1; a <= 11; ++a)
    {
        SCOPED_TRACE("alliance " + std::to_string(a));
        EXPECT_GE(members[a], 4);
        const double pitch = views[a - 1][0] * 3.14159265358979323846 / 180.0;
        const double yaw = views[a - 1][1] * 3.14159265358979323846 / 180.0;
        const std::array<double, 3> eye = {-std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                                           -std::cos(yaw) * std::cos(pitch)};
        // The alliance's home is its first nation.
        EXPECT_EQ(nations[a - 1].alliance, a);
        EXPECT_LE(Angle(nations[a - 1].position, eye), 30.0);
    }
    EXPECT_GE(members[0], 1) << "some nations are neutral";
    for (int opponent : {2, 3})
    {
        double nearest = 1e9;
        for (const WorldNation& own : nations)
            for (const WorldNation& other : nations)
                if (own.alliance == 1 && other.alliance == opponent)
                {
                    double d = 0.0;
                    for (int c = 0; c < 3; ++c)
                        d += (own.position[c] - other.position[c]) * (own.position[c] - other.position[c]);
                    nearest = std::fmin(nearest, std::sqrt(d) * 1.02);
                }
        EXPECT_LE(nearest, 35.0) << "alliance " << opponent;
    }
}

// The land globe in the player: each nation picked from above its own land, the map's colours
// exact, and the set-up's neighbours those the world lists.
TEST(WorldGenLandGlobe, ThePlayerPicksEveryNationAndFindsTheWorldsNeighbours)
{
    TempFolder home;
    ProcessResult run = RunPlayer({"--bundle", VORNA_LAND_NATIONS_BUNDLE, "--home", home.Join("Home"),
                                   "--screen", "480x320", "--frames", "4", "--null-gfx"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    const std::vector<WorldNation> nations = ParseWorld(WorldJson());
    std::map<std::string, std::string> expected;
    for (const WorldNation& nation : nations)
    {
        std::string list;
        for (int other : nation.neighbours)
            list += (list.empty() ? "" : ",") + nations[other].name;
        expected[nation.name] = list;
    }
    std::set<std::array<int, 4>> table;
    int picked = 0, listed = 0, matching = -1, total = -1;
    for (const std::string& line : SplitLines(run.output))
    {
        char first[64], second[64], list[4096] = "";
        std::array<int, 4> c{};
        if (std::sscanf(line.c_str(), "GlobeNations marker %63s colour %d,%d,%d,%d picks %63s", first, &c[0],
                        &c[1], &c[2], &c[3], second) == 6)
        {
            EXPECT_STREQ(second, first) << "picked from above its land";
            table.insert(c);
            ++picked;
        }
        else if (std::sscanf(line.c_str(), "GlobeNations %63s neighbours %4095s", first, list) >= 1 &&
                 line.find(" neighbours ") != std::string::npos && line.find(" of ") == std::string::npos)
        {
            EXPECT_EQ(list, expected[first]) << first;
            ++listed;
        }
        std::sscanf(line.c_str(), "GlobeNations neighbours of %d of %d nations", &matching, &total);
    }
    EXPECT_EQ(picked, VORNA_LAND_NATIONS) << run.output;
    EXPECT_EQ((int)table.size(), VORNA_LAND_NATIONS) << "one colour per nation";
    EXPECT_EQ(listed, VORNA_LAND_NATIONS);
    EXPECT_EQ(matching, VORNA_LAND_NATIONS) << "the set-up's grid and the pairwise compare";
    std::vector<uint8_t> map;
    ASSERT_TRUE(ReadRgba(VORNA_LAND_NATIONS_MAP, map));
    std::set<std::array<int, 4>> colours;
    for (size_t i = 0; i + 3 < map.size(); i += 4)
        colours.insert({map[i], map[i + 1], map[i + 2], map[i + 3]});
    table.insert({16, 32, 96, 0});
    EXPECT_EQ(colours, table) << "nothing but the nations' colours and the sea";
}

TEST(WorldGenLandGlobe, RefusesALandGlobeItCannotMake)
{
    TempFolder folder;
    const std::string base =
        "seed=1,nations=112,alliances=11,land=1,pathID=100,width=64,height=32,globeTag=1,nationTag=2,"
        "shaderFile=1,shaderPathID=1,overlayShaderPathID=2,markerShaderPathID=3";
    const std::string shaders = ",landShaderPathID=4,borderShaderPathID=5,markShaderPathID=6";
    struct Case
    {
        std::string marker;
        const char* message;
    };
    const Case cases[] = {
        {base, "a land globe needs landShaderPathID"},
        {base + shaders + ",cap=20", "a land globe covers the whole globe, it takes no cap"},
        {"seed=1,nations=112,alliances=12,land=1,pathID=100,width=64,height=32,globeTag=1,nationTag=2,"
         "shaderFile=1,"
         "shaderPathID=1,overlayShaderPathID=2,markerShaderPathID=3" +
             shaders,
         "alliances must be 2 to 11"},
        {"seed=1,nations=4000,alliances=11,land=1,pathID=100,width=64,height=32,globeTag=1,nationTag=2,"
         "shaderFile=1,"
         "shaderPathID=1,overlayShaderPathID=2,markerShaderPathID=3" +
             shaders,
         "nations do not fit on this globe's land"},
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
}
