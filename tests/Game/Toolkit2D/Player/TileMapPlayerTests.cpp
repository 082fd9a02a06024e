// The built player on the tile map level at 480 x 320, headless on Mesa: a 128 x 128 map of two
// layers (ground with lakes, walls and tree prefabs over it, shaded corners) and a staggered map
// of diamonds, both written by vorna-spritetool from TileMaps.json's seeds and built at wake-up.
// The camera sees the world map's lower left 30 x 20 cells; its last frame matches
// Goldens/tilemap.png within the player goldens' tolerance, and the level's behaviour reports the
// blocks, a wall under a ray and the world queries (Scripts/TileMapShowcase.cs).
#include "tests/Support/PlayerFrameGolden.h"
#include "tests/Support/PlayerRunSuite.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class TileMapPlayerTest : public PlayerRunSuite
{
  protected:
    static void SetUpTestSuite()
    {
        StartRun({"--bundle", VORNA_TILEMAP_BUNDLE, "--screen", "480x320", "--frames", "10"});
    }
};
} // namespace

TEST_F(TileMapPlayerTest, TheMapsBuildCollideAndAnswerQueries)
{
    const std::string& output = Output();
    ASSERT_EQ(Run().status, 0) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    EXPECT_EQ(output.find("Tile map '"), std::string::npos) << output;
    ExpectInOrder(
        output,
        {"TileMap blocks: Ground 16, Walls 16 at z -0.1; depths 0.000000, -0.000001, -0.000002, -0.000003",
         "TileMap vertices: ground block 0_0 4096, walls block 0_0 304, prefabs 504",
         "TileMap ray: hit Block 0_0 at x 2.32, tile 3 tagged wall",
         "TileMap tint at (32, 32) touches 4 blocks",
         "TileMap staggered picks: (0, 0) (0, 1) (-1, 1) outside"});
    // The rebuilds keep one instance a prefab tile.
    EXPECT_NE(output.find(" ms, prefabs 504"), std::string::npos) << output;
    ExpectPlayerFrameMatchesGolden(QuitFrame(), VORNA_SPRITES_GOLDEN_DIR, "tilemap.png");
}
