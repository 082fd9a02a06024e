/*
 * Checks that the error list stays sorted and free of duplicates, and that clearing and merging
 * respect the retained flag and the warning state.
 */
#include "Runtime/GfxDevice/ShaderErrors.h"

#include <gtest/gtest.h>

TEST(ShaderErrors, OrderedErrorsFirstWithoutDuplicates)
{
    ShaderErrors errors;
    errors.AddError("late warning", 9, true, false);
    errors.AddError("b", 5, false, false);
    errors.AddError("a", 5, false, true);
    errors.AddError("early", 1, false, false);
    errors.AddError("b", 5, false, false);
    errors.AddShaderError("unlined", -1, false);
    std::vector<std::string> messages;
    for (const ShaderError& entry : errors.GetEntries())
        messages.push_back(entry.message);
    EXPECT_EQ(messages, (std::vector<std::string>{"unlined", "early", "a", "b", "late warning"}));
    EXPECT_TRUE(errors.HasErrors());
    errors.ClearUnretained();
    // Only "a" was added as retained.
    ASSERT_EQ(errors.GetCount(), 1u);
    EXPECT_EQ(errors.GetEntries()[0].message, "a");

    ShaderErrors warnings;
    warnings.AddError("only a warning", 1, true, false);
    EXPECT_FALSE(warnings.HasErrors());
    warnings.Merge(errors);
    EXPECT_TRUE(warnings.HasErrors());
    EXPECT_EQ(warnings.GetCount(), 2u);
}
