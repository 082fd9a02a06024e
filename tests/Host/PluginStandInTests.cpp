#include "Platform/Plugins/PluginJournal.h"
#include "Platform/Plugins/PluginStandIn.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Services/PluginMessageQueue.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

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

// The journal in the home is appended to only as a regular file reached without a link: a link
// planted in its place (to a file outside the home) and a FIFO (which held the player before its
// first frame) are refused at once, said once, and the calls are kept in memory.
TEST(PluginJournal, IsNotWrittenThroughALinkOrIntoAFIFO)
{
    TempFolder folder;
    folder.WriteFile("outside/victim", "precious");
    folder.WriteFile("home/Library/kept", "");
    std::filesystem::create_symlink(folder.Join("outside/victim"), folder.Join("home/Library/linked.jsonl"));
    ASSERT_EQ(mkfifo(folder.Join("home/Library/fifo.jsonl").c_str(), 0600), 0);
    const struct
    {
        const char* name;
        const char* message;
    } rows[] = {
        {"linked.jsonl", "is a symbolic link, which is not followed; calls are kept in memory only"},
        {"fifo.jsonl", "is not a regular file; calls are kept in memory only"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::string path = folder.Join(std::string("home/Library/") + row.name);
        LogCapture log;
        PluginJournal journal(path);
        journal.Append("{\"call\":\"first\"}");
        journal.Append("{\"call\":\"second\"}");
        EXPECT_EQ(journal.GetRecentLines(),
                  (std::vector<std::string>{"{\"call\":\"first\"}", "{\"call\":\"second\"}"}));
        EXPECT_TRUE(log.Contains("The plug-in journal '" + path + "' " + row.message)) << log.ConsoleText();
        EXPECT_EQ(log.Entries().size(), 1u) << log.ConsoleText();
    }
    std::ifstream victim(folder.Join("outside/victim"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), std::istreambuf_iterator<char>()),
              "precious");

    PluginJournal journal(folder.Join("home/Library/PluginJournal.jsonl"));
    journal.Append("{\"call\":\"kept\"}");
    std::ifstream written(folder.Join("home/Library/PluginJournal.jsonl"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()),
              "{\"call\":\"kept\"}\n");
}
