/*
 * Checks how dynamic_array manages storage: growth and release under a memory label, viewing
 * memory it does not own, and elements that hold memory themselves. Capacity and data pointer are
 * compared around each operation to tell a reallocation from reuse.
 */
#include "Runtime/Core/Memory/DynamicArray.h"
#include "tests/Core/Memory/MemoryTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(DynamicArray, GrowsByDoublingFromOneUnderItsLabel)
{
    EngineMemoryManager& manager = ActiveMemoryManager();
    dynamic_array<int> array(MemoryLabel::Texture);
    std::vector<size_t> capacities;
    for (int i = 0; i < 9; ++i)
    {
        array.push_back(i);
        capacities.push_back(array.capacity());
    }
    // Storage is replaced when a push finds the array full, at sizes 1, 2, 3, 5 and 9; the pushes
    // between keep the capacity.
    EXPECT_EQ(capacities, (std::vector<size_t>{1, 2, 4, 4, 8, 8, 8, 8, 16}));
    EXPECT_EQ(manager.GetAllocatorContaining(array.data()),
              manager.GetAllocatorForLabel(MemoryLabel::Texture));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(array[i], i);

    array.reserve(100);
    EXPECT_EQ(array.capacity(), 100u);
    // A request below the current capacity does not shrink the array.
    array.reserve(10);
    EXPECT_EQ(array.capacity(), 100u);

    array.clear();
    EXPECT_EQ(array.size(), 0u);
    EXPECT_EQ(array.capacity(), 100u);
    array.clear_dealloc();
    EXPECT_EQ(array.capacity(), 0u);
    EXPECT_EQ(array.data(), nullptr);
}

TEST(DynamicArray, StorageItDoesNotOwnIsCopiedOnFirstGrowthAndNeverFreed)
{
    ActiveMemoryManager();
    int foreign[3] = {10, 20, 30};
    dynamic_array<int> array(MemoryLabel::Default);
    array.assign_external(foreign, foreign + 3);
    EXPECT_FALSE(array.owns_data());
    EXPECT_EQ(array.data(), foreign);
    EXPECT_EQ(array.capacity(), 3u);

    array.reserve(2); // enough already: still the foreign storage
    EXPECT_EQ(array.data(), foreign);
    // The view is full at 3 of 3, so this push doubles the capacity to 6 and moves the contents to
    // owned storage.
    array.push_back(40);
    EXPECT_TRUE(array.owns_data());
    EXPECT_NE(array.data(), foreign);
    EXPECT_EQ(array.capacity(), 6u);
    EXPECT_EQ(std::vector<int>(array.begin(), array.end()), (std::vector<int>{10, 20, 30, 40}));
    EXPECT_EQ(foreign[2], 30);

    // Destruction and clear leave viewed storage alone (a free would be reported as unowned).
    dynamic_array<int> view(MemoryLabel::Default);
    view.assign_external(foreign, foreign + 3);
    view.clear_dealloc();
    EXPECT_EQ(foreign[0], 10);
}

TEST(DynamicArray, HoldsElementsThatOwnMemory)
{
    ActiveMemoryManager();
    dynamic_array<std::string> names(MemoryLabel::String);
    // Forty characters exceed the inline buffer of the common standard libraries, so each string
    // has a heap allocation that a bytewise copy would share.
    for (int i = 0; i < 20; ++i)
        names.push_back(std::string(40, char('a' + i)));
    names.push_back(names[0]); // aliasing an element while growing
    names.erase(names.begin() + 1, names.begin() + 5);
    names.insert(names.begin(), "first");
    // 21 strings, less the four erased ('b' to 'e'), plus the one inserted make 18.
    ASSERT_EQ(names.size(), 18u);
    EXPECT_EQ(names[0], "first");
    EXPECT_EQ(names[1], std::string(40, 'a'));
    EXPECT_EQ(names[2], std::string(40, 'f'));
    EXPECT_EQ(names.back(), std::string(40, 'a'));

    dynamic_array<std::string> copy(names);
    // Shrinking the source must not affect the copy, which has its own elements.
    names.resize(2);
    EXPECT_EQ(copy.size(), 18u);
    dynamic_array<std::string> moved(std::move(copy));
    EXPECT_EQ(moved.size(), 18u);
    EXPECT_EQ(copy.size(), 0u);
}
