/*
 * Runs real data files and one made-up level through the object loader and the text conversion.
 * The first test reads each object of each sample file through the PersistentManager and treats
 * any log entry as a failure. The second turns each file into JSON and back and expects identical
 * bytes. The third builds a level whose transforms are each other's parent and checks that asking
 * for a world position still returns.
 */
#include "tests/Serialize/PersistentManagerFixture.h"

#include "Runtime/Core/Files/FileSystem.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Tools/BundleBuilder/Builder/FileText.h"

#include <set>

using nlohmann::ordered_json;

namespace
{
// The entries are paths that can be opened as they are. Directories are left out, and the std::set
// makes the order the same on each run.
std::vector<std::string> SampleFiles()
{
    std::set<std::string> entries;
    ListDirectory(VORNA_SAMPLE_DATA_DIR, entries);
    std::vector<std::string> files;
    for (const std::string& entry : entries)
        if (FileExists(entry))
            files.push_back(entry);
    return files;
}
} // namespace

TEST_F(PersistentManagerTest, EveryObjectOfTheSampleBundleReadsExactlyItsBytes)
{
    // Has to be set before the files are inserted below, since they are registered by their last
    // path component alone.
    SetDataFolderPath(VORNA_SAMPLE_DATA_DIR);
    const std::vector<std::string> files = SampleFiles();
    ASSERT_FALSE(files.empty());
    for (const std::string& path : files)
    {
        SCOPED_TRACE(path);
        PersistentManager& pm = Manager();
        const int index = pm.InsertPathName(GetPathLastComponent(path), true);
        SerializedFile* file = pm.GetSerializedFile(index);
        ASSERT_NE(file, nullptr);
        // Starts after the file has been opened, so only messages from reading its objects count.
        LogCapture log;
        pm.Lock();
        // The file is made active for the reads and taken off again before the unlock, in reverse
        // order of the two calls.
        pm.PushActiveFile(index);
        for (const SerializedObjectEntry& entry : file->GetObjects())
        {
            SCOPED_TRACE(entry.pathID);
            Object* object = nullptr;
            file->ReadObject(entry.pathID, IDOf(GetPathLastComponent(path), entry.pathID),
                             kCreateObjectDefault, true, object);
            ASSERT_NE(object, nullptr);
            // Each object is unloaded before the next is read, so the objects of a file do not
            // pile up.
            UnloadObject(object);
        }
        pm.PopActiveFile();
        pm.Unlock();
        // A byte-count mismatch or a read past an object's end would have been logged.
        EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    }
}

TEST_F(PersistentManagerTest, SampleFilesRoundTripThroughText)
{
    for (const std::string& path : SampleFiles())
    {
        SCOPED_TRACE(path);
        std::string contents;
        ASSERT_TRUE(ReadFileToString(path, contents));
        const std::vector<uint8_t> bytes(contents.begin(), contents.end());
        const std::string name = GetPathLastComponent(path);
        // The ordered variant keeps keys in the order they were inserted, whereas the plain json
        // type sorts them.
        ordered_json text;
        std::string error;
        ASSERT_TRUE(InspectFileBytes(Manager(), name, bytes, text, error)) << error;
        // A conversion can succeed and still carry warnings, so success alone is not enough here.
        EXPECT_FALSE(text.contains("warnings"));
        std::vector<uint8_t> rebuilt;
        ASSERT_TRUE(BuildFileFromText(Manager(), name, text, rebuilt, error)) << error;
        // Compares the whole file, so header, padding and object order have to survive as well as
        // the field values.
        EXPECT_EQ(rebuilt, bytes);
    }
}

TEST_F(PersistentManagerTest, CyclicParentLinksInLevelDataAreCutNotWalked)
{
    // Transforms 2 and 4 name each other both as father and as child. Following the fathers from 2
    // goes 2, 4, 2, 4 and has no root to stop at.
    const ordered_json text = ordered_json::parse(R"({"objects": [
      {"pathID": 1, "class": "GameObject", "fields": {
        "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 2}}], "m_Name": "A"}},
      {"pathID": 2, "class": "Transform", "fields": {
        "m_GameObject": {"m_FileID": 0, "m_PathID": 1},
        "m_Children": [{"m_FileID": 0, "m_PathID": 4}], "m_Father": {"m_FileID": 0, "m_PathID": 4}}},
      {"pathID": 3, "class": "GameObject", "fields": {
        "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 4}}], "m_Name": "B"}},
      {"pathID": 4, "class": "Transform", "fields": {
        "m_GameObject": {"m_FileID": 0, "m_PathID": 3},
        "m_Children": [{"m_FileID": 0, "m_PathID": 2}], "m_Father": {"m_FileID": 0, "m_PathID": 2}}}
    ]})");
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BuildFileFromText(Manager(), "level0", text, bytes, error)) << error;
    // The file must be in the folder under the same name that IDOf is given below, before the load
    // asks for it.
    m_Folder.WriteFile("level0", std::string(bytes.begin(), bytes.end()));

    LogCapture log;
    auto* transform = static_cast<Transform*>(Manager().LoadObjectFromFile(IDOf("level0", 2)));
    ASSERT_NE(transform, nullptr);
    // The values are not compared: the test needs both calls to return and the cycle to have been
    // reported by then.
    transform->GetPosition();
    transform->GetLocalToWorldMatrix();
    EXPECT_TRUE(log.Contains("Transform parent links form a cycle"));
}
