/*
 * Runs the cloud's key-value file and its document folder against a temporary folder, with direct
 * file writes playing the part of the server. The key-value store keeps changes in memory until a
 * flush, which merges what the file holds by then and names the keys that changed outside. The
 * document store moves files from a local folder into the cloud folder, where they can be evicted
 * and fetched again. Opening a second store on the same path shows what really reached the disk.
 */
#include "Platform/Store/CloudDocumentStore.h"
#include "Platform/Store/CloudKeyValueStore.h"

#include "Runtime/Core/Log/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace
{
class CloudStoreTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // mkdtemp writes the generated name over the X characters, so this has to be a writable
        // array.
        char pattern[] = "/tmp/vorna-cloud-XXXXXX";
        // A fatal failure here leaves SetUp before the paths are set, and the test body is then
        // not run.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Folder = pattern;
        m_Path = CloudKeyValueStore::DefaultPath(m_Folder + "/Cloud");
    }
    void TearDown() override { std::filesystem::remove_all(m_Folder); }

    static std::string Read(const std::string& path)
    {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // An outside edit, as a test or the cloud's server makes it: replaced in place.
    static void Write(const std::string& path, const std::string& text)
    {
        // A test may write before a store has created the folder.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    // ASSERT_TRUE returns from the enclosing function without a value, which is why this one is
    // void and hands the changed keys out through a pointer. After a failed flush the caller's
    // list is left as it was.
    static void Flush(CloudKeyValueStore& store, std::vector<std::string>* changed = nullptr)
    {
        std::vector<std::string> outside;
        std::string error;
        ASSERT_TRUE(store.Flush(outside, error)) << error;
        if (changed)
            *changed = outside;
    }

    std::string m_Folder;
    std::string m_Path;
};
} // namespace

TEST_F(CloudStoreTest, ValuesOfEveryKindSurviveTheFile)
{
    {
        // This store ends with the block, so the values checked below come from the file alone.
        CloudKeyValueStore store(m_Path);
        store.SetString("name", "Ada");
        // The double nearest to the float 13.68f: narrowing it after the round trip must give that
        // same float.
        store.SetDouble("volume", 13.680000305175781);
        store.SetInt("level", 5);
        store.SetBool("sound", true);
        // Only a JSON object is accepted. The array below is valid JSON and still refused, like
        // the broken text, and neither leaves a key behind.
        EXPECT_TRUE(store.SetDictionaryJson("progress", R"({"stars":[1,2]})"));
        EXPECT_FALSE(store.SetDictionaryJson("list", "[1]"));
        EXPECT_FALSE(store.SetDictionaryJson("broken", "{"));
        EXPECT_FALSE(std::filesystem::exists(m_Path)); // nothing written before the flush
        Flush(store);
    }
    CloudKeyValueStore store(m_Path);
    // The keys come back sorted, not in the order they were set.
    EXPECT_EQ(store.AllKeys(), (std::vector<std::string>{"level", "name", "progress", "sound", "volume"}));
    std::string text;
    double number = 0.0;
    bool flag = false;
    EXPECT_TRUE(store.GetString("name", text) && text == "Ada");
    EXPECT_TRUE(store.GetDouble("volume", number) && static_cast<float>(number) == 13.68f);
    // Numbers and booleans read as one another: 5 gives 5.0 or true, and true gives 1.0. Strings
    // and dictionaries do not convert.
    EXPECT_TRUE(store.GetDouble("level", number) && number == 5.0);
    EXPECT_TRUE(store.GetDouble("sound", number) && number == 1.0);
    EXPECT_TRUE(store.GetBool("level", flag) && flag);
    EXPECT_TRUE(store.GetDictionaryJson("progress", text) && text == R"({"stars":[1,2]})");
    // Another kind, or no key, is absent.
    EXPECT_FALSE(store.GetString("level", text));
    EXPECT_FALSE(store.GetDouble("name", number));
    EXPECT_FALSE(store.GetDictionaryJson("name", text));
    EXPECT_FALSE(store.GetBool("missing", flag));
    EXPECT_TRUE(store.HasKey("progress"));
    store.Remove("progress");
    EXPECT_FALSE(store.HasKey("progress"));
}

TEST_F(CloudStoreTest, OutsideEditsAreTakenInAndNamedWhileChangesMadeHereWin)
{
    CloudKeyValueStore store(m_Path);
    store.SetInt("level", 1);
    store.SetString("name", "Ada");
    Flush(store);
    std::vector<std::string> changed;
    // The store's own write does not count as an outside change.
    EXPECT_FALSE(store.PollOutsideChanges(changed));

    // Only differences are named: level goes from 1 to 2 and fromServer is new, while name is
    // equal on both sides.
    Write(m_Path, R"({"level": 2, "name": "Ada", "fromServer": true})");
    EXPECT_TRUE(store.PollOutsideChanges(changed));
    EXPECT_EQ(changed, (std::vector<std::string>{"fromServer", "level"}));
    double level = 0.0;
    EXPECT_TRUE(store.GetDouble("level", level) && level == 2.0);
    changed.clear();
    // The poll above took the edit in, so the same file is no news any more.
    EXPECT_FALSE(store.PollOutsideChanges(changed));

    // A key changed here since the last flush keeps its value; the others come in.
    store.SetInt("level", 3);
    Write(m_Path, R"({"level": 4, "fromServer": true})");
    // The file now lacks name, which was not touched here, so it counts as removed outside and is
    // reported. For level the 3 set here beats the 4 in the file, and it is not reported.
    Flush(store, &changed);
    EXPECT_EQ(changed, (std::vector<std::string>{"name"}));
    EXPECT_FALSE(store.HasKey("name"));
    // The flush wrote the merged result back: the local 3 together with the server's key.
    CloudKeyValueStore reread(m_Path);
    EXPECT_TRUE(reread.GetDouble("level", level) && level == 3.0);
    EXPECT_TRUE(reread.HasKey("fromServer"));

    // A removal of everything here wins over what the outside had before the flush.
    store.RemoveAll();
    Write(m_Path, R"({"level": 5, "late": 1})");
    Flush(store, &changed);
    // Even late, a key this store never held, is dropped without being reported.
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(store.AllKeys().empty());
    EXPECT_EQ(Read(m_Path), "{}\n");
}

TEST_F(CloudStoreTest, UnreadableFilesLoseNothing)
{
    Write(m_Path, "{\"level\": 1");
    {
        // The file is loaded in the constructor, so the capture has to exist before the store
        // does.
        LogCapture capture;
        CloudKeyValueStore store(m_Path);
        EXPECT_TRUE(store.AllKeys().empty());
        ASSERT_EQ(capture.Entries().size(), 1u);
        EXPECT_NE(capture.Entries()[0].message.find("could not be read (not a JSON object); kept as"),
                  std::string::npos)
            << capture.Entries()[0].message;
    }
    // The copy holds the unreadable bytes unchanged.
    EXPECT_EQ(Read(m_Path + ".corrupt"), "{\"level\": 1");

    CloudKeyValueStore store(m_Path);
    store.SetInt("level", 7);
    Flush(store);
    // An outside edit caught half-written is ignored, and looked at again once it changes.
    Write(m_Path, "[1, 2");
    std::vector<std::string> changed;
    {
        LogCapture capture;
        EXPECT_FALSE(store.PollOutsideChanges(changed));
        // The file is the same as in the poll before, so this one adds no second message.
        EXPECT_FALSE(store.PollOutsideChanges(changed));
        EXPECT_EQ(capture.Entries().size(), 1u); // reported once
    }
    double level = 0.0;
    // The failed polls left the value in memory alone.
    EXPECT_TRUE(store.GetDouble("level", level) && level == 7.0);
    Write(m_Path, R"({"level": 8})");
    EXPECT_TRUE(store.PollOutsideChanges(changed));
    EXPECT_TRUE(store.GetDouble("level", level) && level == 8.0);

    // Without a path the values stay in memory.
    CloudKeyValueStore memory("");
    memory.SetBool("sound", false);
    Flush(memory);
    // A stored false is still a key that is present.
    EXPECT_TRUE(memory.HasKey("sound"));
}

TEST_F(CloudStoreTest, DocumentsJoinTheCloudByRenameAndNamesStayPlain)
{
    const std::string local = m_Folder + "/Documents";
    // Both folders lie under one temporary folder and so on one file system, which a rename needs.
    CloudDocumentStore documents(CloudDocumentStore::DefaultFolder(m_Folder + "/Cloud"), local);
    Write(local + "/notes.txt", "x");
    Write(local + "/other.txt", "mine");
    std::string error;
    EXPECT_TRUE(documents.AddFile("notes.txt", error)) << error;
    // The file is moved, not copied.
    EXPECT_FALSE(std::filesystem::exists(local + "/notes.txt"));
    EXPECT_EQ(Read(documents.GetFolder() + "/notes.txt"), "x");
    EXPECT_TRUE(documents.IsFileInCloud("notes.txt"));

    // Another file of a name the cloud holds is refused and stays where it is.
    Write(local + "/notes.txt", "second");
    // A POSIX rename would silently replace the file in the cloud, so the name has to be found
    // taken beforehand.
    EXPECT_FALSE(documents.AddFile("notes.txt", error));
    EXPECT_EQ(Read(local + "/notes.txt"), "second");
    EXPECT_EQ(Read(documents.GetFolder() + "/notes.txt"), "x");

    // Empty, dot, parent, absolute and nested names: each entry point has to refuse them itself,
    // not just the name check.
    for (const char* name : {"", ".", "..", "../other.txt", "/tmp/x", "a/b"})
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(CloudDocumentStore::IsPlainName(name));
        EXPECT_FALSE(documents.AddFile(name, error));
        EXPECT_FALSE(documents.IsFileInCloud(name));
        EXPECT_FALSE(documents.EvictFile(name, error));
    }
    // The refused names did not move the neighbouring file.
    EXPECT_TRUE(std::filesystem::exists(local + "/other.txt"));
    EXPECT_FALSE(documents.AddFile("missing.txt", error));

    // Evicted: in the cloud, not here; asking starts the download.
    bool downloaded = false;
    // The return value tells whether the content is here, and the out value whether this call
    // fetched it. A present file gives true and false; the first call after an eviction gives
    // false and true, and the next one returns true again.
    EXPECT_TRUE(documents.IsFileDownloaded("notes.txt", downloaded));
    EXPECT_FALSE(downloaded);
    EXPECT_TRUE(documents.EvictFile("notes.txt", error)) << error;
    // The content is already gone, so there is nothing left to evict.
    EXPECT_FALSE(documents.EvictFile("notes.txt", error));
    // An evicted document is represented by a hidden placeholder, its name between a leading dot
    // and .icloud, and still counts as being in the cloud.
    EXPECT_TRUE(std::filesystem::exists(documents.GetFolder() + "/.notes.txt.icloud"));
    EXPECT_TRUE(documents.IsFileInCloud("notes.txt"));
    const std::string listed = documents.DescribeDocumentsJson();
    // The date differs from run to run, so the text is checked in two pieces around it. Listing
    // does not fetch: the document is still absent for the next call.
    EXPECT_NE(listed.find(R"({"contentChangedDate":)"), std::string::npos) << listed;
    EXPECT_NE(listed.find(R"("filename":"notes.txt","isDownloaded":false})"), std::string::npos) << listed;
    EXPECT_FALSE(documents.IsFileDownloaded("notes.txt", downloaded));
    EXPECT_TRUE(downloaded);
    EXPECT_TRUE(documents.IsFileDownloaded("notes.txt", downloaded));
    EXPECT_EQ(Read(documents.GetFolder() + "/notes.txt"), "x");
    EXPECT_NE(documents.DescribeDocumentsJson().find(R"("isDownloaded":true)"), std::string::npos);
}
