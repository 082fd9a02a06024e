/*
 * Sends packed web streams through a run that downloads into the disk cache, then inspects the
 * folders left behind. A stream builds its files under Temp, and once complete they stand as one
 * entry under Shared, named from the URL and version. The tests cover complete, reordered,
 * replaced, interrupted, refused and failing streams, and after nearly all of them Temp has to be
 * empty. Most runs live in an inner scope, so that their destructor has finished before the
 * folders are checked.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Services/Web/CachedFileInfo.h"
#include "Runtime/Services/Web/FileStream.h"
#include "Tools/WebStreamPack/WebStreamWriter.h"
#include "tests/Services/Web/DownloadCacheTestSupport.h"
#include "tests/Services/Web/WebStreamTestSupport.h"

#include <csignal>
#include <set>
#include <sys/resource.h>

namespace
{
// The query part is there to be looked for in the console text, where it must not turn up.
constexpr const char* kDiskCacheTestURL = "http://127.0.0.1:8080/a/level.file?token=secret";

std::vector<WebStreamFile> DiskCacheSampleFiles()
{
    // Large enough to outgrow the partial feed and the file size limit used further down. The
    // bytes vary with their index (0, 60, 120, 181 and so on), so a block written to the wrong
    // place shows up in the comparison.
    std::string big(200000, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>((i * 40503u) >> 7);
    return {{"mainData", std::string(3000, 'm')}, {"level0", big}, {"sharedassets0.assets", "shared"}};
}

std::string DiskCacheStream(const std::vector<WebStreamFile>& files, bool compressed)
{
    WebStreamWriteOptions options;
    options.compressed = compressed;
    return BuildWebStream(files, options);
}

// A plain stream whose directory lists the files in the given order, their contents lying in
// the files' own order.
std::string DiskCacheStreamListedAs(const std::vector<WebStreamFile>& files,
                                    const std::vector<size_t>& listed)
{
    const std::string ordered = BuildWebStreamPayload(files);
    uint32_t count = static_cast<uint32_t>(files.size());
    std::string payload;
    payload.append(ordered, 0, 4);
    // Each directory entry of the ordered payload, cut out and put back in the listed order.
    std::vector<std::string> entries;
    size_t at = 4;
    for (uint32_t i = 0; i < count; ++i)
    {
        // An entry is a name, its zero byte and eight more bytes. "mainData" starts at 4 after the
        // file count, its zero byte is at 12, so the next entry starts at 12 + 1 + 8 = 21.
        const size_t end = ordered.find('\0', at) + 1 + 8;
        entries.push_back(ordered.substr(at, end - at));
        at = end;
    }
    for (size_t index : listed)
        payload += entries[index];
    payload.append(ordered, at, std::string::npos);
    WebStreamWriteOptions options;
    options.compressed = false;
    // The payload is not compressed, so both sizes given to the header are its plain length.
    return BuildWebStreamHeader(options, static_cast<uint32_t>(payload.size()),
                                static_cast<uint32_t>(payload.size())) +
           payload;
}

class DiskCacheStreamFixture : public DownloadCacheFixture
{
  protected:
    std::string EntryFolder(int version) const
    {
        return JoinPaths(Shared(), GetCachedFileName(kDiskCacheTestURL, version));
    }

    // Expects names in directory order, which may differ from the order of the contents. A failed
    // ASSERT here leaves only this helper, and the calling test goes on.
    void ExpectEntry(const std::vector<WebStreamFile>& files, int version) const
    {
        const std::string entry = EntryFolder(version);
        ASSERT_TRUE(DirectoryExists(entry));
        std::set<std::string> listed;
        ListDirectory(entry, listed);
        // The payload files, "__info" and "__check".
        EXPECT_EQ(listed.size(), files.size() + 2);
        EXPECT_TRUE(FileExists(JoinPaths(entry, "__check")));
        std::vector<std::string> names;
        ASSERT_TRUE(ReadCachedFileNames(entry, names));
        ASSERT_EQ(names.size(), files.size());
        for (size_t i = 0; i < files.size(); ++i)
        {
            SCOPED_TRACE(files[i].name);
            EXPECT_EQ(names[i], files[i].name);
            EXPECT_EQ(ReadText(JoinPaths(entry, GetCachedPayloadFileName(files[i].name))), files[i].data);
        }
    }

    bool TempIsEmpty() const
    {
        std::set<std::string> left;
        ListDirectory(Temp(), left);
        return left.empty();
    }
};
} // namespace

TEST_F(DiskCacheStreamFixture, ACachedStreamBecomesAnEntryOfItsFiles)
{
    const std::vector<WebStreamFile> files = DiskCacheSampleFiles();
    for (bool compressed : {true, false})
    {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        // Different versions of one URL make separate entries, which is why the cache holds two at
        // the end.
        const int version = compressed ? 3 : 4;
        LogCapture capture;
        {
            WebStreamRun run(kDiskCacheTestURL, version, 0);
            run.Feed(DiskCacheStream(files, compressed), true);
            ASSERT_TRUE(run.WaitUntilEnded());
            EXPECT_FALSE(run->HasError()) << run->GetErrorText();
            EXPECT_TRUE(run->HasCacheURL());
            EXPECT_EQ(run->GetFileStream()->GetType(),
                      compressed ? kCompressedFileStreamDiskCache : kUncompressedFileStreamDiskCache);
        }
        ExpectEntry(files, version);
        EXPECT_TRUE(TempIsEmpty());
        // The console names the entry, never the URL's query.
        EXPECT_NE(capture.ConsoleText().find("http://127.0.0.1:8080/a/level.file cached to " +
                                             EntryFolder(version)),
                  std::string::npos);
        EXPECT_EQ(capture.ConsoleText().find("secret"), std::string::npos);
    }
    DownloadCache* cache = GetCachingManager().GetCurrentCache();
    ASSERT_EQ(cache->GetEntries().size(), 2u);
}

TEST_F(DiskCacheStreamFixture, FilesListedOutOfPayloadOrderAreWrittenInPayloadOrder)
{
    const std::vector<WebStreamFile> files = DiskCacheSampleFiles();
    {
        WebStreamRun run(kDiskCacheTestURL, 1, 0);
        run.Feed(DiskCacheStreamListedAs(files, {2, 1, 0}), true);
        ASSERT_TRUE(run.WaitUntilEnded());
        EXPECT_FALSE(run->HasError()) << run->GetErrorText();
        EXPECT_EQ(run->GetFileStream()->GetType(), kUncompressedFileStreamDiskCache);
    }
    // The entry keeps the listed order of names, 2, 1, 0, although the contents arrived as 0, 1,
    // 2. Each file still has to hold its own data.
    const std::vector<WebStreamFile> listed = {files[2], files[1], files[0]};
    ExpectEntry(listed, 1);
}

TEST_F(DiskCacheStreamFixture, AnEntryOfTheSameNameAndVersionIsReplaced)
{
    std::vector<WebStreamFile> files = DiskCacheSampleFiles();
    // Both passes use version 2 and differ only in the last file. The first run is destroyed
    // before the second starts, and files ends up holding "second", which is what the entry must
    // contain.
    for (const char* content : {"first", "second"})
    {
        files[2].data = content;
        WebStreamRun run(kDiskCacheTestURL, 2, 0);
        run.Feed(DiskCacheStream(files, true), true);
        ASSERT_TRUE(run.WaitUntilEnded());
    }
    ExpectEntry(files, 2);
}

TEST_F(DiskCacheStreamFixture, AStreamStoppedBeforeItsEndLeavesNothing)
{
    const std::string bytes = DiskCacheStream(DiskCacheSampleFiles(), false);
    std::string temp;
    {
        WebStreamRun run(kDiskCacheTestURL, 5, 0);
        // Stops inside the 200000 bytes of "level0", and false says that more is to come. The
        // stream therefore exists with files half written.
        run.Feed(bytes.substr(0, 140000), false);
        // The file stream appears some time after the feed, so this polls for up to 2000 * 5 ms =
        // 10 s.
        for (int step = 0; step < 2000 && run->GetFileStream() == nullptr; ++step)
            Thread::SleepSeconds(0.005);
        ASSERT_NE(run->GetFileStream(), nullptr);
        EXPECT_FALSE(TempIsEmpty());
    }
    EXPECT_TRUE(TempIsEmpty());
    EXPECT_FALSE(DirectoryExists(EntryFolder(5)));
}

TEST_F(DiskCacheStreamFixture, WhatTheCacheCannotTakeCompletesInMemory)
{
    const std::vector<WebStreamFile> files = DiskCacheSampleFiles();
    std::vector<WebStreamFile> badNames = files;
    badNames[1].name = "level\n0";
    std::vector<WebStreamFile> twice = files;
    twice[2].name = twice[0].name;
    // Each row is something the cache refuses before it stores data: no space, a line break that
    // would split a name in the line-based "__info", or two files that would share one payload
    // file. The download must still succeed, from memory and without a cache URL.
    struct Row
    {
        const char* name;
        std::vector<WebStreamFile> files;
        bool compressed;
        bool noRoom;
    };
    const Row rows[] = {
        {"no room, only a locked entry (compressed)", files, true, true},
        {"no room, only a locked entry (plain)", files, false, true},
        {"a name with a line break", badNames, true, false},
        {"a name twice", twice, false, false},
    };
    const std::string locked = MakeEntry("locked", 100, kNow - 10);
    // The lock keeps the entry from being evicted. It works within one process too, because flock
    // belongs to the opened file and the cache opens the file for itself.
    HeldFileLock lock(JoinPaths(locked, "payload"));
    DownloadCache* cache = GetCachingManager().GetCurrentCache();
    // The used bytes read below must already include the locked entry, so the scan has to finish
    // first.
    cache->WaitForScan();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Leaves 1000 bytes free for about 203000 bytes of files; only evicting the locked entry
        // could make room. The other rows get the largest 64-bit limit, so that space cannot be
        // the reason for the refusal.
        cache->SetMaximumBytes(row.noRoom ? cache->GetBytesUsed() + 1000 : 0x7FFFFFFFFFFFFFFFll);
        WebStreamRun run(kDiskCacheTestURL, 7, 0);
        run.Feed(DiskCacheStream(row.files, row.compressed), true);
        ASSERT_TRUE(run.WaitUntilEnded());
        EXPECT_FALSE(run->HasError()) << run->GetErrorText();
        EXPECT_FALSE(run->HasCacheURL());
        EXPECT_EQ(run->GetFileStream()->GetType(),
                  row.compressed ? kCompressedFileStreamMemory : kUncompressedFileStream);
        EXPECT_EQ(run->GetFileStream()->GetDirectory().size(), row.files.size());
        EXPECT_FALSE(DirectoryExists(EntryFolder(7)));
        EXPECT_TRUE(DirectoryExists(locked));
        EXPECT_TRUE(TempIsEmpty());
    }
}

TEST_F(DiskCacheStreamFixture, AFailedWriteLeavesNoEntry)
{
    // Files of this process may not grow past 150 000 bytes: the big file fails half-way, after
    // the first block, so the stream fails instead of giving way to memory.
    struct rlimit previous;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with an error instead.
    void (*previousHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = previous;
    // Only the soft limit is lowered; the hard limit stays, so the old value can be set again
    // without privileges.
    limited.rlim_cur = 150000;
    std::string error;
    {
        WebStreamRun run(kDiskCacheTestURL, 8, 0);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        run.Feed(DiskCacheStream(DiskCacheSampleFiles(), false), true);
        const bool ended = run.WaitUntilEnded();
        // Restored after the stream has ended, since the limit has to hold while it writes, but
        // before the ASSERT, which would return with the limit still in force.
        setrlimit(RLIMIT_FSIZE, &previous);
        ASSERT_TRUE(ended);
        // Copied out because the run is gone by the time the text is compared.
        error = run->GetErrorText();
    }
    signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(error, "Couldn't write to cache file!");
    EXPECT_FALSE(DirectoryExists(EntryFolder(8)));
    EXPECT_TRUE(TempIsEmpty());
}
