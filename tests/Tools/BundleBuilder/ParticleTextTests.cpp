// Particle systems in bundle text: a field that is a structure may name only what differs from
// a new object's (one curve of one module), and a sheet texture may be made of soft spots.
#include "Tools/BundleBuilder/Builder/FileText.h"
#include "Tools/BundleBuilder/Builder/TextImage.h"
#include "tests/Tools/BundleBuilder/ToolBundleTest.h"

#include <string>
#include <vector>

using nlohmann::ordered_json;

namespace
{
// One test builds a particle system from a few nested fields, inspects the bytes and checks both
// the given values and the untouched ones. The other gives image descriptions straight to the PNG
// maker, without a file or a manager. This helper supplies the game object and transform a system
// needs and sets the system's own link to the game object, so callers pass just the fields they
// test. The system must have path ID 4, which the component list already names.
ordered_json SystemText(const ordered_json& fields)
{
    ordered_json text = ordered_json::parse(R"({"objects": [
      {"pathID": 2, "class": "GameObject", "fields": {
        "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 3}},
                        {"first": 198, "second": {"m_FileID": 0, "m_PathID": 4}}],
        "m_Name": "Sparks"}},
      {"pathID": 3, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 2}}}
    ]})");
    ordered_json system = {{"pathID", 4}, {"class", "ParticleSystem"}, {"fields", fields}};
    system["fields"]["m_GameObject"] = {{"m_FileID", 0}, {"m_PathID", 2}};
    text["objects"].push_back(system);
    return text;
}
} // namespace

TEST_F(ToolBundleTest, NestedFieldsNameOnlyWhatDiffers)
{
    std::vector<uint8_t> bytes;
    std::string error;
    // Only one member of startSpeed is given, two levels down. The structures around it must be
    // filled from a new object's values and not left empty.
    const ordered_json text = SystemText(
        {{"InitialModule", {{"gravityModifier", 0.5}, {"startSpeed", {{"scalar", 3}}}}}, {"lengthInSec", 2}});
    ASSERT_TRUE(BuildFileFromText(Manager(), "level0", text, bytes, error)) << error;
    ordered_json back;
    ASSERT_TRUE(InspectFileBytes(Manager(), "level0", bytes, back, error)) << error;
    const ordered_json* system = nullptr;
    for (const ordered_json& object : back["objects"])
        if (object["pathID"] == 4)
            system = &object;
    ASSERT_NE(system, nullptr);
    const ordered_json& initial = (*system)["fields"]["InitialModule"];
    EXPECT_EQ(initial["gravityModifier"], 0.5);
    EXPECT_EQ(initial["startSpeed"]["scalar"], 3);
    EXPECT_EQ(initial["maxNumParticles"], 1000) << "a new module's value";
    // The text never mentions startLifetime, so its curve with two keys comes from the new module.
    EXPECT_EQ(initial["startLifetime"]["maxCurve"]["m_Curve"].size(), 2u);
    EXPECT_EQ((*system)["fields"]["lengthInSec"], 2);

    // The message gives the full path of the unknown name, so a mistake inside a module can be
    // found.
    EXPECT_FALSE(
        BuildFileFromText(Manager(), "level0", SystemText({{"InitialModule", {{"nope", 1}}}}), bytes, error));
    EXPECT_NE(error.find("field 'InitialModule.nope': no such field"), std::string::npos) << error;
}

TEST_F(ToolBundleTest, SpotsMakeASheetOfSoftDiscs)
{
    std::vector<uint8_t> png;
    std::string error;
    // A 16 by 8 image with 2 by 1 tiles has two tiles of 8 by 8 pixels, and two colours are given.
    const ordered_json spots = ordered_json::parse(
        R"({"width": 16, "height": 8, "spots": {"tiles": [2, 1], "colors": [[255, 255, 255, 255], [255, 0, 0, 255]]}})");
    EXPECT_TRUE(MakePNGFromTextImage(spots, png, error)) << error;
    EXPECT_FALSE(png.empty());
    // The rows ask for 8 tiles across an image 4 pixels wide, leave out the colours, and give both
    // spots and a solid colour.
    const struct
    {
        const char* text;
        const char* reason;
    } bad[] = {
        {R"({"width": 4, "height": 4, "spots": {"tiles": [8, 1], "colors": [[0,0,0,0],[0,0,0,0]]}})",
         "'tiles' must be from 1 to the image's sides"},
        {R"({"width": 4, "height": 4, "spots": {"tiles": [2, 1]}})", "needs 'tiles': [x, y] and 'colors'"},
        {R"({"width": 4, "height": 4, "spots": {"tiles": [2, 1], "colors": [[0,0,0,0],[0,0,0,0]]}, "solid": [0,0,0,0]})",
         "give exactly one of"},
    };
    for (const auto& row : bad)
    {
        SCOPED_TRACE(row.text);
        EXPECT_FALSE(MakePNGFromTextImage(ordered_json::parse(row.text), png, error));
        EXPECT_NE(error.find(row.reason), std::string::npos) << error;
    }
}
