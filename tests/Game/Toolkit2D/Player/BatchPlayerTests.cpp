// The built player on the static batch level at 480 x 320, headless on Mesa: sprites of every
// kind and two labels of the text level's collection and font, stored as the records of one
// batch (Level/batch.json) and built into one mesh at wake-up. Its last frame matches
// Goldens/batch.png within the player goldens' tolerance (Scripts/BatchShowcase.cs reports).
#include "tests/Support/PlayerFrameGolden.h"
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <string>

TEST(BatchPlayerTest, OneBatchDrawsItsSpritesAndLabels)
{
    TempFolder home;
    const ProcessResult run =
        RunPlayer({"--bundle", VORNA_BATCH_BUNDLE, "--home", home.Join("Home"), "--screen", "480x320",
                   "--frames", "10", "--frames-out", home.Join("Frames")});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Static batch '"), std::string::npos) << run.output;
    // The labels' material is of the transparent queue, like the sprites', so the stored order
    // holds, the empty record last; the arrow keeps its parent, the star.
    ExpectInOrder(
        run.output,
        {"Batch order: Badge,Star,Arrow,Panel,Frame,Tiles,Gauge,Title,Caption,Unused; arrow parent 1",
         "Batch built:"});
    ExpectPlayerFrameMatchesGolden(home.Join("Frames") + "/frame-quit.png", VORNA_SPRITES_GOLDEN_DIR,
                                   "batch.png");
}
