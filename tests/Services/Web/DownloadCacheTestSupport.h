#pragma once
// A download cache in a fresh temporary folder for one test, on a clock the test sets; the
// caching manager is ended and the folder removed afterwards.
#include "Runtime/Core/Files/FileSystem.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Services/Web/CachingManager.h"
#include "Runtime/Services/Web/DownloadCache.h"
#include "Runtime/Services/Web/DownloadCachePaths.h"

#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

class DownloadCacheFixture : public ::testing::Test
{
  public:
    static constexpr int64_t kNow = 1700000000;

    void SetUp() override
    {
        char pattern[] = "/tmp/vorna-cache-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Root = pattern;
        DestroyCachingManager();
        GetDownloadCacheSettings().rootOverride = m_Root;
        GetDownloadCacheSettings().clock = &Now;
        s_Now = kNow;
    }

    void TearDown() override
    {
        DestroyCachingManager();
        GetDownloadCacheSettings() = DownloadCacheSettings();
        DeletePathRecursive(m_Root);
    }

    std::string Shared() const { return JoinPaths(m_Root, "Shared"); }
    std::string Temp() const { return JoinPaths(m_Root, "Temp"); }

    // A folder with one file of the given size and an entry info file of that last use (none
    // for a negative time).
    std::string MakeEntry(const std::string& name, size_t bytes, int64_t lastUse) const
    {
        const std::string folder = JoinPaths(Shared(), name);
        EXPECT_TRUE(CreateDirectoryRecursive(folder));
        WriteText(JoinPaths(folder, "payload"), std::string(bytes, 'p'));
        if (lastUse >= 0)
            WriteText(JoinPaths(folder, "__info"), "-1\n" + std::to_string(lastUse) + "\n1\npayload\n");
        return folder;
    }

    static void WriteText(const std::string& path, const std::string& text)
    {
        FILE* file = fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr) << path;
        fwrite(text.data(), 1, text.size(), file);
        fclose(file);
    }

    static std::string ReadText(const std::string& path)
    {
        std::string text;
        FILE* file = fopen(path.c_str(), "rb");
        if (file == nullptr)
            return text;
        char buffer[4096];
        size_t got;
        while ((got = fread(buffer, 1, sizeof(buffer), file)) > 0)
            text.append(buffer, got);
        fclose(file);
        return text;
    }

    static int64_t Now() { return s_Now; }
    static inline int64_t s_Now = kNow;
    std::string m_Root;
};

// Holds an exclusive lock on a file while it lives, as a writer or reader of an entry would.
class HeldFileLock
{
  public:
    explicit HeldFileLock(const std::string& path) : m_File(open(path.c_str(), O_RDWR | O_CREAT, 0644))
    {
        EXPECT_GE(m_File, 0);
        EXPECT_EQ(flock(m_File, LOCK_EX | LOCK_NB), 0);
    }
    ~HeldFileLock() { close(m_File); }
    HeldFileLock(const HeldFileLock&) = delete;
    HeldFileLock& operator=(const HeldFileLock&) = delete;

  private:
    int m_File;
};
