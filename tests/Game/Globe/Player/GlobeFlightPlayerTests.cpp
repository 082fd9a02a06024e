// The flying objects' player level (Flight/flight.json: a generated globe of 48 nations with
// launchers, panels and sites, the crafts' prefabs, Player/Scripts/GlobeFlightLevel.cs) in the
// built player, headless on Mesa at 480 x 320 with the scripts' Random seeded: every nation's
// panel is linked and shows its rockets, every site has its marker; a nation's launcher fires a
// missile whose trajectory is drawn, held half way with both stages gone; a heavy missile strikes
// a nation and takes all its strength; two nations' panels (one building, one researching) and
// their sites' markers, one hit. Each view against a golden frame (Goldens/, compared at an
// eighth of its size).
#include "tests/Support/PlayerFrameGolden.h"
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The flight is held from frame 24 on; the strike lands at frame 102 and its explosions are gone
// by frame 160; the panels are in view from frame 195.
constexpr const char* kFlightFrame = "/frame-000060.png";
constexpr const char* kStrikeFrame = "/frame-000190.png";
constexpr const char* kPanelsFrame = "/frame-000200.png";

struct FlightRun
{
    TempFolder home;
    ProcessResult result;
    std::string frames;
};

FlightRun* s_Run = nullptr;
} // namespace

class GlobeFlightPlayerTest : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        s_Run = new FlightRun();
        s_Run->frames = s_Run->home.Join("Frames");
        s_Run->result = RunPlayer({"--bundle", VORNA_GLOBE_FLIGHT_BUNDLE, "--home", s_Run->home.Join("Home"),
                                   "--screen", "480x320", "--frames", "210", "--frames-out", s_Run->frames,
                                   "--frames-every", "10", "--random-seed", "42"});
    }

    static void TearDownTestSuite()
    {
        delete s_Run;
        s_Run = nullptr;
    }
};

TEST_F(GlobeFlightPlayerTest, AMissileFliesItsArcAHeavyMissileTakesANationsStrengthAndTheBomberHasItsClips)
{
    ASSERT_EQ(s_Run->result.status, 0) << s_Run->result.output;
    ExpectInOrder(s_Run->result.output,
                  {"GlobeFlight panels 48 of 48 linked, 48 show their nation, 36 ready",
                   "GlobeFlight sites 12 of 12 bound to their markers",
                   "GlobeFlight N000 fires at N004 81 units away",
                   "GlobeFlight bomber clips 3: attack 2.25 s, take-off 3.00 s, landing 3.00 s; "
                   "model at 100.5",
                   "GlobeFlight held at frame 24 progress 0.510 stages left 0",
                   "GlobeFlight heavy strike on N005 strength 12 -> 0",
                   "GlobeFlight Kestrel Bay hit shows SiteHit, Port Arlen shows Site"});
    EXPECT_EQ(s_Run->result.output.find("Exception"), std::string::npos) << s_Run->result.output;
}

TEST_F(GlobeFlightPlayerTest, TheMissileInFlightWithItsTrajectoryMatchesItsGolden)
{
    ExpectPlayerFrameMatchesGolden(s_Run->frames + kFlightFrame, VORNA_GLOBE_GOLDEN_DIR,
                                   "flight-missile-480x320.png");
}

TEST_F(GlobeFlightPlayerTest, TheGlobeAfterAHeavyStrikeMatchesItsGolden)
{
    ExpectPlayerFrameMatchesGolden(s_Run->frames + kStrikeFrame, VORNA_GLOBE_GOLDEN_DIR,
                                   "flight-heavy-480x320.png");
}

TEST_F(GlobeFlightPlayerTest, TwoNationsPanelsAndTheSitesMarkersMatchTheirGolden)
{
    ExpectPlayerFrameMatchesGolden(s_Run->frames + kPanelsFrame, VORNA_GLOBE_GOLDEN_DIR,
                                   "flight-panels-480x320.png");
}
