// The built player on damaged copies of the sample bundle and on bundles whose hierarchy records
// disagree: each damage is named with its file, nothing crashes (the tests run under the
// sanitizers) and a run that lost a required file does not end as a success.
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace
{
// Returns the raw bytes; a file that cannot be opened gives an empty string without a failure
// here.
std::string ReadDamagedBundleFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The old content has to go first, because a truncating case writes fewer bytes than the file
// held. A failed write ends only this helper, not the test that called it.
void WriteDamagedBundleFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    ASSERT_TRUE(file.good()) << path;
}

// Separate from the status check because UndefinedBehaviorSanitizer by default only prints its
// report and lets the run go on to its normal status.
void ExpectNoSanitizerReport(const ProcessResult& run)
{
    EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << run.output;
}

// The sample bundle's mainData objects that a hierarchy case adds to: the early managers.
std::string HierarchyBundle(const std::string& objects)
{
    // The manager list ends in a comma, so `objects` must hold at least one record and must not
    // end in a comma itself. Path IDs 1 to 6 are taken here; the cases number their own from 10.
    return R"({"files": {
  "mainData": {"objects": [
    {"pathID": 1, "class": "PlayerSettings", "fields": {}},
    {"pathID": 2, "class": "BuildSettings", "fields": {"levels": ["Assets/Scenes/Main.vorna"]}},
    {"pathID": 3, "class": "InputManager", "fields": {}},
    {"pathID": 4, "class": "GraphicsSettings", "fields": {}},
    {"pathID": 5, "class": "QualitySettings", "fields": {}},
    {"pathID": 6, "class": "TimeManager", "fields": {}},
)" + objects +
           R"(
  ]}
}})";
}

// Builds one GameObject record that lists each given path ID as a component of class 4, Transform.
// Nothing checks that those objects exist, are transforms or point back, which lets a case list a
// component the other side does not agree with. The name goes into the JSON unescaped, so it must
// not contain quotes or backslashes.
std::string HierarchyGameObject(int pathID, const char* name, std::vector<int> transforms)
{
    std::string components;
    // The separator goes in front of each entry but the first, so an empty list gives "[]" and two
    // entries get one comma.
    for (int transform : transforms)
        components += std::string(components.empty() ? "" : ", ") +
                      R"({"first": 4, "second": {"m_FileID": 0, "m_PathID": )" + std::to_string(transform) +
                      "}}";
    return R"({"pathID": )" + std::to_string(pathID) + R"(, "class": "GameObject", "fields": {"m_Name": ")" +
           name + R"(", "m_IsActive": true, "m_Component": [)" + components + "]}}";
}

// The child list and the father are written independently, so a case can state one side of a link
// without the other: HierarchyTransform(13, 12, {}, 11) names 11 as its parent, while
// HierarchyTransform(11, 10, {}) lists no child. A father of 0 is the null reference, which makes
// the transform a root.
std::string HierarchyTransform(int pathID, int gameObject, std::vector<int> children, int father = 0)
{
    std::string links;
    for (int child : children)
        links += std::string(links.empty() ? "" : ", ") + R"({"m_FileID": 0, "m_PathID": )" +
                 std::to_string(child) + "}";
    return R"({"pathID": )" + std::to_string(pathID) +
           R"(, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": )" +
           std::to_string(gameObject) + R"(}, "m_Father": {"m_FileID": 0, "m_PathID": )" +
           std::to_string(father) + R"(}, "m_Children": [)" + links + "]}}";
}
} // namespace

TEST(DamagedBundle, DamagedFilesAreNamedAndTheRunFails)
{
    using Damage = std::function<void(const std::filesystem::path& data)>;
    // A `keep` of zero or more is the size to keep, a negative one the number of bytes to drop
    // from the end: -200 turns 5000 bytes into 4800. The file must be at least that long, since a
    // larger `keep` would pad it with zeros and a larger drop would wrap the unsigned size.
    auto truncate = [](const char* file, long keep)
    {
        // The result is wrapped in Damage so that all rows hold one type. It captures the file
        // name as a pointer, which is fine for the string literals passed here because they
        // outlive the call.
        return Damage(
            [file, keep](const std::filesystem::path& data)
            {
                std::string bytes = ReadDamagedBundleFile(data / file);
                bytes.resize(keep >= 0 ? (size_t)keep : bytes.size() - (size_t)-keep);
                WriteDamagedBundleFile(data / file, bytes);
            });
    };
    // Inverts all eight bits of one byte, so the byte is sure to change whatever it held. The
    // offset must lie inside the file, because the index is not checked.
    auto flip = [](const char* file, size_t offset)
    {
        return Damage(
            [file, offset](const std::filesystem::path& data)
            {
                std::string bytes = ReadDamagedBundleFile(data / file);
                bytes[offset] = (char)(bytes[offset] ^ 0xff);
                WriteDamagedBundleFile(data / file, bytes);
            });
    };
    auto remove = [](const char* file)
    { return Damage([file](const std::filesystem::path& data) { std::filesystem::remove(data / file); }); };
    struct Row
    {
        const char* name;
        Damage damage;
        int status;
        std::vector<std::string> messages; // in this order
    };
    // The undamaged row is the control: it shows that a plain copy runs and ends with 0, so the
    // other results come from the damage. Losing the default resources is reported but still ends
    // with 0, whereas the built-in extra resources count as required and give 1. The two mainData
    // rows stop at engine initialization, so they expect no termination line.
    const Row rows[] = {
        {"undamaged",
         [](const std::filesystem::path&) {},
         0,
         {"SampleMover.Start", "-> applicationWillTerminate()"}},
        {"shared assets truncated",
         truncate("sharedassets0.assets", -200),
         1,
         {"Failed to read file '",
          "sharedassets0.assets' because it is corrupted (its header does not fit the file).",
          "-> applicationWillTerminate()",
          "vorna-player: a required file could not be read: ", "/Data/sharedassets0.assets"}},
        {"shared assets header flipped",
         flip("sharedassets0.assets", 3),
         1,
         {"sharedassets0.assets' because it is corrupted.", "a required file could not be read"}},
        {"shared assets missing",
         remove("sharedassets0.assets"),
         1,
         {"The file '", "/Data/sharedassets0.assets' is missing: path ID ", "-> applicationWillTerminate()",
          "vorna-player: a required file could not be read: ", "/Data/sharedassets0.assets"}},
        {"default resources missing",
         remove("vorna default resources"),
         0,
         {"The file '", "/Data/vorna default resources' is missing: path ID ",
          "-> applicationWillTerminate()"}},
        {"built-in extra resources missing",
         remove("Resources/vorna_builtin_extra"),
         1,
         {"The file 'Resources/vorna_builtin_extra' is missing: path ID ", "-> applicationWillTerminate()",
          "vorna-player: a required file could not be read: Resources/vorna_builtin_extra"}},
        {"script assembly missing",
         remove("Managed/Assembly-CSharp.dll"),
         1,
         {"Script assembly \"Managed/Assembly-CSharp.dll\" is listed by the scripting manager but missing",
          "-> applicationWillTerminate()", "a required file could not be read: Managed/Assembly-CSharp.dll"}},
        {"engine assembly truncated",
         truncate("Managed/VornaEngine.dll", 20000),
         1,
         {"Loading script assembly \"Managed/VornaEngine.dll\" failed!", "-> applicationWillTerminate()",
          "a required file could not be read: Managed/VornaEngine.dll"}},
        {"mainData truncated", truncate("mainData", -100), 1, {"   engine intialization failed"}},
        {"mainData object table flipped", flip("mainData", 60), 1, {"   engine intialization failed"}},
    };
    const std::filesystem::path sample = std::filesystem::path(VORNA_SAMPLE_BUNDLE) / "Data";
    // Stops at once when the sample bundle has not been built, instead of failing in each row.
    ASSERT_TRUE(std::filesystem::exists(sample / "mainData"));
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        const std::filesystem::path data = std::filesystem::path(folder.Path()) / "Data";
        // The damage is applied to a new copy for each row, so the sample stays intact and no row
        // sees the damage of another.
        std::filesystem::copy(sample, data, std::filesystem::copy_options::recursive);
        row.damage(data);
        ProcessResult run = RunPlayer(
            {"--bundle", folder.Path(), "--home", folder.Join("Home"), "--null-gfx", "--frames", "5"});
        EXPECT_EQ(run.status, row.status) << run.output;
        ExpectInOrder(run.output, row.messages);
        ExpectNoSanitizerReport(run);
    }
}

TEST(DamagedBundle, HierarchyRecordsThatDisagreeAreCutAtLoad)
{
    struct Row
    {
        const char* name;
        // Complete JSON records joined by commas, placed after the managers in mainData.
        std::string objects;
        const char* message; // null: nothing to cut
    };
    // Most cases vary the first one, where game object 10 owns transform 11, 12 owns 13, and 13 is
    // a child of 11 with both sides agreeing. In the case with another parent, 11 and 13 both list
    // 15, but 15 names 13, so the link from 11 is the one cut. In the cycle, 11 and 13 name each
    // other as parent and list each other as child; each link is confirmed by its other side, so
    // comparing the two sides finds nothing and the loop itself has to be detected.
    const Row rows[] = {
        {"consistent",
         HierarchyGameObject(10, "A", {11}) + ",\n" + HierarchyTransform(11, 10, {13}) + ",\n" +
             HierarchyGameObject(12, "B", {13}) + ",\n" + HierarchyTransform(13, 12, {}, 11),
         nullptr},
        {"transform its parent does not list",
         HierarchyGameObject(10, "A", {11}) + ",\n" + HierarchyTransform(11, 10, {}) + ",\n" +
             HierarchyGameObject(12, "B", {13}) + ",\n" + HierarchyTransform(13, 12, {}, 11),
         "\"mainData\" path ID 13: names parent \"mainData\" path ID 11, which does not list it as a child; "
         "the "
         "link was cut"},
        {"child listed twice",
         HierarchyGameObject(10, "A", {11}) + ",\n" + HierarchyTransform(11, 10, {13, 13}) + ",\n" +
             HierarchyGameObject(12, "B", {13}) + ",\n" + HierarchyTransform(13, 12, {}, 11),
         "\"mainData\" path ID 11: lists child \"mainData\" path ID 13 more than once; the link was cut"},
        {"two game objects share a transform",
         HierarchyGameObject(10, "A", {11}) + ",\n" + HierarchyTransform(11, 10, {}) + ",\n" +
             HierarchyGameObject(12, "B", {11}),
         "\"mainData\" path ID 12: lists component \"mainData\" path ID 11, which belongs to \"mainData\" "
         "path "
         "ID 10; the entry was cut"},
        {"transform its game object does not own",
         HierarchyGameObject(10, "A", {11}) + ",\n" + HierarchyTransform(11, 12, {}) + ",\n" +
             HierarchyGameObject(12, "B", {13}) + ",\n" + HierarchyTransform(13, 12, {}),
         "\"mainData\" path ID 11: belongs to \"mainData\" path ID 12, which does not list it; the transform "
         "was "
         "taken out of the hierarchy"},
        {"child that names another parent",
         HierarchyGameObject(10, "A", {11}) + ",\n" + HierarchyTransform(11, 10, {15}) + ",\n" +
             HierarchyGameObject(12, "B", {13}) + ",\n" + HierarchyTransform(13, 12, {15}) + ",\n" +
             HierarchyGameObject(14, "C", {15}) + ",\n" + HierarchyTransform(15, 14, {}, 13),
         "\"mainData\" path ID 11: lists child \"mainData\" path ID 15, whose parent is \"mainData\" path ID "
         "13; "
         "the link was cut"},
        {"component listed under another class",
         HierarchyGameObject(10, "A", {11}) + ",\n" +
             R"({"pathID": 11, "class": "MeshFilter", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 10}}})",
         "\"mainData\" path ID 10: lists component \"mainData\" path ID 11 as Transform, which is a "
         "MeshFilter; "
         "the entry was corrected"},
        {"component listed twice",
         R"({"pathID": 10, "class": "GameObject", "fields": {"m_Name": "A", "m_IsActive": true, "m_Component": [)"
         R"({"first": 4, "second": {"m_FileID": 0, "m_PathID": 11}},)"
         R"({"first": 33, "second": {"m_FileID": 0, "m_PathID": 12}},)"
         R"({"first": 33, "second": {"m_FileID": 0, "m_PathID": 12}}]}},)"
         "\n" +
             HierarchyTransform(11, 10, {}) + ",\n" +
             R"({"pathID": 12, "class": "MeshFilter", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 10}}})",
         "\"mainData\" path ID 10: lists component \"mainData\" path ID 12 more than once; the entry was "
         "cut"},
        {"parent cycle",
         HierarchyGameObject(10, "A", {11}) + ",\n" + HierarchyTransform(11, 10, {13}, 13) + ",\n" +
             HierarchyGameObject(12, "B", {13}) + ",\n" + HierarchyTransform(13, 12, {11}, 11),
         "Transform parent links form a cycle; the transform was detached from its parent."},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        BuildBundle(folder, HierarchyBundle(row.objects));
        ProcessResult run = RunPlayer(
            {"--bundle", folder.Path(), "--home", folder.Join("Home"), "--null-gfx", "--frames", "3"});
        // The level loads without the bad links and the run goes on to its end.
        EXPECT_EQ(run.status, 0) << run.output;
        // Looked for apart from the case's own message, so the order of the two is not tested.
        ExpectInOrder(run.output, {"-> applicationWillTerminate()"});
        // The consistent case has to stay free of cut messages, which shows that sound links are
        // left in place.
        if (row.message)
            ExpectInOrder(run.output, {row.message});
        else
            EXPECT_EQ(run.output.find("was cut"), std::string::npos) << run.output;
        ExpectNoSanitizerReport(run);
    }
}
