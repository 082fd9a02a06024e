/*
 * Checks the path from JSON text to the bytes of a serialized file and back. The fixture's Build
 * and Inspect wrap the two directions and fail the test with the reported error, so the good cases
 * can chain them, while the refusal cases call the underlying functions directly to look at the
 * false result and its message. One sample asset serves as the base for the round trip, the
 * patched bad inputs and the corrupted bytes. The round trip also goes through the manager's
 * normal load, so text, bytes and live objects have to agree.
 */
#include "tests/Persistence/PersistentManagerFixture.h"

#include "Tools/BundleBuilder/Builder/FileText.h"

using nlohmann::ordered_json;

namespace
{
// The sample covers three kinds of object: one with all its fields set, one with empty values and
// null references, and one given by class ID and raw bytes. m_FileID 0 means this file and 1 the
// first entry of externals, so m_Weak points at path ID 7 in sharedassets0.assets.
const char* const kAssetText = R"({
  "engineVersion": "4.5.4f1",
  "targetPlatform": 9,
  "externals": ["sharedassets0.assets"],
  "objects": [
    {"pathID": 1, "class": "SerializeTestAsset", "fields": {
      "m_Name": "first", "m_Value": -5, "m_Flag": true,
      "m_Target": {"m_FileID": 0, "m_PathID": 2},
      "m_Weak": {"m_FileID": 1, "m_PathID": 7},
      "m_Samples": [0.5, 1.25, -3.0]}},
    {"pathID": 2, "class": "SerializeTestAsset", "fields": {
      "m_Name": "", "m_Value": 0, "m_Flag": false,
      "m_Target": {"m_FileID": 0, "m_PathID": 0}, "m_Weak": {"m_FileID": 0, "m_PathID": 0},
      "m_Samples": []}},
    {"pathID": 9, "classID": 216, "bytes": "0102030405060708"}
  ]
})";
} // namespace

class BundleTextTest : public PersistentManagerTest
{
  protected:
    std::vector<uint8_t> Build(const ordered_json& text, const std::string& path = "mainData")
    {
        std::vector<uint8_t> bytes;
        std::string error;
        // EXPECT rather than ASSERT, because an ASSERT cannot return from a function that yields a
        // value; after a failure the caller goes on with whatever bytes were produced.
        EXPECT_TRUE(BuildFileFromText(Manager(), path, text, bytes, error)) << error;
        return bytes;
    }
    ordered_json Inspect(const std::vector<uint8_t>& bytes, const std::string& path = "mainData")
    {
        ordered_json text;
        std::string error;
        EXPECT_TRUE(InspectFileBytes(Manager(), path, bytes, text, error)) << error;
        return text;
    }
};

TEST_F(BundleTextTest, MinimalFileBuiltFromTextMatchesTheGoldenBytes)
{
    const std::vector<uint8_t> bytes = Build(
        ordered_json::parse(R"({"objects": [{"pathID": 1, "classID": 1, "bytes": "0102030405060708"}]})"));
    ASSERT_EQ(bytes.size(), 104u);
    // The header numbers are big-endian: 104 is the whole file size, 9 the format version and 96
    // the offset of the object data. 96 plus the 8 data bytes gives 104.
    const std::vector<uint8_t> header = {0, 0, 0, 49, 0, 0, 0, 104, 0, 0, 0, 9, 0, 0, 0, 96, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 96, bytes.end()),
              (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    // The rest is checked byte for byte by the serialized-file golden test of the same layout.
    SerializedFileContents contents;
    contents.objects.push_back(MakeRawObject(1, 1, {1, 2, 3, 4, 5, 6, 7, 8}));
    // Two independent ways of producing the file, from text and from a contents structure, must
    // agree on every byte.
    EXPECT_EQ(bytes, BuildFileBytes(contents));
}

TEST_F(BundleTextTest, TextToFileToTextIsStable)
{
    const std::vector<uint8_t> bytes = Build(ordered_json::parse(kAssetText));
    const ordered_json text = Inspect(bytes);
    // The warnings key is present only when there is something to report, so its absence is the
    // check.
    EXPECT_FALSE(text.contains("warnings")) << text.dump(2);
    EXPECT_EQ(text["header"]["version"], 9);
    EXPECT_EQ(text["externals"][0]["path"], "sharedassets0.assets");
    EXPECT_EQ(text["objects"][0]["fields"]["m_Samples"][1], 1.25);
    EXPECT_EQ(text["objects"][0]["fields"]["m_Weak"]["m_FileID"], 1);
    EXPECT_EQ(text["objects"][2]["bytes"], "0102030405060708");
    // Inspect's text carries a header that the sample did not have, and Build must accept it.
    // Comparing both the bytes and the second text catches a value that is lost in either
    // direction.
    const std::vector<uint8_t> rebuilt = Build(text);
    EXPECT_EQ(rebuilt, bytes);
    EXPECT_EQ(Inspect(rebuilt), text);

    // The player reads what was built: fields, references and all.
    m_Folder.WriteFile("mainData", std::string(bytes.begin(), bytes.end()));
    // Capturing starts before the load, so that anything the read logs makes the last check fail.
    LogCapture log;
    auto* first = Load<SerializeTestAsset>(IDOf("mainData", 1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_Name, "first");
    EXPECT_EQ(first->m_Target.GetInstanceID(), IDOf("mainData", 2));
    EXPECT_EQ(first->m_Weak.GetInstanceID(), IDOf("sharedassets0.assets", 7));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(BundleTextTest, BadTextIsRefusedWithTheReason)
{
    struct Row
    {
        const char* name;
        const char* change; // a JSON merge patch applied to object 1's text, or a whole file text
        const char* reason;
    };
    // In a merge patch null removes a key and an array replaces the old one whole. So "fields":
    // null leaves an object with no fields, and [1, 1e300] gives exactly two samples, which is why
    // the message names m_Samples[1]. 4294967296 is 2^32, one more than 32 bits can hold, and path
    // ID 2 clashes with the sample's second object.
    const Row rows[] = {
        {"unknown class", R"({"class": "NoSuchClass"})", "unknown class 'NoSuchClass'"},
        {"class and ID disagree", R"({"classID": 5})", "has ID 220, not 5"},
        {"wrong type in a member", R"({"fields": {"m_Target": {"m_PathID": "one"}}})",
         "field 'm_Target.m_PathID': expected"},
        {"extra field", R"({"fields": {"m_Extra": 1}})",
         "field 'm_Extra': not a field of SerializeTestAsset"},
        {"wrong type", R"({"fields": {"m_Name": 5}})", "field 'm_Name': expected a string"},
        {"out of range", R"({"fields": {"m_Value": 4294967296}})", "field 'm_Value': out of range"},
        {"float out of range", R"({"fields": {"m_Samples": [1, 1e300]}})",
         "field 'm_Samples[1]': 1e+300 does not fit a float (\"inf\" writes an infinity)"},
        {"reference into no external", R"({"fields": {"m_Target": {"m_FileID": 4, "m_PathID": 1}}})",
         "field 'm_Target': m_FileID 4 names no external (the file has 1)"},
        {"bad hex", R"({"fields": null, "bytes": "0g"})", "'bytes' must be hex digits"},
        {"duplicate path ID", R"({"pathID": 2})", "path ID 2 is used twice"},
        {"path ID 0", R"({"pathID": 0})", "path ID 0 is outside"},
        {"neither fields nor bytes", R"({"fields": null})", "needs fields or bytes"},
        {"unknown key", R"({"feilds": {}})", "object 1: unknown key 'feilds'"},
        {"path ID wider than the file's", R"({"pathID": 5000000000})",
         "'pathID' must be an integer from -2147483648 to 2147483647, not 5000000000"},
        {"class ID that is no integer", R"({"class": null, "classID": 1.5})", "'classID' must be an integer"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Parsed afresh for each row, so that one row's patch does not leak into the next.
        ordered_json text = ordered_json::parse(kAssetText);
        text["objects"][0].merge_patch(ordered_json::parse(row.change));
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(BuildFileFromText(Manager(), "mainData", text, bytes, error));
        // A substring is enough, as the message may also say which object is at fault.
        EXPECT_NE(error.find(row.reason), std::string::npos) << error;
        // A refused build must not leave the file registered with the manager, or a later load of
        // that name would find it.
        EXPECT_FALSE(Manager().IsFileLoaded("mainData"));
    }
}

TEST_F(BundleTextTest, TextAroundTheObjectsIsChecked)
{
    ordered_json text = ordered_json::parse(kAssetText);
    text["objectz"] = ordered_json::array();
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(BuildFileFromText(Manager(), "mainData", text, bytes, error));
    // Compared whole: a key at the top level is reported without the "object 1:" prefix that a key
    // inside an object gets.
    EXPECT_EQ(error, "unknown key 'objectz'");

    struct Row
    {
        const char* name;
        std::string text;
        const char* error; // null: parses
    };
    // The bound is inclusive: 256 nested arrays parse and 257 do not. In the last row the thousand
    // brackets sit inside a string, after which comes an escaped quote and one more brace, so the
    // real depth is 1; counting brackets without following strings and escapes would refuse it.
    const Row rows[] = {
        {"shallow", R"({"a": [[1, {"b": 2}]]})", nullptr},
        {"at the bound", std::string(kMaxTextNesting, '[') + std::string(kMaxTextNesting, ']'), nullptr},
        {"past the bound", std::string(kMaxTextNesting + 1, '[') + std::string(kMaxTextNesting + 1, ']'),
         "values are nested deeper than 256 levels"},
        {"far past the bound", std::string(200000, '[') + std::string(200000, ']'),
         "values are nested deeper than 256 levels"},
        {"malformed", "{\"a\": ", "parse error"},
        {"brackets in strings", "[\"" + std::string(1000, '[') + "\\\"{\"]", nullptr},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ordered_json parsed;
        std::string parseError;
        EXPECT_EQ(ParseBoundedText(row.text, parsed, parseError), row.error == nullptr) << parseError;
        // The message matters only for a refusal; for a row that parses, the return value says it
        // all.
        if (row.error)
        {
            EXPECT_NE(parseError.find(row.error), std::string::npos) << parseError;
        }
    }

    // Names are relative paths with forward slashes, and subfolders are allowed. Refused are the
    // empty name, a leading slash, empty parts as in "a//b" or "a/", the parts "." and "..", and
    // backslashes.
    for (const char* name : {"mainData", "sharedassets0.assets", "Resources/extra"})
        EXPECT_TRUE(IsBundleFileName(name)) << name;
    for (const char* name : {"", "../x", "a/../../x", "/etc/x", "a//b", "./x", "a/", "a\\..\\x"})
        EXPECT_FALSE(IsBundleFileName(name)) << name;
}

TEST_F(BundleTextTest, LeftOutFieldsKeepANewObjectsValues)
{
    const std::vector<uint8_t> bytes = Build(ordered_json::parse(
        R"({"objects": [{"pathID": 1, "class": "SerializeTestAsset", "fields": {"m_Value": 3}}]})"));
    const ordered_json text = Inspect(bytes);
    EXPECT_EQ(text["objects"][0]["fields"]["m_Value"], 3);
    // The text never mentions m_Name, so the empty string comes from the newly made object that
    // the fields are applied to.
    EXPECT_EQ(text["objects"][0]["fields"]["m_Name"], "");
    ordered_json defaults;
    std::string error;
    ASSERT_TRUE(DefaultObjectText("SerializeTestAsset", defaults, error));
    EXPECT_EQ(defaults["fields"]["m_Samples"], ordered_json::array());
    EXPECT_FALSE(DefaultObjectText("NoSuchClass", defaults, error));
}

TEST_F(BundleTextTest, InspectingACorruptFileReportsWhy)
{
    std::vector<uint8_t> bytes = Build(ordered_json::parse(kAssetText));
    // Path ID 1 has a single nonzero byte, so clearing that byte is enough. The header stays
    // intact, which makes the failure come from the object table.
    bytes[44] = 0; // the first record's path ID becomes 0
    ordered_json text;
    std::string error;
    EXPECT_FALSE(InspectFileBytes(Manager(), "mainData", bytes, text, error));
    EXPECT_EQ(error, "Failed to read file 'mainData' because it is corrupted.");
    // Ten bytes are fewer than the 20 header bytes, so reading now stops earlier and gives the
    // other message.
    bytes.resize(10);
    EXPECT_FALSE(InspectFileBytes(Manager(), "mainData", bytes, text, error));
    EXPECT_EQ(error, "not a serialized file this player reads (bad header)");
}
