/*
 * Checks that the scratch arrays for texture combiners never hold more entries than there are
 * texture units. A count outside the range is cut to fit and asserted, and an index outside it is
 * asserted but stays within the storage.
 */
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/TextureCombinerScratch.h"

#include <gtest/gtest.h>

TEST(TextureCombinerScratch, HoldsOneEntryPerTextureUnitAndNoMore)
{
    struct Row
    {
        const char* name;
        int count;
        int kept;
        bool asserts;
    };
    // A negative count is cut to 0, and 124 is cut to the number of units.
    const Row rows[] = {
        {"none", 0, 0, false},
        {"eight stages", 8, 8, false},
        {"every unit", kMaxSupportedTextureUnits, kMaxSupportedTextureUnits, false},
        {"more stages than units", 124, kMaxSupportedTextureUnits, true},
        {"negative", -1, 0, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        LogCapture capture;
        TextureCombinerScratch scratch(row.count);
        EXPECT_EQ(scratch.GetCount(), row.kept);
        // Release builds compile the assert out and cut the count all the same.
        EXPECT_EQ(capture.Contains("more stages than texture units"), row.asserts && VORNA_ASSERTS_ENABLED);
        // Writes every kept entry, so storage smaller than the reported count could be noticed.
        for (int i = 0; i < scratch.GetCount(); ++i)
        {
            scratch.Binding(i).texture = i;
            scratch.Color(i) = Vector4f((float)i, 0, 0, 1);
        }
        // With no entries, kept - 1 would index before the array.
        if (row.kept > 0)
        {
            EXPECT_EQ(scratch.Bindings()[row.kept - 1].texture, row.kept - 1);
        }
    }

    LogCapture capture;
    TextureCombinerScratch scratch(2);
    scratch.Binding(5).texture = 9; // our own bug: asserted, and kept inside the storage
    EXPECT_EQ(capture.Contains("binding index out of range"), VORNA_ASSERTS_ENABLED == 1);
}
