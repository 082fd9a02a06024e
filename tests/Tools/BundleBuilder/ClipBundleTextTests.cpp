// Clips written from their text description and printed back by the inspector.
#include "tests/Tools/BundleBuilder/ToolBundleTest.h"

#include "Tools/BundleBuilder/Builder/FileText.h"

using nlohmann::ordered_json;

namespace
{
const char* const kClipFile = "sharedassets7.assets";

const char* const kClipDescription = R"({
    "rotation": [{"path": "Arm", "keys": [[0, 0, 0, 0, 1], [0.5, 0, 0, 0.2588, 0.9659], [1, 0, 0, 0, 1]]}],
    "position": [{"path": "Arm", "keys": [[0, 0, 0, 0, 0, 0, 0, 0, 0, 0], [0.25, 0, 1, 0, 0, 0, 0, 0, 0, 0]]}],
    "scale": [{"path": "", "keys": [[0, 1, 1, 1], [0.5, 2, 2, 2]], "postInfinity": 2}],
    "float": [{"path": "", "class": "Light", "attribute": "m_Intensity", "keys": [[0, 1], [0.5, 3], [1, 1]]}],
    "reference": [{"path": "", "class": "SpriteRenderer", "attribute": "m_Sprite",
                   "keys": [[0, {"m_FileID": 0, "m_PathID": 5}], [0.75, {"m_FileID": 0, "m_PathID": 0}]]}],
    "events": [{"time": 0.9, "functionName": "OnLand"},
               {"time": 0.5, "functionName": "OnWave", "data": "up", "intParameter": 3,
                "objectReferenceParameter": {"m_FileID": 0, "m_PathID": 5}}]})";

ordered_json ClipFileText(const ordered_json& clip, bool compressed)
{
    ordered_json fields = {{"m_Name", "Wave"}, {"m_WrapMode", 2}, {"m_SampleRate", 30}};
    if (compressed)
        fields["m_Compressed"] = true;
    ordered_json texture =
        ordered_json::parse(R"({"pathID": 5, "class": "Texture2D", "fields": {"m_Name": "Frame"},
        "image": {"width": 2, "height": 2, "solid": [1, 2, 3, 255]}})");
    ordered_json object = {{"pathID", 1}, {"class", "AnimationClip"}, {"fields", fields}, {"clip", clip}};
    return {{"objects", ordered_json::array({texture, object})}};
}

class ClipBundleTextTest : public ToolBundleTest
{
  protected:
    bool Build(const ordered_json& text, std::vector<uint8_t>& bytes, std::string& error)
    {
        return BuildFileFromText(Manager(), kClipFile, text, bytes, error);
    }
    ordered_json Inspect(const std::vector<uint8_t>& bytes)
    {
        ordered_json text;
        std::string error;
        EXPECT_TRUE(InspectFileBytes(Manager(), kClipFile, bytes, text, error)) << error;
        return text;
    }
};
} // namespace

TEST_F(ClipBundleTextTest, ADescribedClipIsPrintedBackAndRebuildsByteForByte)
{
    for (bool compressed : {false, true})
    {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(Build(ClipFileText(ordered_json::parse(kClipDescription), compressed), bytes, error))
            << error;
        const ordered_json text = Inspect(bytes);
        EXPECT_FALSE(text.contains("warnings"));
        const ordered_json& object = text["objects"][0];
        ASSERT_EQ(object["pathID"], 1);
        ASSERT_TRUE(object.contains("clipView"));
        const ordered_json& view = object["clipView"];
        EXPECT_EQ(view["range"], ordered_json::array({0.0, 1.0}));
        EXPECT_EQ(view["rotation"][0]["path"], "Arm");
        ASSERT_EQ(view["rotation"][0]["keys"].size(), 3u);
        EXPECT_NEAR(view["rotation"][0]["keys"][1][3].get<double>(), 0.2588, compressed ? 0.003 : 1e-6);
        EXPECT_NEAR(view["rotation"][0]["keys"][1][0].get<double>(), 0.5, 1e-6);
        // Given slopes are kept; a plain key gets smooth ones (the middle of three: the mean).
        EXPECT_EQ(view["position"][0]["keys"][1][5].get<double>(), 0.0);
        EXPECT_NEAR(view["float"][0]["keys"][1][2].get<double>(), 0.0, 1e-6);
        EXPECT_NEAR(view["float"][0]["keys"][0][2].get<double>(), 4.0, 1e-6);
        EXPECT_EQ(view["float"][0]["class"], "Light");
        EXPECT_EQ(view["scale"][0]["postInfinity"], 2);
        EXPECT_EQ(view["reference"][0]["keys"][0][1],
                  ordered_json::parse(R"({"m_FileID": 0, "m_PathID": 5})"));
        // Events come back in time order.
        EXPECT_EQ(view["events"][0]["functionName"], "OnWave");
        EXPECT_EQ(view["events"][0]["objectReferenceParameter"]["m_PathID"], 5);
        EXPECT_EQ(view["events"][1]["functionName"], "OnLand");
        EXPECT_EQ(object["fields"]["m_Compressed"], compressed);
        EXPECT_EQ(object["fields"]["m_RotationCurves"].size(), compressed ? 0u : 1u);
        EXPECT_EQ(object["fields"]["m_CompressedRotationCurves"].size(), compressed ? 1u : 0u);

        // Written, read and written again: the same bytes.
        std::vector<uint8_t> rebuilt;
        ASSERT_TRUE(BuildFileFromText(Manager(), kClipFile, text, rebuilt, error)) << error;
        EXPECT_EQ(rebuilt, bytes);
    }
}

TEST_F(ClipBundleTextTest, DescriptionsThatDescribeNoClipAreRefused)
{
    struct Case
    {
        const char* name;
        const char* clip;
        const char* error;
    };
    const Case cases[] = {
        {"an unknown key", R"({"curves": []})", "unknown key 'curves'"},
        {"key times that do not increase",
         R"({"rotation": [{"path": "", "keys": [[1, 0, 0, 0, 1], [1, 0, 0, 0, 1]]}]})",
         "rotation 0, key 1: key times must increase"},
        {"a key of the wrong size", R"({"position": [{"path": "", "keys": [[0, 1, 2]]}]})",
         "position 0, key 0: a key is [time, 3 values]"},
        {"slopes given for some keys only", R"({"float": [{"path": "", "classID": 108, "attribute": "a",
                                                            "keys": [[0, 1, 0, 0], [1, 1]]}]})",
         "every key of a curve gives its slopes, or none does"},
        {"an unknown class",
         R"({"float": [{"path": "", "class": "Teapot", "attribute": "a", "keys": [[0, 1]]}]})",
         "float 0: unknown class 'Teapot'"},
        {"a reference to a file that is not an external",
         R"({"reference": [{"path": "", "classID": 212, "attribute": "m_Sprite",
                            "keys": [[0, {"m_FileID": 3, "m_PathID": 1}]]}]})",
         "names no object of this file or its externals"},
        {"an event without a function", R"({"events": [{"time": 0.5}]})", "event 0: needs 'functionName'"},
        {"an infinite time",
         R"({"float": [{"path": "", "classID": 108, "attribute": "a", "keys": [[1e39, 1]]}]})",
         "keys hold finite numbers"},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(Build(ClipFileText(ordered_json::parse(row.clip), false), bytes, error));
        EXPECT_NE(error.find(row.error), std::string::npos) << error;
    }
    ordered_json notAClip = ClipFileText(ordered_json::object(), false);
    notAClip["objects"][0]["clip"] = ordered_json::object();
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(Build(notAClip, bytes, error));
    EXPECT_NE(error.find("only an AnimationClip takes a 'clip' description"), std::string::npos) << error;
}
