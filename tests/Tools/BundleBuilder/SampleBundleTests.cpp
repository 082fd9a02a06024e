// The built sample bundle, script components and their fields included, read back object by
// object and round-tripped through its text.
#include "tests/Tools/BundleBuilder/ToolBundleTest.h"

#include "Runtime/Core/Files/FileSystem.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Persistence/SerializedFile.h"
#include "Tools/BundleBuilder/Builder/FileText.h"

#include <set>

using nlohmann::ordered_json;

namespace
{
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

TEST_F(ToolBundleTest, EveryObjectOfTheSampleBundleReadsExactlyItsBytes)
{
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
        LogCapture log;
        pm.Lock();
        pm.PushActiveFile(index);
        for (const SerializedObjectEntry& entry : file->GetObjects())
        {
            SCOPED_TRACE(entry.pathID);
            Object* object = nullptr;
            file->ReadObject(entry.pathID, IDOf(GetPathLastComponent(path), entry.pathID),
                             kCreateObjectDefault, true, object);
            ASSERT_NE(object, nullptr);
            UnloadObject(object);
        }
        pm.PopActiveFile();
        pm.Unlock();
        // A byte-count mismatch or a read past an object's end would have been logged.
        EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    }
}

TEST_F(ToolBundleTest, SampleFilesRoundTripThroughText)
{
    for (const std::string& path : SampleFiles())
    {
        SCOPED_TRACE(path);
        std::string contents;
        ASSERT_TRUE(ReadFileToString(path, contents));
        const std::vector<uint8_t> bytes(contents.begin(), contents.end());
        const std::string name = GetPathLastComponent(path);
        ordered_json text;
        std::string error;
        ASSERT_TRUE(InspectFileBytes(Manager(), name, bytes, text, error)) << error;
        EXPECT_FALSE(text.contains("warnings"));
        std::vector<uint8_t> rebuilt;
        ASSERT_TRUE(BuildFileFromText(Manager(), name, text, rebuilt, error)) << error;
        EXPECT_EQ(rebuilt, bytes);
    }
}
