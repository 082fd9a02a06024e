// The built sample bundle, script components and their fields included, read back object by
// object and round-tripped through its text.
#include "tests/Tools/BundleBuilder/ToolBundleTest.h"

#include "Runtime/Core/Files/FileSystem.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Persistence/SerializedFile.h"
#include "Tools/BundleBuilder/Builder/FileText.h"
#include "Tools/BundleBuilder/Builder/TextFileFields.h"
#include "tests/Support/TempFolder.h"

#include <map>
#include <set>

using nlohmann::ordered_json;

namespace
{
// The first two tests run over the files of the sample folder: one reads each object through the
// engine and expects a silent log, the other turns the files into text and back and compares
// bytes. The last test needs no manager, since it only expands the file references inside a bundle
// text, using a temporary folder. The file list comes out sorted because it is gathered in a set,
// and entries that are not files are dropped.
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
    // The files are registered below by their last path component alone, so the data folder is set
    // before that.
    SetDataFolderPath(VORNA_SAMPLE_DATA_DIR);
    const std::vector<std::string> files = SampleFiles();
    // With no files the loop would check nothing and the test would pass.
    ASSERT_FALSE(files.empty());
    for (const std::string& path : files)
    {
        SCOPED_TRACE(path);
        PersistentManager& pm = Manager();
        const int index = pm.InsertPathName(GetPathLastComponent(path), true);
        SerializedFile* file = pm.GetSerializedFile(index);
        ASSERT_NE(file, nullptr);
        // A new capture for each file keeps one file's messages from being blamed on the next.
        LogCapture log;
        pm.Lock();
        // The file is made the active one while its objects are read. The push and the lock are
        // undone in reverse order after the loop.
        pm.PushActiveFile(index);
        for (const SerializedObjectEntry& entry : file->GetObjects())
        {
            SCOPED_TRACE(entry.pathID);
            Object* object = nullptr;
            file->ReadObject(entry.pathID, IDOf(GetPathLastComponent(path), entry.pathID),
                             kCreateObjectDefault, true, object);
            ASSERT_NE(object, nullptr);
            // Each object is let go before the next is read, so the objects read here do not pile
            // up.
            UnloadObject(object);
        }
        pm.PopActiveFile();
        pm.Unlock();
        // A byte-count mismatch or a read past an object's end would have been logged.
        EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    }
}

// Built again together, as the bundle is (a level's script fields point into its shared file).
TEST_F(ToolBundleTest, SampleFilesRoundTripThroughText)
{
    ordered_json files = ordered_json::object();
    std::map<std::string, std::vector<uint8_t>> given;
    for (const std::string& path : SampleFiles())
    {
        SCOPED_TRACE(path);
        std::string contents;
        ASSERT_TRUE(ReadFileToString(path, contents));
        const std::string name = GetPathLastComponent(path);
        // The original bytes are kept under the file's name, the same key its text gets, so the
        // rebuilt files can be matched to them.
        given[name].assign(contents.begin(), contents.end());
        ordered_json text;
        std::string error;
        ASSERT_TRUE(InspectFileBytes(Manager(), name, given[name], text, error)) << error;
        EXPECT_FALSE(text.contains("warnings"));
        files[name] = std::move(text);
    }
    std::vector<BuiltBundleFile> built;
    std::string error;
    ASSERT_TRUE(BuildBundleFromText(Manager(), files, built, error)) << error;
    // The loop below visits only what was built, so a file that was left out would show up here
    // alone.
    ASSERT_EQ(built.size(), given.size());
    // Files are compared by name because the builder may order them differently from the input.
    for (const BuiltBundleFile& file : built)
        EXPECT_EQ(file.bytes, given[file.name]) << file.name;
}

// A file's "objectsFrom" texts add their objects after its own, each text's file values read from
// its own folder (absolute paths as they are); a text that cannot be read or holds no objects list is refused
// by name.
TEST(BundleTextFiles, SharedObjectsJoinAFileAfterItsOwn)
{
    TempFolder folder;
    folder.WriteFile("Shared/Shader.txt", "shared source");
    // "Shader.txt" exists only in the Shared folder, so it can be found only if the path is taken
    // from the folder of the text that names it.
    folder.WriteFile("Shared/Objects.json", R"({"objects": [
        {"pathID": 7, "class": "Shader", "fields": {"m_Script": {"textFile": "Shader.txt"}}}]})");
    folder.WriteFile("Own.txt", "own source");
    folder.WriteFile("NoList.json", R"({"objects": 3})");
    // The file "alone" has no objects list of its own, so the list must be created for what it
    // brings in.
    ordered_json bundle = ordered_json::parse(R"({"files": {"resources": {
        "objectsFrom": ["Shared/Objects.json"],
        "objects": [{"pathID": 1, "class": "Shader", "fields": {"m_Script": {"textFile": "Own.txt"}}}]},
      "alone": {"objectsFrom": []}}})");
    // A generated text names its shared objects by absolute path.
    bundle["files"]["alone"]["objectsFrom"].push_back(folder.Join("Shared/Objects.json"));
    std::string error;
    ASSERT_TRUE(ExpandTextFileFields(bundle, folder.Path(), error)) << error;
    const ordered_json& objects = bundle["files"]["resources"]["objects"];
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]["fields"]["m_Script"], "own source");
    // The file's own object stays at index 0 and the shared one follows it.
    EXPECT_EQ(objects[1]["pathID"], 7);
    EXPECT_EQ(objects[1]["fields"]["m_Script"], "shared source");
    // The key is gone after expansion, which leaves a plain objects list.
    EXPECT_FALSE(bundle["files"]["resources"].contains("objectsFrom"));
    ASSERT_EQ(bundle["files"]["alone"]["objects"].size(), 1u);
    EXPECT_EQ(bundle["files"]["alone"]["objects"][0]["fields"]["m_Script"], "shared source");

    // The first two rows name a text that is missing or whose "objects" is a number. The other two
    // are malformed lists: a bare string, and a list holding a number.
    const struct
    {
        const char* objectsFrom;
        const char* message;
    } refused[] = {
        {R"(["Missing.json"])", "resources: cannot read the objects text "},
        {R"(["NoList.json"])", "NoList.json: expected {\"objects\": [...]}"},
        {R"("Shared/Objects.json")", "resources: \"objectsFrom\" is not a list of paths"},
        {R"([5])", "resources: \"objectsFrom\" is not a list of paths"},
    };
    for (const auto& row : refused)
    {
        SCOPED_TRACE(row.objectsFrom);
        ordered_json text = {
            {"files", {{"resources", {{"objectsFrom", ordered_json::parse(row.objectsFrom)}}}}}};
        // The message is emptied for each row, so a match cannot come from the row before.
        error.clear();
        EXPECT_FALSE(ExpandTextFileFields(text, folder.Path(), error));
        EXPECT_NE(error.find(row.message), std::string::npos) << error;
    }
}
