#include "Platform/Plugins/PluginStandIn.h"
#include "Runtime/Services/PluginMessageQueue.h"

#include <gtest/gtest.h>

// The runtime's shutdown stops the stand-ins' worker before the memory manager goes (the worker
// frees what it posts); nothing handed over is lost, and later answers are posted at once.
TEST(PluginStandIn, ShutdownPostsWhatTheWorkerHoldsAndLaterAnswersGoStraightToTheQueue)
{
    PluginMessageQueue& queue = GetPluginMessageQueue();
    std::vector<PluginMessage> earlier;
    queue.TakeAll(earlier);

    PluginStandIn& standIn = GetPluginStandIn();
    standIn.Answer("Manager", "first", "1");
    standIn.Answer("Manager", "second", "2");
    standIn.Shutdown();
    std::vector<PluginMessage> posted;
    queue.TakeAll(posted);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].methodName, "first");
    EXPECT_EQ(posted[1].methodName, "second");

    standIn.Answer("Manager", "third", "3");
    queue.TakeAll(posted);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].methodName, "third");
    EXPECT_EQ(posted[0].argument.text, "3");
    standIn.Shutdown(); // a second time is harmless
}
