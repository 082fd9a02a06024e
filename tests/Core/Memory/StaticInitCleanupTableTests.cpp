/*
 * Small functions append tags to the shared g_Calls string, so one comparison shows which
 * initialisers and cleanups ran and in what order; g_Table lets an initialiser reach the table
 * that is running it.
 */
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string g_Calls;
StaticInitCleanupTable* g_Table = nullptr;

void InitA()
{
    g_Calls += "+a";
}
void CleanA()
{
    g_Calls += "-a";
}
void InitB()
{
    g_Calls += "+b";
}
void CleanB()
{
    g_Calls += "-b";
}
void InitC()
{
    g_Calls += "+c";
}
void CleanC()
{
    g_Calls += "-c";
}
void CleanLate()
{
    g_Calls += "-late";
}
void InitRegistersMore()
{
    g_Calls += "+more";
    g_Table->Register(nullptr, CleanLate, -100);
}
} // namespace

TEST(StaticInitCleanupTable, RunsInitialisersByOrderAndCleanupsInReverse)
{
    StaticInitCleanupTable table;
    g_Table = &table;
    g_Calls.clear();
    table.Register(InitC, CleanC, 5);
    table.Register(InitA, CleanA, -3);
    table.Register(InitRegistersMore, nullptr, 1);
    table.Register(nullptr, CleanB, 2);
    table.Register(InitB, nullptr, 0);
    // Sorted, the orders are -3, 0, 1, 2 and 5; the entry at 2 has no initialiser, so nothing
    // appears between +more and +c.
    table.RunInitializers();
    // The entry registered during the run runs after the sorted ones, whatever its order.
    EXPECT_EQ(g_Calls, "+a+b+more+c");
    g_Calls.clear();
    // CleanLate comes first despite its order of -100, since cleanups reverse the sequence of the
    // run, not the order values.
    table.RunCleanups();
    EXPECT_EQ(g_Calls, "-late-c-b-a");
}

TEST(StaticInitCleanupTable, RefusesEntriesPastItsCapacity)
{
    StaticInitCleanupTable table;
    for (int i = 0; i < StaticInitCleanupTable::kMaxEntries; ++i)
        EXPECT_TRUE(table.Register(InitA, CleanA, i));
    EXPECT_FALSE(table.Register(InitB, CleanB, 0));
    EXPECT_EQ(table.GetCount(), StaticInitCleanupTable::kMaxEntries);
}
