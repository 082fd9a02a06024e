/*
 * Turns JSON descriptions of images into serialized asset files and checks the textures that come
 * back. A test builds bytes with BuildFileFromText, then either inspects them as text or writes
 * them to a temporary data folder and loads objects by path ID through the persistent manager.
 * Pixels are compared as stored bytes, so the expected values follow each format's channel order
 * and rows count from the bottom. Other tests cover a PNG as the source, refused descriptions, and
 * a texture that has to reread its file to upload again.
 */
#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tools/BundleBuilder/Builder/FileText.h"
#include "Tools/BundleBuilder/Builder/TextImage.h"
#include "tests/Support/TempFolder.h"
#include "tests/Textures/RecordingTextureDevice.h"

#include <gtest/gtest.h>

#include <memory>

using nlohmann::ordered_json;

namespace
{
// The path IDs are the numbers the tests pass to Load. Objects 1 and 2 name no format and become
// ARGB32, so their expected bytes start with alpha; the others name theirs. Object 6 repeats the
// frame of object 5 with an inset, so the two show what the inset alone changes.
const char* const kTextImageBundle = R"({
  "objects": [
    {"pathID": 1, "class": "Texture2D", "image": {"width": 2, "height": 2, "solid": [10, 20, 30, 40]},
     "fields": {"m_Name": "solid", "m_TextureSettings": {"m_FilterMode": 0, "m_Aniso": 1, "m_MipBias": 0,
                                                         "m_WrapMode": 1}}},
    {"pathID": 2, "class": "Texture2D", "fields": {"m_Name": "checker"},
     "image": {"width": 4, "height": 4, "checker": {"colors": [[255, 255, 255, 255], [0, 0, 0, 255]], "cell": 1},
               "mipMap": true}},
    {"pathID": 3, "class": "Texture2D",
     "image": {"width": 3, "height": 1, "gradient": {"from": [0, 0, 0, 0], "to": [200, 100, 50, 250]},
               "format": "RGBA32"}},
    {"pathID": 4, "class": "Texture2D",
     "image": {"width": 2, "height": 2, "format": "RGB565",
               "pixels": [[255, 0, 0, 255], [0, 255, 0, 255], [0, 0, 255, 255], [255, 255, 255, 255]]}},
    {"pathID": 5, "class": "Texture2D",
     "image": {"width": 5, "height": 4, "format": "RGBA32",
               "frame": {"border": [10, 20, 30, 255], "fill": [200, 210, 220, 128], "width": 1}}},
    {"pathID": 6, "class": "Texture2D",
     "image": {"width": 6, "height": 4, "format": "RGBA32",
               "frame": {"border": [10, 20, 30, 255], "fill": [200, 210, 220, 128], "width": 1,
                         "inset": [0, 0, 3, 1]}}}
  ]
})";

// Builds and inspects files the way the tools do, and reads them back through the player's
// persistent manager.
class BundleTextImageTest : public ::testing::Test
{
  protected:
    // The data folder is set first, so the bare name sharedassets0.assets leads the manager to the
    // file that Load writes into the temporary folder.
    void SetUp() override
    {
        SetDataFolderPath(m_Folder.Path());
        m_Manager = std::make_unique<PathNamePersistentManager>(2);
    }
    // Loaded textures go while the manager they came from still exists; the manager goes before
    // the folder path is cleared.
    void TearDown() override
    {
        for (Texture2D* texture : m_Loaded)
            UnloadObject(texture);
        m_Manager.reset();
        ClearDataFolderPath();
    }
    // Uses EXPECT_TRUE because GoogleTest's fatal assertions need a function that returns void.
    // After a failed build the test therefore goes on with whatever bytes holds, and the builder's
    // error is in the report.
    std::vector<uint8_t> Build(const ordered_json& text)
    {
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_TRUE(BuildFileFromText(*m_Manager, "sharedassets0.assets", text, bytes, error)) << error;
        return bytes;
    }
    // Writes the bytes over the file of the same name, turns file name and path ID into an
    // instance ID and loads that object. Returns null if nothing loads, so callers assert before
    // they use the result. The cast is unchecked: the path ID must belong to a Texture2D.
    Texture2D* Load(const std::vector<uint8_t>& bytes, int32_t pathID)
    {
        m_Folder.WriteFile("sharedassets0.assets", std::string(bytes.begin(), bytes.end()));
        Texture2D* texture = static_cast<Texture2D*>(m_Manager->LoadObjectFromFile(
            m_Manager->PathAndLocalIDToInstanceID("sharedassets0.assets", pathID)));
        if (texture)
            m_Loaded.push_back(texture);
        return texture;
    }

    TempFolder m_Folder;
    std::unique_ptr<PathNamePersistentManager> m_Manager;
    // Textures to unload in TearDown; a test must not unload one itself, or it would be unloaded
    // twice.
    std::vector<Texture2D*> m_Loaded;
};

// Copies one pixel's stored bytes out of the given level. Row 0 is the bottom row, so the top of a
// four-row image is y = 3, and the length of the result depends on the format: two bytes for
// RGB565, four for RGBA32.
std::vector<uint8_t> TextImagePixel(Texture2D* texture, int x, int y, int level = 0)
{
    const ImageReference image = texture->GetImageReference(0, level);
    const int bytes = GetBytesPerPixel(texture->GetTextureFormat());
    const uint8_t* p = image.GetRowPtr(y) + x * bytes;
    return std::vector<uint8_t>(p, p + bytes);
}
} // namespace

TEST_F(BundleTextImageTest, DescriptionsBecomeTexturesThatRoundTrip)
{
    const std::vector<uint8_t> bytes = Build(ordered_json::parse(kTextImageBundle));
    ordered_json text;
    std::string error;
    ASSERT_TRUE(InspectFileBytes(*m_Manager, "sharedassets0.assets", bytes, text, error)) << error;
    EXPECT_FALSE(text.contains("warnings")) << text.dump(2);
    const ordered_json& solid = text["objects"][0]["fields"];
    EXPECT_EQ(solid["m_Name"], "solid");
    EXPECT_EQ(solid["m_Width"], 2);
    EXPECT_EQ(solid["m_TextureFormat"], kTexFormatARGB32);
    EXPECT_EQ(solid["m_TextureSettings"]["m_WrapMode"], 1);
    // The colour 10, 20, 30, 40 is stored as alpha, red, green, blue: 40 is 28 in hex, then 0a,
    // 14, 1e, repeated for the four pixels.
    EXPECT_EQ(solid["image data"], "280a141e280a141e280a141e280a141e");
    std::vector<uint8_t> rebuilt;
    // The inspected text carries the pixels as image data and no longer as a description, yet it
    // must give the same file byte for byte.
    ASSERT_TRUE(BuildFileFromText(*m_Manager, "sharedassets0.assets", text, rebuilt, error)) << error;
    EXPECT_EQ(rebuilt, bytes);

    // Capture starts before the first load, so the check at the end covers every texture loaded
    // below.
    LogCapture log;
    Texture2D* checker = Load(bytes, 2);
    ASSERT_NE(checker, nullptr);
    EXPECT_TRUE(checker->HasMipMap());
    // The first colour is at the top-left cell; rows are stored bottom first.
    EXPECT_EQ(TextImagePixel(checker, 0, 3), (std::vector<uint8_t>{255, 255, 255, 255}));
    // The neighbouring cell is opaque black: alpha 255 comes first, then three zero colour
    // channels.
    EXPECT_EQ(TextImagePixel(checker, 1, 3), (std::vector<uint8_t>{255, 0, 0, 0}));
    // Level 1 averages two white and two black pixels.
    EXPECT_EQ(TextImagePixel(checker, 0, 0, 1), (std::vector<uint8_t>{255, 127, 127, 127}));

    Texture2D* gradient = Load(bytes, 3);
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->GetTextureFormat(), kTexFormatRGBA32);
    // Three pixels span two steps, so pixel 1 lies exactly halfway: 200 / 2 = 100 for red and 250
    // / 2 = 125 for alpha.
    EXPECT_EQ(TextImagePixel(gradient, 1, 0), (std::vector<uint8_t>{100, 50, 25, 125}));
    // The last pixel is the end colour itself; dividing by the width instead of width - 1 would
    // stop short of it.
    EXPECT_EQ(TextImagePixel(gradient, 2, 0), (std::vector<uint8_t>{200, 100, 50, 250}));

    Texture2D* pixels = Load(bytes, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->GetTextureFormat(), kTexFormatRGB565);
    // Red fills the top five bits, 0xF800, stored low byte first. The list runs from the top-left
    // pixel along each row, so its third entry, blue, is at y = 0.
    EXPECT_EQ(TextImagePixel(pixels, 0, 1), (std::vector<uint8_t>{0x00, 0xF8})); // red, top left
    EXPECT_EQ(TextImagePixel(pixels, 0, 0), (std::vector<uint8_t>{0x1F, 0x00})); // blue, bottom left

    Texture2D* frame = Load(bytes, 5);
    ASSERT_NE(frame, nullptr);
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(TextImagePixel(frame, x, 0), (std::vector<uint8_t>{10, 20, 30, 255})) << x;
    // Row 2 crosses the frame: columns 0 and 4 are border and column 3 is the last one of the
    // fill, which keeps its own alpha of 128.
    EXPECT_EQ(TextImagePixel(frame, 0, 2), (std::vector<uint8_t>{10, 20, 30, 255}));
    EXPECT_EQ(TextImagePixel(frame, 3, 2), (std::vector<uint8_t>{200, 210, 220, 128}));
    EXPECT_EQ(TextImagePixel(frame, 4, 2), (std::vector<uint8_t>{10, 20, 30, 255}));
    // A 3 x 3 frame in the top-left corner; clear to the right and in the bottom row.
    Texture2D* inset = Load(bytes, 6);
    ASSERT_NE(inset, nullptr);
    // The inset leaves out three columns on the right and one row at the bottom, so the frame
    // covers x = 0 to 2 and y = 1 to 3. Its only fill pixel is (1, 2); x = 2 and y = 1 are its
    // border.
    EXPECT_EQ(TextImagePixel(inset, 1, 2), (std::vector<uint8_t>{200, 210, 220, 128}));
    EXPECT_EQ(TextImagePixel(inset, 2, 2), (std::vector<uint8_t>{10, 20, 30, 255}));
    EXPECT_EQ(TextImagePixel(inset, 3, 2), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(TextImagePixel(inset, 1, 0), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(TextImagePixel(inset, 1, 1), (std::vector<uint8_t>{10, 20, 30, 255}));
    EXPECT_TRUE(log.Entries().empty());
}

// A PNG another tool drew becomes the texture as it is, in the format asked for.
TEST_F(BundleTextImageTest, APNGFileBecomesATexture)
{
    // The PNG is made here from a description, so the test needs no image file of its own.
    std::vector<uint8_t> png;
    std::string error;
    ASSERT_TRUE(MakePNGFromTextImage(
        ordered_json::parse(R"({"width": 2, "height": 1, "pixels": [[255, 0, 0, 255], [0, 0, 255, 128]]})"),
        png, error))
        << error;
    m_Folder.WriteFile("drawn.png", std::string(png.begin(), png.end()));
    // The explicit array call keeps the list of objects an array of one element. The inner braces
    // hold pairs that start with a string, which nlohmann::json turns into objects.
    ordered_json text = {
        {"objects",
         ordered_json::array({{{"pathID", 1},
                               {"class", "Texture2D"},
                               {"image", {{"png", m_Folder.Join("drawn.png")}, {"format", "RGBA32"}}}}})}};
    const std::vector<uint8_t> bytes = Build(text);
    Texture2D* drawn = Load(bytes, 1);
    ASSERT_NE(drawn, nullptr);
    // The description gives no size beside the PNG, so the width of 2 comes from the file itself.
    EXPECT_EQ(drawn->GetDataWidth(), 2);
    EXPECT_EQ(drawn->GetTextureFormat(), kTexFormatRGBA32);
    // The half-transparent blue must arrive unchanged: colour multiplied by alpha would give 128
    // instead of 255.
    EXPECT_EQ(TextImagePixel(drawn, 1, 0), (std::vector<uint8_t>{0, 0, 255, 128}));
}

// Each row has one mistake and a piece of the message it must cause. Matching only a piece leaves
// the builder free to add context, such as the object concerned, around the reason.
TEST_F(BundleTextImageTest, BadDescriptionsAreRefusedWithTheReason)
{
    struct Row
    {
        const char* name;
        const char* object;
        const char* reason;
    };
    const Row rows[] = {
        {"no form", R"({"pathID": 1, "class": "Texture2D", "image": {"width": 2, "height": 2}})",
         "exactly one of"},
        {"two forms",
         R"({"pathID": 1, "class": "Texture2D", "image": {"width": 2, "height": 2, "solid": [1, 1, 1, 1],
           "checker": {"colors": [[0, 0, 0, 0], [1, 1, 1, 1]]}}})",
         "exactly one of"},
        {"no width", R"({"pathID": 1, "class": "Texture2D", "image": {"height": 2, "solid": [1, 1, 1, 1]}})",
         "'width' must be a whole number from 1 to 10000"},
        {"too large",
         R"({"pathID": 1, "class": "Texture2D", "image": {"width": 10001, "height": 1, "solid": [1, 1, 1, 1]}})",
         "'width' must be a whole number from 1 to 10000"},
        {"a channel out of range",
         R"({"pathID": 1, "class": "Texture2D", "image": {"width": 1, "height": 1, "solid": [1, 1, 1, 256]}})",
         "channels are whole numbers from 0 to 255"},
        {"too few pixels",
         R"({"pathID": 1, "class": "Texture2D", "image": {"width": 2, "height": 1, "pixels": [[1, 1, 1, 1]]}})",
         "needs width x height = 2 colours"},
        {"an unknown format",
         R"({"pathID": 1, "class": "Texture2D", "image": {"width": 1, "height": 1, "solid": [1, 1, 1, 1], "format": "DXT1"}})",
         "'format' must be one of"},
        {"an inset that is not four counts",
         R"({"pathID": 1, "class": "Texture2D", "image": {"width": 4, "height": 4,
           "frame": {"border": [1, 1, 1, 1], "fill": [2, 2, 2, 2], "inset": [1, -1, 0]}}})",
         "'inset' must be [left, top, right, bottom]"},
        {"not a texture",
         R"({"pathID": 1, "class": "GameObject", "image": {"width": 1, "height": 1, "solid": [1, 1, 1, 1]}})",
         "only a Texture2D is made from an 'image'"},
        {"a PNG file that is not there",
         R"({"pathID": 1, "class": "Texture2D", "image": {"png": "no-such-file.png"}})",
         "the PNG file 'no-such-file.png' cannot be read"},
        {"a PNG file beside a size",
         R"({"pathID": 1, "class": "Texture2D", "image": {"png": "a.png", "width": 2}})",
         "'png' names a PNG file"},
        {"fields that contradict the image",
         R"({"pathID": 1, "class": "Texture2D", "image": {"width": 2, "height": 2, "solid": [1, 1, 1, 1]},
           "fields": {"m_Width": 64}})",
         "its image data"},
    };
    // The checks do not stop the loop, so one run reports each row that fails, and the trace gives
    // its name.
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Rows hold a single object; here it is wrapped into the object list that the builder
        // reads.
        ordered_json text = {{"objects", ordered_json::array({ordered_json::parse(row.object)})}};
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(BuildFileFromText(*m_Manager, "sharedassets0.assets", text, bytes, error));
        EXPECT_NE(error.find(row.reason), std::string::npos) << error;
    }
}

// A texture that is not readable drops its pixels after its first upload; uploading it again
// (a master-limit change, a device reset) rereads it from its file, and its sampler settings
// survive the reread.
TEST_F(BundleTextImageTest, ATextureWithoutPixelsIsReadAgainToUpload)
{
    // The device must be there before Load, since loading already uploads the texture and that
    // first upload is counted.
    RecordingTextureDeviceScope device;
    const std::vector<uint8_t> bytes = Build(ordered_json::parse(R"({"objects": [
        {"pathID": 1, "class": "Texture2D", "fields": {"m_Name": "unreadable", "m_IsReadable": false},
         "image": {"width": 4, "height": 4, "solid": [9, 8, 7, 6]}}]})"));
    Texture2D* texture = Load(bytes, 1);
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(device->uploads.size(), 1u);
    // With the pixels gone, the second upload can get its data only from the file, which must
    // still be in the data folder.
    EXPECT_FALSE(texture->HasPixels());
    // This filter mode is set after loading and is not in the file's description, so a reread that
    // replaced the settings would lose it.
    texture->SetFilterMode(kTexFilterNearest);
    // Drops the device's copy, so the texture counts as uploaded at the end only if the next call
    // really sends it.
    texture->UnloadFromGfxDevice(false);
    texture->UploadToGfxDevice();
    ASSERT_EQ(device->uploads.size(), 2u);
    // The format is ARGB32, so byte 0 is the alpha of 6 and byte 1 is the red of 9.
    EXPECT_EQ(device->uploads[1].bytes[1], 9);
    EXPECT_EQ(texture->GetSettings().m_FilterMode, kTexFilterNearest);
    EXPECT_TRUE(texture->IsUploaded());
}
