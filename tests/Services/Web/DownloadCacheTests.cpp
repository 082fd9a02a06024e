#include "Runtime/Services/Web/CachedFileInfo.h"
#include "Runtime/Services/Web/WebDigests.h"
#include "tests/Services/Web/DownloadCacheTestSupport.h"

#include <sys/stat.h>

namespace
{
constexpr int64_t kDownloadCacheDay = 24 * 60 * 60;

std::string Sha1Of(const std::string& text)
{
    return ComputeSHA1Hex(text.data(), text.size());
}
} // namespace

TEST(DownloadCacheNames, OnlyTheFileNameAndTheVersionNameAnEntry)
{
    EXPECT_EQ(Sha1Of("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    struct Row
    {
        const char* url;
        int version;
        const char* hashed;
    };
    const Row rows[] = {
        {"http://127.0.0.1/a/level.file?v=7", 3, "level.file@3"},
        {"https://other.example/b/c/level.file", 3, "level.file@3"},
        {"http://127.0.0.1/a/level.file?v=7", 0, "level.file"},
        {"http://127.0.0.1/a/level.file", -2, "level.file@-2"},
        {"level.file", 0, "level.file"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.url);
        EXPECT_EQ(GetCachedFileName(row.url, row.version), Sha1Of(row.hashed));
    }
}

TEST_F(DownloadCacheFixture, WithoutARootTheCacheIsOff)
{
    GetDownloadCacheSettings().rootOverride.clear();
    // No home folder is set in these tests, so there is no library folder either.
    EXPECT_EQ(GetCacheRootPath(), "");
    EXPECT_EQ(GetCachePath("Temp", true), "");
    EXPECT_EQ(GetCachingManager().NewTempFolder(), "");
    CleanupTempFolders();
}

TEST_F(DownloadCacheFixture, TheScanIndexesRecentEntriesAndDeletesExpiredOnes)
{
    const std::string recent = MakeEntry("recent", 100, kNow - 149 * kDownloadCacheDay);
    const std::string expired = MakeEntry("expired", 200, kNow - 151 * kDownloadCacheDay);
    const std::string noInfo = MakeEntry("noinfo", 300, -1);
    DownloadCache* cache = GetCachingManager().GetCurrentCache();
    ASSERT_NE(cache, nullptr);
    cache->WaitForScan();
    EXPECT_TRUE(cache->IsScanFinished());
    EXPECT_FALSE(DirectoryExists(expired));
    const std::vector<CachedFileEntry> entries = cache->GetEntries();
    ASSERT_EQ(entries.size(), 2u);
    // The entry without an info file counts as oldest and never expires.
    EXPECT_EQ(entries[0].folder, noInfo);
    EXPECT_EQ(entries[0].time, 0);
    EXPECT_EQ(entries[1].folder, recent);
    const std::string recentInfo = "-1\n" + std::to_string(kNow - 149 * kDownloadCacheDay) + "\n1\npayload\n";
    EXPECT_EQ(entries[1].size, 100 + recentInfo.size());
    EXPECT_EQ(cache->GetBytesUsed(), static_cast<int64_t>(300 + 100 + recentInfo.size()));
    // The info file names the cache's expiration and its oldest entry.
    EXPECT_EQ(ReadText(JoinPaths(Shared(), "__info")),
              std::to_string(kNow + DownloadCache::kDefaultExpirationDelay) + "\n1\n0\n");
}

TEST_F(DownloadCacheFixture, AnEmptyCacheInfoEndsWithZero)
{
    ASSERT_TRUE(CreateDirectoryRecursive(Shared()));
    GetCachingManager().GetCurrentCache()->WaitForScan();
    EXPECT_EQ(ReadText(JoinPaths(Shared(), "__info")),
              std::to_string(kNow + DownloadCache::kDefaultExpirationDelay) + "\n1\n0\n");
}

TEST_F(DownloadCacheFixture, MalformedEntryInfoReadsAsTimeZeroAndDeletesNothing)
{
    const char* texts[] = {"",
                           "garbage",
                           "-1\n",
                           "-1\n12",
                           "5\n12\n0\n",
                           "-1\n99999999999999999999\n0\n",
                           "-1\r\n1\r\n0\r\n",
                           "-1\nx1\n0\n"};
    int index = 0;
    for (const char* text : texts)
    {
        const std::string folder = MakeEntry("entry" + std::to_string(index++), 10, -1);
        WriteText(JoinPaths(folder, "__info"), text);
    }
    DownloadCache* cache = GetCachingManager().GetCurrentCache();
    cache->WaitForScan();
    const std::vector<CachedFileEntry> entries = cache->GetEntries();
    ASSERT_EQ(entries.size(), std::size(texts));
    for (const CachedFileEntry& entry : entries)
    {
        SCOPED_TRACE(entry.folder);
        EXPECT_EQ(entry.time, 0);
        EXPECT_TRUE(DirectoryExists(entry.folder));
    }
}

TEST_F(DownloadCacheFixture, FreeSpaceDeletesTheOldestUnlockedEntriesFirst)
{
    const std::string oldest = MakeEntry("a-oldest", 1000, kNow - 30 * kDownloadCacheDay);
    const std::string locked = MakeEntry("b-locked", 1000, kNow - 20 * kDownloadCacheDay);
    const std::string middle = MakeEntry("c-middle", 1000, kNow - 10 * kDownloadCacheDay);
    const std::string newest = MakeEntry("d-newest", 1000, kNow - 1 * kDownloadCacheDay);
    DownloadCache* cache = GetCachingManager().GetCurrentCache();
    cache->WaitForScan();
    const int64_t used = cache->GetBytesUsed();
    cache->SetMaximumBytes(used);
    HeldFileLock lock(JoinPaths(locked, "payload"));

    EXPECT_TRUE(cache->FreeSpace(0));
    EXPECT_TRUE(cache->FreeSpace(1500));
    EXPECT_FALSE(DirectoryExists(oldest));
    EXPECT_TRUE(DirectoryExists(locked));
    EXPECT_FALSE(DirectoryExists(middle));
    EXPECT_TRUE(DirectoryExists(newest));
    // Only the locked entry and the newest are left; asking for more than the newest frees
    // takes it too and still fails.
    EXPECT_FALSE(cache->FreeSpace(used));
    EXPECT_FALSE(DirectoryExists(newest));
    EXPECT_TRUE(DirectoryExists(locked));
    ASSERT_EQ(cache->GetEntries().size(), 1u);
    EXPECT_EQ(cache->GetEntries()[0].folder, locked);
}

TEST_F(DownloadCacheFixture, InterruptedTemporaryFoldersAreRemovedAtStart)
{
    const std::string interrupted = JoinPaths(Temp(), "0123456789abcdef0123456789abcdef");
    const std::string abandoned = JoinPaths(Temp(), "fedcba9876543210fedcba9876543210");
    const std::string inProgress = JoinPaths(Temp(), "00000000000000000000000000000000");
    for (const std::string& folder : {interrupted, abandoned, inProgress})
    {
        ASSERT_TRUE(CreateDirectoryRecursive(folder));
        WriteText(JoinPaths(folder, "level0"), "partial");
    }
    WriteText(JoinPaths(abandoned, "__lock"), "");
    HeldFileLock writer(JoinPaths(inProgress, "__lock"));
    GetCachingManager();
    EXPECT_FALSE(DirectoryExists(interrupted));
    EXPECT_FALSE(DirectoryExists(abandoned));
    EXPECT_TRUE(DirectoryExists(inProgress));
    EXPECT_EQ(GetCachingManager().NewTempFolder().size(), Temp().size() + 33);
}

TEST_F(DownloadCacheFixture, LinksInTheCacheAreNeitherFollowedNorTheirTargetsDeleted)
{
    char pattern[] = "/tmp/vorna-outside-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string outside = pattern;
    WriteText(JoinPaths(outside, "precious"), std::string(5000, 'x'));
    const std::string entry = MakeEntry("linked", 10, kNow - 1);
    ASSERT_EQ(symlink(outside.c_str(), JoinPaths(entry, "escape").c_str()), 0);
    DownloadCache* cache = GetCachingManager().GetCurrentCache();
    cache->WaitForScan();
    ASSERT_EQ(cache->GetEntries().size(), 1u);
    EXPECT_LT(cache->GetEntries()[0].size, 1000u);
    cache->SetMaximumBytes(1);
    EXPECT_TRUE(cache->FreeSpace(1));
    EXPECT_FALSE(DirectoryExists(entry));
    EXPECT_TRUE(FileExists(JoinPaths(outside, "precious")));
    DeletePathRecursive(outside);
}

TEST(CachedFileInfo, EntryInfoListsItsNamesAndRefusesLineBreaks)
{
    char pattern[] = "/tmp/vorna-info-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    const std::vector<std::string> names = {"mainData", "level0", "shared assets"};
    const size_t written = WriteCachedFileInfo(folder, names, 1234);
    const std::string expected = "-1\n1234\n3\nmainData\nlevel0\nshared assets\n";
    EXPECT_EQ(written, expected.size());
    EXPECT_EQ(DownloadCacheFixture::ReadText(JoinPaths(folder, "__info")), expected);
    int32_t lastUse = 0;
    EXPECT_TRUE(ReadCachedFileInfo(folder, lastUse));
    EXPECT_EQ(lastUse, 1234);
    std::vector<std::string> read;
    EXPECT_TRUE(ReadCachedFileNames(folder, read));
    EXPECT_EQ(read, names);
    EXPECT_EQ(WriteCachedFileInfo(folder, {"a\nb"}, 1), 0u);
    EXPECT_EQ(WriteCachedFileInfo(JoinPaths(folder, "missing"), names, 1), 0u);
    DeletePathRecursive(folder);
}
