#include "Platform/Plugins/PluginStandIn.h"
#include "Runtime/Services/PluginMessageQueue.h"

#include <gtest/gtest.h>

// A run on a virtual clock takes answers into the queue at once and in order, so the frame they
// arrive on does not hang on the worker thread's timing.
TEST(PluginStandIn, InlineAnswersAreInTheQueueWhenTheCallReturns)
{
    PluginMessageQueue& queue = GetPluginMessageQueue();
    std::vector<PluginMessage> earlier;
    queue.TakeAll(earlier);

    PluginStandIn& standIn = GetPluginStandIn();
    SetPluginAnswersInline(true);
    standIn.Answer("Manager", "first", "1");
    PostScriptedPluginMessage("Manager", "second", "2");
    std::vector<PluginMessage> posted;
    queue.TakeAll(posted);
    SetPluginAnswersInline(false);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].methodName, "first");
    EXPECT_EQ(posted[1].methodName, "second");
    EXPECT_EQ(posted[1].argument.text, "2");
}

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
