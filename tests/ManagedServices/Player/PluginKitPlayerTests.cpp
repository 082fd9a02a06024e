// The plug-in manager base and its main-thread services in the built player.
#include "tests/ManagedServices/Player/ServicePlayerSupport.h"

#include <gtest/gtest.h>

TEST(PluginKitPlayer, ManagersLiveOncePerTypeAndEventsReachEveryLiveHandler)
{
    TempFolder folder;
    BuildServiceBundle(folder, "ManagerKit");
    ProcessResult run = RunScenario(folder);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectInOrder(run.output,
                  {
                      "managers 1 named LoopbackPluginManager under Tavrix.PluginHost awakened 1\n",
                      "made again True awakened 2\n",
                      "The plug-in manager System.String could not be made",
                      "manager answered by name\n",
                      "The event handler OnEvent belongs to an object that no longer exists",
                      "a failing handler",
                      "third handler called\n",
                      "handler got an argument\n",
                  });
    ExpectInOrder(run.output, {"queued action ran\n", "action queued by an action ran 1 frame later\n"});
    EXPECT_NE(run.output.find("action from a worker thread ran\n"), std::string::npos) << run.output;
    ExpectInOrder(run.output, {"coroutine on the host ran\n",
                               "after load: manager True host True coroutine host True dispatcher True\n",
                               "kit checked\n"});
    EXPECT_EQ(run.output.find("destroyed listener called"), std::string::npos) << run.output;
}
