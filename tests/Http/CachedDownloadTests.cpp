/*
 * Downloads a packed stream from a loopback server and checks what ends up in an on-disk cache.
 * The fixture packs three files into one stream, serves it and points the cache settings at a
 * folder of its own; one test downloads in this process, the others start vorna-fetch as a
 * separate program on the same folder. The results are judged by reading the entry's payload files
 * back, so the entry name, version and cache root must agree between fixture and program.
 */
#include "Runtime/Core/Files/FileSystem.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Services/Web/CachedFileInfo.h"
#include "Runtime/Services/Web/CachingManager.h"
#include "Runtime/Services/Web/DownloadCachePaths.h"
#include "Tools/WebStreamPack/WebStreamWriter.h"
#include "tests/Http/HttpTestSupport.h"
#include "tests/Support/LoopbackWebServer.h"

#include <csignal>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <thread>
#include <unistd.h>

namespace
{
// level0 comes from a fixed-seed generator, so its bytes are the same on every run yet hardly
// compress: the packed stream stays well above the 250000 bytes after which the kill test's server
// stalls.
std::vector<WebStreamFile> CachedLevelFiles()
{
    std::string level(600000, '\0');
    uint32_t state = 12345;
    for (char& c : level)
    {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    return {{"mainData", std::string(4000, 'm')}, {"level0", level}, {"sharedassets0.assets", "shared"}};
}

// A file that cannot be opened reads as an empty string, so a missing payload shows up as a
// content mismatch.
std::string ReadCachedTestFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::set<std::string> ListCachedTestFolder(const std::string& folder)
{
    std::set<std::string> entries;
    ListDirectory(folder, entries);
    return entries;
}

class CachedDownloadFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_Files = CachedLevelFiles();
        m_Root.Write("level.file", BuildWebStream(m_Files, WebStreamWriteOptions()));
        m_Server = std::make_unique<LoopbackWebServer>(m_Root.Path());
        ASSERT_TRUE(m_Server->IsRunning());
        m_CacheRoot = m_Cache.Path() + "/VornaCache";
        // The manager is dropped before the settings change, here and in TearDown, so that none
        // made under one cache root lives on under another.
        DestroyCachingManager();
        GetDownloadCacheSettings().rootOverride = m_CacheRoot;
    }
    void TearDown() override
    {
        DestroyCachingManager();
        GetDownloadCacheSettings() = DownloadCacheSettings();
    }

    std::string EntryFolder() const
    {
        // The 3 is the version the tests pass to CreateWWW and to vorna-fetch. The name is built
        // from level.file alone, so a query such as ?v=7 does not lead to another folder.
        return JoinPaths(JoinPaths(m_CacheRoot, "Shared"), GetCachedFileName("level.file", 3));
    }

    void ExpectEntryHoldsTheFiles() const
    {
        std::vector<std::string> names;
        ASSERT_TRUE(ReadCachedFileNames(EntryFolder(), names));
        // Stops here when the counts differ, since names[i] could otherwise run past the end. The
        // assertion leaves this helper only; the calling test goes on.
        ASSERT_EQ(names.size(), m_Files.size());
        for (size_t i = 0; i < m_Files.size(); ++i)
        {
            EXPECT_EQ(names[i], m_Files[i].name);
            EXPECT_EQ(ReadCachedTestFile(JoinPaths(EntryFolder(), GetCachedPayloadFileName(names[i]))),
                      m_Files[i].data);
        }
    }

    // vorna-fetch of the URL into this cache; its exit status and output.
    int Fetch(const std::string& url, std::string& output) const
    {
        const std::string outputPath = m_Cache.File("fetch.out");
        const int pid = StartLoopbackProgram({VORNA_FETCH_PROGRAM, "--cache", "--version", "3",
                                              "--cache-root", m_CacheRoot, "--seconds", "30", url},
                                             outputPath);
        // A program that did not start gives -1, which the callers' comparison with 0 rejects.
        const int status = pid > 0 ? WaitForLoopbackProgram(pid, 60.0) : -1;
        output = ReadCachedTestFile(outputPath);
        return status;
    }

    std::vector<WebStreamFile> m_Files;
    ScopedTempFolder m_Root;
    ScopedTempFolder m_Cache{"vorna-cache"};
    std::string m_CacheRoot;
    // Declared last and so destroyed first: the server goes before the folder it serves.
    std::unique_ptr<LoopbackWebServer> m_Server;
};
} // namespace

TEST_F(CachedDownloadFixture, ACachedDownloadBecomesACacheEntry)
{
    ScopedCurlTransport transport;
    const std::string url = m_Server->URL("/files/level.file?v=7");
    HeldDownload download(CreateWWW(url.c_str(), nullptr, 0, WWWHeaders(), true, 3, 0));
    // The stream pointer is tested before its use because the condition also runs while there may
    // be no stream yet.
    ASSERT_TRUE(transport.PumpUntil(
        [&]
        { return download.Done() && download->GetWebStream() && download->GetWebStream()->IsFinished(); }));
    EXPECT_EQ(download.Error(), "");
    EXPECT_TRUE(download->IsCached());
    ExpectEntryHoldsTheFiles();
}

TEST_F(CachedDownloadFixture, AKilledDownloadLeavesNoEntryAndTheNextRunsCacheAndServe)
{
    // The server sends a third of the stream, then holds the connection open.
    const std::string outputPath = m_Cache.File("killed.out");
    const int pid =
        StartLoopbackProgram({VORNA_FETCH_PROGRAM, "--cache", "--version", "3", "--cache-root", m_CacheRoot,
                              m_Server->URL("/stall/level.file?send=250000&hold=30")},
                             outputPath);
    ASSERT_GT(pid, 0);
    // Wait (bounded) until the download is writing into its temporary folder.
    const std::string temp = JoinPaths(m_CacheRoot, "Temp");
    bool writing = false;
    // 1500 steps of 10 ms bound the wait at about 15 s. A non-empty file other than __lock is
    // needed to end it, so the kill lands after payload bytes were written.
    for (int step = 0; step < 1500 && !writing; ++step)
    {
        for (const std::string& folder : ListCachedTestFolder(temp))
            for (const std::string& file : ListCachedTestFolder(folder))
                writing = writing || (GetPathLastComponent(file) != "__lock" && GetFileSize(file) > 0);
        if (!writing)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(writing);
    // SIGKILL cannot be caught, so the program has no chance to tidy up: its one temporary folder
    // stays behind, and the next run has to clear it along with its own.
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    EXPECT_EQ(WaitForLoopbackProgram(pid, 10.0), -1);
    EXPECT_FALSE(DirectoryExists(EntryFolder()));
    EXPECT_EQ(ListCachedTestFolder(temp).size(), 1u);

    std::string output;
    EXPECT_EQ(Fetch(m_Server->URL("/files/level.file?v=7"), output), 0) << output;
    EXPECT_NE(output.find("cached to " + EntryFolder()), std::string::npos) << output;
    EXPECT_NE(output.find("done levels=1/1 files=3"), std::string::npos) << output;
    EXPECT_TRUE(ListCachedTestFolder(temp).empty());
    ExpectEntryHoldsTheFiles();

    // An unchanged request count shows that the second run did not ask the server at all.
    const size_t requests = m_Server->GetRequestLog().size();
    EXPECT_EQ(Fetch(m_Server->URL("/files/level.file?v=7"), output), 0) << output;
    EXPECT_EQ(output, "served from cache " + EntryFolder() + " files=3\n");
    EXPECT_EQ(m_Server->GetRequestLog().size(), requests);
}

// A damaged entry is never served: vorna-fetch names the entry and the fault, downloads again and
// the new entry replaces it.
TEST_F(CachedDownloadFixture, ADamagedEntryIsDownloadedAgainInsteadOfServed)
{
    std::string output;
    ASSERT_EQ(Fetch(m_Server->URL("/files/level.file"), output), 0) << output;
    ExpectEntryHoldsTheFiles();
    const std::string level = JoinPaths(EntryFolder(), GetCachedPayloadFileName("level0"));
    const std::string mainData = JoinPaths(EntryFolder(), GetCachedPayloadFileName("mainData"));
    const std::string check = JoinPaths(EntryFolder(), "__check");
    struct Row
    {
        const char* name;
        std::function<void()> damage;
        const char* fault;
    };
    // The rows run in order on one entry, each damaging what the previous row's download put back.
    // The paths above stay valid because the replacement lands in the same folder.
    const Row rows[] = {
        {"payload cut short", [&] { ASSERT_EQ(truncate(level.c_str(), 1000), 0); },
         "'level0' holds 1000 bytes where 600000 were written"},
        {"payload byte changed",
         [&]
         {
             std::string bytes = ReadCachedTestFile(mainData);
             // The byte was 'm' and the length stays 4000, so only the checksum can tell the
             // difference.
             bytes[1234] = 'x';
             std::ofstream(mainData, std::ios::binary | std::ios::trunc) << bytes;
         },
         "'mainData' does not hold the bytes that were written (its CRC-32 differs)"},
        {"payload missing", [&] { ASSERT_EQ(unlink(mainData.c_str()), 0); },
         "'mainData' is missing or not a regular file"},
        {"check file missing", [&] { ASSERT_EQ(unlink(check.c_str()), 0); },
         "its check file '__check' is missing"},
        {"check file garbled", [&] { std::ofstream(check, std::ios::trunc) << "garbage\n"; },
         "its check file '__check' is malformed"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        row.damage();
        EXPECT_EQ(Fetch(m_Server->URL("/files/level.file"), output), 0) << output;
        EXPECT_NE(output.find("warning: cache entry " + EntryFolder() + " is damaged: " + row.fault +
                              "; downloading it again\n"),
                  std::string::npos)
            << output;
        EXPECT_NE(output.find("cached to " + EntryFolder()), std::string::npos) << output;
        ExpectEntryHoldsTheFiles();
        EXPECT_EQ(Fetch(m_Server->URL("/files/level.file"), output), 0) << output;
        EXPECT_EQ(output, "served from cache " + EntryFolder() + " files=3\n");
    }
}
