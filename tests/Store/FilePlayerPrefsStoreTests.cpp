/*
 * Exercises a store that keeps typed preferences in memory and writes them to one checksummed
 * binary file when synced. A second store opened on the same path shows what reached the disk,
 * since loading happens in the constructor. Beyond round trips, the tests damage the file, put
 * other things in its place, fill it to its size bound, block its saves and kill a process in the
 * middle of saving. Where a load is expected to log, the capture is therefore created before the
 * store.
 */
#include "Platform/Store/FilePlayerPrefsStore.h"

#include "Runtime/Core/Log/LogCapture.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
class FilePlayerPrefsStoreTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/vorna-prefs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Folder = pattern;
        // The folders in this path are not created here, so a first Sync has to make them.
        m_Path = m_Folder + "/Library/Preferences/com.test.game.prefs";
    }
    void TearDown() override { std::filesystem::remove_all(m_Folder); }

    std::vector<uint8_t> ReadFile(const std::string& path) const
    {
        // A missing file reads as an empty vector.
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) const
    {
        // Some tests place a file before any store has made the folder.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::string m_Folder;
    std::string m_Path;
};

TEST_F(FilePlayerPrefsStoreTest, DefaultPathLiesInTheLibraryPreferencesFolder)
{
    // The identifier becomes the file name, with slashes turned into underscores: "../x/y" below
    // becomes ".._x_y", then "player" goes in front and ".prefs" behind, which leaves no path
    // separator in it.
    EXPECT_EQ(FilePlayerPrefsStore::DefaultPath("/home/u/Library", "com.a.b"),
              "/home/u/Library/Preferences/com.a.b.prefs");
    // An identifier cannot leave the folder.
    EXPECT_EQ(FilePlayerPrefsStore::DefaultPath("/L", "../x/y"), "/L/Preferences/player.._x_y.prefs");
    // With no identifier only the "player" part is left.
    EXPECT_EQ(FilePlayerPrefsStore::DefaultPath("/L", ""), "/L/Preferences/player.prefs");
}

TEST_F(FilePlayerPrefsStoreTest, ValuesSurviveSyncAndReopen)
{
    {
        FilePlayerPrefsStore store(m_Path);
        store.SetInt("Level", 12);
        store.SetFloat("Volume", 0.5f);
        // The last letter is two bytes in UTF-8; the string has to come back byte for byte.
        store.SetString("Name", "caf\xc3\xa9");
        store.SetString("Empty", "");
        store.SetInt("Gone", 1);
        // Deleted before the only Sync, so the key must not appear in the file.
        store.DeleteKey("Gone");
        ASSERT_TRUE(store.Sync());
    }
    FilePlayerPrefsStore reopened(m_Path);
    int level = 0;
    float volume = 0.0f;
    // Starts as "x" so that a successful read of the stored empty string is seen to overwrite it.
    // An empty value is not the same as an absent key.
    std::string name, empty = "x";
    EXPECT_TRUE(reopened.TryGetInt("Level", level));
    EXPECT_EQ(level, 12);
    EXPECT_TRUE(reopened.TryGetFloat("Volume", volume));
    EXPECT_EQ(volume, 0.5f);
    EXPECT_TRUE(reopened.TryGetString("Name", name));
    EXPECT_EQ(name, "caf\xc3\xa9");
    EXPECT_TRUE(reopened.TryGetString("Empty", empty));
    EXPECT_EQ(empty, "");
    EXPECT_FALSE(reopened.HasKey("Gone"));
}

TEST_F(FilePlayerPrefsStoreTest, EachKindReadsOnlyAsItself)
{
    FilePlayerPrefsStore store(m_Path);
    store.SetFloat("f", 0.5f);
    store.SetInt("i", 3);
    store.SetString("s", "text");
    struct Row
    {
        const char* key;
        bool asInt, asFloat, asString;
    };
    const Row rows[] = {{"f", false, true, false},
                        {"i", true, false, false},
                        {"s", false, false, true},
                        {"missing", false, false, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.key);
        // These starting values differ from the stored ones, so the checks below notice a failed
        // read that writes to its output.
        int i = 7;
        float f = 1.5f;
        std::string s = "default";
        EXPECT_EQ(store.TryGetInt(row.key, i), row.asInt);
        EXPECT_EQ(store.TryGetFloat(row.key, f), row.asFloat);
        EXPECT_EQ(store.TryGetString(row.key, s), row.asString);
        if (!row.asInt)
        {
            EXPECT_EQ(i, 7);
        }
        if (!row.asFloat)
        {
            EXPECT_EQ(f, 1.5f);
        }
        if (!row.asString)
        {
            EXPECT_EQ(s, "default");
        }
        // HasKey ignores the kind: it is true when exactly one of the typed reads succeeds, and
        // false for the missing key.
        EXPECT_EQ(store.HasKey(row.key), row.asInt || row.asFloat || row.asString);
    }
}

TEST_F(FilePlayerPrefsStoreTest, AtSignsInKeysBecomeUnderscores)
{
    {
        FilePlayerPrefsStore store(m_Path);
        // The key is rewritten both when setting and when looking up, so user@high@score and
        // user_high_score reach the same entry, and the file holds the second form.
        store.SetInt("user@high@score", 5);
        EXPECT_TRUE(store.HasKey("user@high@score"));
        EXPECT_TRUE(store.HasKey("user_high_score"));
        ASSERT_TRUE(store.Sync());
    }
    FilePlayerPrefsStore reopened(m_Path);
    int value = 0;
    EXPECT_TRUE(reopened.TryGetInt("user_high_score", value));
    EXPECT_EQ(value, 5);
    // The two spellings are one key.
    reopened.SetInt("user_high@score", 6);
    EXPECT_TRUE(reopened.TryGetInt("user@high@score", value));
    EXPECT_EQ(value, 6);
}

TEST_F(FilePlayerPrefsStoreTest, DeleteAllIsWrittenToo)
{
    {
        FilePlayerPrefsStore store(m_Path);
        store.SetInt("a", 1);
        store.SetString("b", "2");
        // The keys have to be on disk first; otherwise the reopened store would lack them even if
        // clearing never reached the file.
        ASSERT_TRUE(store.Sync());
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        // An empty store still has a change to write here.
        ASSERT_TRUE(store.Sync());
    }
    FilePlayerPrefsStore reopened(m_Path);
    EXPECT_FALSE(reopened.HasKey("a"));
    EXPECT_FALSE(reopened.HasKey("b"));
}

TEST_F(FilePlayerPrefsStoreTest, UnreadableFilesGiveAnEmptyStoreAndAreKeptAside)
{
    FilePlayerPrefsStore::Values values;
    values["k"] = std::string("value");
    // Encoding without a store gives a valid file image to damage.
    const std::vector<uint8_t> good = FilePlayerPrefsStore::Encode(values);

    std::vector<uint8_t> flipped = good;
    // Byte 14 lies in the first entry's key length, bytes 13 to 16. The expected reason is still
    // the checksum, which shows that it is verified before the lengths are used.
    flipped[14] ^= 0x01;
    // Cuts into the four checksum bytes at the end, so the last four bytes left are no longer the
    // stored checksum.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 3);
    // A key length far past the end, under a checksum that matches.
    FilePlayerPrefsStore::Values one;
    one["k"] = 1;
    std::vector<uint8_t> hugeLength = FilePlayerPrefsStore::Encode(one);
    // Takes off the old checksum, because the new one has to cover the edited bytes.
    hugeLength.resize(hugeLength.size() - 4);
    // The key length follows the entry's kind byte at offset 12. Four bytes of 0xFF make
    // 4294967295 in either byte order.
    for (int i = 0; i < 4; ++i)
        hugeLength[13 + i] = 0xFF;
    // Re-signed (CRC-32) so that only the length is wrong.
    const uint32_t crc = [&]
    {
        uint32_t c = 0xFFFFFFFFu;
        for (uint8_t byte : hugeLength)
        {
            c ^= byte;
            // One step per bit. The subtraction makes a mask that is all ones when the low bit is
            // set and zero otherwise, so the polynomial is mixed in only for a set bit: 1 becomes
            // 0xEDB88320, while 2 just becomes 1.
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return ~c;
    }();
    // Lowest byte first: 0x11223344 is appended as 44 33 22 11.
    for (int i = 0; i < 4; ++i)
        hugeLength.push_back(static_cast<uint8_t>(crc >> (8 * i)));

    struct Row
    {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // The garbage is 16 bytes long, as much as the 12 bytes before the first entry plus the
    // checksum, so it is not refused for being short. Only the last row gets past the checksum and
    // reaches the check of the entry itself.
    const Row rows[] = {
        {"garbage",
         {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!', '!'},
         "not a preferences file"},
        {"empty", {}, "not a preferences file"},
        {"flipped bit", flipped, "checksum mismatch"},
        {"truncated", truncated, "checksum mismatch"},
        {"huge key length", hugeLength, "truncated entry"},
    };
    int keptCopies = 0;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Replaces the valid file that the previous round saved.
        WriteFile(m_Path, row.bytes);
        // Each kept copy gets its own name: an earlier one is never written over.
        ++keptCopies;
        // The first copy is called .corrupt, the second .corrupt.2, the third .corrupt.3.
        const std::string kept =
            m_Path + ".corrupt" + (keptCopies == 1 ? "" : "." + std::to_string(keptCopies));
        LogCapture capture;
        FilePlayerPrefsStore store(m_Path);
        EXPECT_FALSE(store.HasKey("k"));
        const std::vector<LogCapture::Entry> entries = capture.Entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_NE(entries[0].message.find("is corrupt (" + std::string(row.reason) + ")"), std::string::npos)
            << entries[0].message;
        EXPECT_NE(entries[0].message.find("the file is kept as '" + kept + "'"), std::string::npos)
            << entries[0].message;
        EXPECT_EQ(entries[0].type, kLogTypeError);
        // Nothing is lost: the unreadable bytes stay beside, and the store still saves.
        EXPECT_EQ(ReadFile(kept), row.bytes);
        // The store that failed to load has to be usable at once, and its save must produce a file
        // that loads.
        store.SetInt("k", 2);
        EXPECT_TRUE(store.Sync());
        FilePlayerPrefsStore reopened(m_Path);
        EXPECT_TRUE(reopened.HasKey("k"));
    }
}

// What stands at the path but is no regular file of a sane size is neither read nor replaced:
// it is moved aside like a corrupt file, without blocking on it or reading it without end.
TEST_F(FilePlayerPrefsStoreTest, OnlyARegularFileOfBoundedSizeIsRead)
{
    struct Row
    {
        const char* name;
        std::function<void(const std::string& path)> make;
        const char* reason;
    };
    // Opening a FIFO that has no writer blocks, and /dev/zero has no end, so a load that did not
    // look at the kind of file first would hang the test. For the last row one byte is put at
    // offset 16777216, which makes the file 16777217 bytes long, one more than allowed.
    const Row rows[] = {
        {"fifo", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "not a regular file"},
        {"link to an endless device",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
         "not a regular file"},
        {"folder", [](const std::string& path) { std::filesystem::create_directory(path); },
         "not a regular file"},
        {"too large",
         [](const std::string& path)
         {
             std::ofstream out(path, std::ios::binary);
             out.seekp((16 << 20), std::ios::beg);
             out.put('x');
         },
         "larger than 16777216 bytes"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Also clears the copy kept in the previous round, so the name to expect is .corrupt
        // without a number each time.
        std::filesystem::remove_all(std::filesystem::path(m_Path).parent_path());
        std::filesystem::create_directories(std::filesystem::path(m_Path).parent_path());
        row.make(m_Path);
        LogCapture capture;
        FilePlayerPrefsStore store(m_Path);
        ASSERT_EQ(capture.Entries().size(), 1u);
        EXPECT_NE(capture.Entries()[0].message.find("could not be read (" + std::string(row.reason) + ")"),
                  std::string::npos)
            << capture.Entries()[0].message;
        std::error_code ignored;
        // symlink_status looks at the entry itself, so a moved link is found as a link and not
        // followed to the device.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(m_Path + ".corrupt", ignored)));
        // Moving the obstacle away freed the path, so an ordinary save goes through.
        store.SetInt("k", 3);
        EXPECT_TRUE(store.Sync());
        FilePlayerPrefsStore reopened(m_Path);
        EXPECT_TRUE(reopened.HasKey("k"));
    }
}

// What a save writes must load again: a value that would take the file past the size a load
// reads is refused when it is set, and the keys already there are saved whole.
TEST_F(FilePlayerPrefsStoreTest, AValueThatWouldOutgrowTheFileIsRefusedWhenSet)
{
    // A string under the three-letter key costs 1 + 4 + 3 + 4 = 12 bytes besides its own text.
    // What remains after those and the current contents is the longest string that fits, and it
    // brings the encoded size to exactly this limit.
    const size_t limit = FilePlayerPrefsStore::MaxFileSize();
    FilePlayerPrefsStore store(m_Path);
    ASSERT_TRUE(store.SetInt("Level", 7));
    // The room left for a string under key "big": its entry is a kind byte, two lengths and the key.
    const size_t room = limit - FilePlayerPrefsStore::EncodedSize(store.GetValues()) - (1 + 4 + 3 + 4);
    struct Row
    {
        const char* name;
        std::function<bool()> set;
        bool accepted;
    };
    // The rows share one store and depend on their order: the third fills the file to the last
    // byte, so the fourth finds no room, the fifth frees it and the sixth then fits. The fifth
    // also shows that a replaced value is not counted beside its successor, or even a shorter one
    // would be refused.
    const Row rows[] = {
        {"one byte past the bound", [&] { return store.SetString("big", std::string(room + 1, 'x')); },
         false},
        {"far past the bound", [&] { return store.SetString("big", std::string(20u << 20, 'x')); }, false},
        {"exactly at the bound", [&] { return store.SetString("big", std::string(room, 'x')); }, true},
        {"a new key once the file is full", [&] { return store.SetInt("more", 1); }, false},
        {"the full key replaced by a shorter value", [&] { return store.SetString("big", "small"); }, true},
        {"a new key after that", [&] { return store.SetInt("more", 1); }, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        LogCapture capture;
        EXPECT_EQ(row.set(), row.accepted);
        if (row.accepted)
        {
            EXPECT_TRUE(capture.Entries().empty());
            // Saved and reopened for each accepted value, so the file of exactly the maximum size
            // is proved to load as well.
            EXPECT_TRUE(store.Sync());
            FilePlayerPrefsStore reopened(m_Path);
            EXPECT_EQ(FilePlayerPrefsStore::EncodedSize(reopened.GetValues()),
                      FilePlayerPrefsStore::EncodedSize(store.GetValues()));
            EXPECT_EQ(reopened.GetValues(), store.GetValues());
            continue;
        }
        ASSERT_EQ(capture.Entries().size(), 1u);
        const std::string message = capture.Entries()[0].message;
        EXPECT_NE(message.find("Preference '"), std::string::npos) << message;
        EXPECT_NE(message.find("was not set"), std::string::npos) << message;
        EXPECT_NE(message.find("more than the " + std::to_string(limit)), std::string::npos) << message;
    }
    // Set before the rows, this key must have come through both the refusals and the saves.
    int level = 0;
    EXPECT_TRUE(store.TryGetInt("Level", level));
    EXPECT_EQ(level, 7);
}

TEST_F(FilePlayerPrefsStoreTest, ARepeatedSaveFailureIsLoggedOnce)
{
    // A folder at the temporary path cannot be opened as a file, and because it is not empty a
    // plain remove does not clear it either.
    std::filesystem::create_directories(m_Path + ".tmp/inside");
    FilePlayerPrefsStore store(m_Path);
    LogCapture capture;
    for (int i = 0; i < 3; ++i)
    {
        // A new value each time gives Sync something to write.
        store.SetInt("a", i);
        EXPECT_FALSE(store.Sync());
    }
    EXPECT_EQ(capture.Entries().size(), 1u);
    std::filesystem::remove_all(m_Path + ".tmp");
    EXPECT_TRUE(store.Sync());
    // After a save went through, a new failure is news again.
    std::filesystem::create_directories(m_Path + ".tmp/inside");
    store.SetInt("a", 9);
    EXPECT_FALSE(store.Sync());
    // The capture has been running since before the loop: one message from the three failures
    // there and one from this failure.
    EXPECT_EQ(capture.Entries().size(), 2u);
}

TEST_F(FilePlayerPrefsStoreTest, AFailedWriteReportsAndKeepsThePreviousFile)
{
    {
        FilePlayerPrefsStore store(m_Path);
        store.SetInt("a", 1);
        ASSERT_TRUE(store.Sync());
    }
    // Taken while the file is good, to compare with after the failed save.
    const std::vector<uint8_t> before = ReadFile(m_Path);
    // A folder where the temporary file would go makes its creation fail.
    std::filesystem::create_directories(m_Path + ".tmp");
    std::filesystem::create_directories(m_Path + ".tmp/inside");
    FilePlayerPrefsStore store(m_Path);
    store.SetInt("a", 2);
    LogCapture capture;
    EXPECT_FALSE(store.Sync());
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_NE(capture.Entries()[0].message.find("Preferences could not be saved"), std::string::npos);
    // The new contents go to the temporary file first, so a failure there leaves the real file as
    // it was, byte for byte.
    EXPECT_EQ(ReadFile(m_Path), before);
    // Once the obstacle is gone the change still reaches the file.
    std::filesystem::remove_all(m_Path + ".tmp");
    // Nothing is set in between, so the change must have stayed pending after the failed Sync.
    EXPECT_TRUE(store.Sync());
    FilePlayerPrefsStore reopened(m_Path);
    int a = 0;
    EXPECT_TRUE(reopened.TryGetInt("a", a));
    EXPECT_EQ(a, 2);
}

// A writer killed at an arbitrary point of its loop leaves a file that reads whole: the last
// generation it reported, or a later one, with every key from that same generation.
TEST_F(FilePlayerPrefsStoreTest, AKilledWriterLeavesWholeContents)
{
    for (int round = 0; round < 5; ++round)
    {
        SCOPED_TRACE(round);
        int pipeFds[2];
        // The child sends each generation number through this pipe once it has been saved.
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // With this copy closed only the parent can read. If the parent dies, the child's next
            // write raises SIGPIPE and ends its loop, which has no end of its own.
            close(pipeFds[0]);
            FilePlayerPrefsStore store(m_Path);
            for (int generation = 1;; ++generation)
            {
                // Large enough that a write spans many system calls.
                store.SetString("blob", std::string(64 * 1024 + generation % 97,
                                                    static_cast<char>('a' + generation % 26)));
                store.SetInt("generation", generation);
                store.SetInt("check", generation * 7);
                // _exit ends the child on the spot. Returning would carry it into the parent's
                // remaining test run, including the TearDown that deletes the folder.
                if (!store.Sync())
                    _exit(2);
                // Reported only after Sync succeeded, so a number the parent reads stands for a
                // finished save.
                if (write(pipeFds[1], &generation, sizeof(generation)) != sizeof(generation))
                    _exit(3);
            }
        }
        // Without this the parent would hold a write end itself, and a read after the child's
        // early exit would block forever instead of returning 0 and failing the assertion.
        close(pipeFds[1]);
        int reported = 0;
        // Wait for a few saves, a different number each round, then kill mid-loop.
        for (int i = 0; i < 3 + round * 2; ++i)
            ASSERT_EQ(read(pipeFds[0], &reported, sizeof(reported)), static_cast<ssize_t>(sizeof(reported)));
        kill(child, SIGKILL);
        int status = 0;
        // The child must be gone before the file is examined, or it could still replace it.
        waitpid(child, &status, 0);
        close(pipeFds[0]);
        // Fails if the child left by itself through one of its exit codes, that is, after a failed
        // save or report.
        ASSERT_TRUE(WIFSIGNALED(status));

        LogCapture capture;
        FilePlayerPrefsStore store(m_Path);
        // A quiet load means the file was not taken for corrupt.
        EXPECT_TRUE(capture.Entries().empty());
        int generation = 0, check = 0;
        std::string blob;
        ASSERT_TRUE(store.TryGetInt("generation", generation));
        ASSERT_TRUE(store.TryGetInt("check", check));
        ASSERT_TRUE(store.TryGetString("blob", blob));
        // May be later than the number read: the child could have saved again without its report
        // having been read or even sent.
        EXPECT_GE(generation, reported);
        EXPECT_EQ(check, generation * 7);
        EXPECT_EQ(blob, std::string(64 * 1024 + generation % 97, static_cast<char>('a' + generation % 26)));
        // Generations start over at 1, so a file left here could pass for the next round's work.
        std::filesystem::remove(m_Path);
    }
}
} // namespace
