/*
 * Pins the numbers and printed names of selected memory labels, and checks that standard
 * containers given a labelled allocator get their memory through the manager under that label.
 */
#include "Runtime/Core/Memory/MemoryLabel.h"
#include "Runtime/Core/Memory/StlLabelledAllocator.h"
#include "tests/Core/Memory/MemoryTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

TEST(MemoryLabel, NamesAndNumbers)
{
    struct Row
    {
        MemoryLabel label;
        int32_t number;
        const char* name;
    };
    // The rows run from the first label to the last, 0 to 85, so a label added or removed in
    // between that shifts the later ones fails at the next row.
    const Row rows[] = {
        {MemoryLabel::Default, 0, "Default"},
        {MemoryLabel::NewDelete, 2, "NewDelete"},
        {MemoryLabel::Manager, 6, "Manager"},
        {MemoryLabel::BaseObject, 39, "BaseObject"},
        {MemoryLabel::TempOverflow, 44, "TempOverflow"},
        {MemoryLabel::MemoryProfiler, 48, "MemoryProfiler"},
        {MemoryLabel::StaticString, 56, "StaticString"},
        {MemoryLabel::PoolAlloc, 61, "PoolAlloc"},
        {MemoryLabel::TempAlloc, 78, "TempAlloc"},
        {MemoryLabel::PlatformTLS, 85, "PlatformTLS"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(static_cast<int32_t>(row.label), row.number);
        EXPECT_STREQ(GetMemoryLabelName(row.label), row.name);
    }
    // The count is one past the last label, 85. A number outside the table gets the name "Custom".
    EXPECT_EQ(kMemoryLabelCount, 86);
    EXPECT_STREQ(GetMemoryLabelName(static_cast<MemoryLabel>(86)), "Custom");
}

TEST(StlLabelledAllocator, ContainersAllocateUnderTheirLabel)
{
    EngineMemoryManager& manager = ActiveMemoryManager();
    std::vector<int, StlLabelledAllocator<int, MemoryLabel::BaseObject>> numbers(100, 7);
    EXPECT_EQ(manager.GetAllocatorContaining(numbers.data()),
              manager.GetAllocatorForLabel(MemoryLabel::BaseObject));
    EXPECT_TRUE(IsAligned(numbers.data(), 16));

    std::map<int, int, std::less<int>, StlLabelledAllocator<std::pair<const int, int>, MemoryLabel::Texture>>
        map;
    // A map allocates nodes, not pairs, so this uses the allocator rebound to another type.
    map[1] = 2;
    EXPECT_EQ(map.at(1), 2);
}
