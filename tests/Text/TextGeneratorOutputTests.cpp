/*
 * Runs Populate on short texts and checks the font size it settles on, where it places the text
 * and how many layout passes it took. The first test uses a dynamic font, whose size can change,
 * and follows the search for a size that fits. The second uses a static font with 10-wide
 * characters and 20-high lines, so positions can be worked out by hand. A failed search or a null
 * font leaves the output invalid.
 */
#include "Runtime/Text/TextGeneratorOutput.h"
#include "tests/Text/TextTestSupport.h"

#include <gtest/gtest.h>

TEST(TextGeneratorOutput, SizeFittingSearches)
{
    TextTestScope scope;
    // The test font's lines are 1.15 x the size high.
    Font& font = scope.MakeDynamicFont({"Liberation Sans"}, 16);
    struct Row
    {
        const char* name;
        const char* text;
        int mode;
        float height;
        bool valid;
        int finalSize;
        int passes;
    };
    // The search moves one size at a time from 16, and each try is a pass. A height for 12.5 tries
    // 16, 15, 14, 13 and 12: five passes. Best fit with room for 19.5 goes up to 20, fails, and
    // lays out 19 again: six. Finding nothing takes 16 passes, from 16 down to 1. The half sizes
    // keep each limit well away from rounding.
    const Row rows[] = {
        {"shrink to the size that fits", "Fit", kTextWrapShrink, 1.15f * 12.5f, true, 12, 5},
        {"best fit grows while it fits, then lays the last fit again", "Fit", kTextWrapBestFit, 1.15f * 19.5f,
         true, 19, 6},
        {"best fit shrinks when the size does not fit", "Fit", kTextWrapBestFit, 1.15f * 14.5f, true, 14, 3},
        {"grow keeps a size that does not fit", "Fit\nFit", kTextWrapGrow, 1.15f * 24.0f, true, 16, 1},
        {"shrink finds nothing", "Fit", kTextWrapShrink, 0.5f, false, 0, 16},
        {"wrap lays out once", "Fit", kTextWrapWrap, 1.15f * 10.0f, true, 16, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TextGeneratorOutput output;
        TextGenerationParameters parameters;
        parameters.font = &font;
        parameters.wrapMode = row.mode;
        // The width is far more than the text needs, so height alone decides what fits.
        parameters.extents = Vector2f(1000.0f, row.height);
        output.Populate(row.text, parameters);
        EXPECT_EQ(output.IsValid(), row.valid);
        // The final size is compared only after a valid layout, since a failed search has no size
        // to report.
        if (row.valid)
        {
            EXPECT_EQ(output.GetFinalFontSize(), row.finalSize);
        }
        EXPECT_EQ(output.GetLayoutPassCount(), row.passes);
    }
    {
        SCOPED_TRACE("growing to the extents' end is capped");
        TextGeneratorOutput output;
        TextGenerationParameters parameters;
        parameters.font = &font;
        parameters.wrapMode = kTextWrapGrow;
        // The largest finite float. With empty text no size is too big, so the search ends at
        // kMaxFittedSize and not at the extents.
        parameters.extents = Vector2f(3.4028235e38f, 3.4028235e38f);
        output.Populate("", parameters);
        EXPECT_TRUE(output.IsValid());
        EXPECT_EQ(output.GetFinalFontSize(), TextGeneratorOutput::kMaxFittedSize);
    }
}

TEST(TextGeneratorOutput, PlacementByAnchorAndPivot)
{
    TextTestScope scope;
    Font& font = scope.MakeStaticFont();
    FillTestStaticFont(font);
    font.SetLineSpacingField(20.0f);
    {
        SCOPED_TRACE("lower right in a centred rectangle");
        TextGeneratorOutput output;
        TextGenerationParameters parameters;
        parameters.font = &font;
        parameters.anchor = 8;
        parameters.pivot = Vector2f(0.5f, 0.5f);
        parameters.extents = Vector2f(100.0f, 50.0f);
        output.Populate("abcd", parameters);
        ASSERT_TRUE(output.IsValid());
        // Calls the offset function directly with a text height of 30, not the 20 of the text
        // above. The centred rectangle runs from -50 to 50 and from -25 to 25, so the right edge
        // is x = 50 and the top of the text is -25 + 30 = 5.
        const Vector3f o = ComputeAnchorOffset(Vector2f(100, 50), 30, 8, Vector2f(0.5f, 0.5f), false);
        EXPECT_FLOAT_EQ(o.x, 50.0f);
        EXPECT_FLOAT_EQ(o.y, 5.0f);
        // Starts below any position the text can have, so the first vertex replaces it.
        float maxX = -1e9f;
        for (int i = 0; i < output.GetVertexCount(); ++i)
            maxX = std::max(maxX, output.GetVertices()[i].position.x);
        EXPECT_FLOAT_EQ(maxX, 50.0f);
        // The text's top is 20 above the rectangle's bottom edge at -25.
        EXPECT_FLOAT_EQ(output.GetCharacters()[0].cursorPos.y, -5.0f);
        // Four characters and one more entry for the position after the last.
        EXPECT_EQ(output.GetCharacterCount(), 5);
        ASSERT_EQ(output.GetLineCount(), 1);
        EXPECT_EQ(output.GetLines()[0].height, 20);
    }
    {
        SCOPED_TRACE("a line taller than the rectangle takes the upper anchor");
        TextGeneratorOutput output;
        TextGenerationParameters parameters;
        parameters.font = &font;
        // Anchor 4 is the middle one, but a 20-high line does not fit in a height of 10. Two
        // characters are 20 wide, so centring in 100 starts the pen at (100 - 20) / 2 = 40.
        parameters.anchor = 4;
        parameters.extents = Vector2f(100.0f, 10.0f);
        output.Populate("ab", parameters);
        ASSERT_TRUE(output.IsValid());
        EXPECT_EQ(output.GetLineCount(), 1);
        // Upper centre: the pen starts at the top, centred; nothing moved down by slack.
        EXPECT_FLOAT_EQ(output.GetCharacters()[0].cursorPos.y, 10.0f);
        EXPECT_FLOAT_EQ(output.GetCharacters()[0].cursorPos.x, 40.0f);
    }
    {
        SCOPED_TRACE("overflow measures the text itself");
        TextGeneratorOutput output;
        TextGenerationParameters parameters;
        parameters.font = &font;
        parameters.wrapMode = kTextWrapOverflow;
        parameters.extents = Vector2f(5.0f, 5.0f);
        output.Populate("ab\ncde", parameters);
        ASSERT_TRUE(output.IsValid());
        // The extents passed in are 5 x 5, yet the result is the text's own size: three characters
        // of 10 on the longer line and two lines of 20.
        EXPECT_FLOAT_EQ(output.GetExtents().x, 30.0f);
        EXPECT_FLOAT_EQ(output.GetExtents().y, 40.0f);
        EXPECT_EQ(output.GetLineCount(), 2);
    }
    {
        SCOPED_TRACE("a static font does not search");
        TextGeneratorOutput output;
        TextGenerationParameters parameters;
        parameters.font = &font;
        parameters.wrapMode = kTextWrapBestFit;
        // There is plenty of room to grow, so a single pass shows that best fit is ignored for
        // this font.
        parameters.extents = Vector2f(100.0f, 100.0f);
        output.Populate("ab", parameters);
        EXPECT_EQ(output.GetLayoutPassCount(), 1);
        TextGeneratorOutput none;
        // Without a font, Populate returns with no vertices and an invalid result instead of
        // failing.
        parameters.font = nullptr;
        none.Populate("ab", parameters);
        EXPECT_FALSE(none.IsValid());
        EXPECT_EQ(none.GetVertexCount(), 0);
    }
}
