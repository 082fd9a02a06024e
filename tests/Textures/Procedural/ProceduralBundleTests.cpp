/*
 * Builds a serialized asset file from JSON, writes it to a temporary data folder and loads the
 * material in it through the persistent manager, with a substance system that has no engine to
 * link with. The checks then follow the baked pixels to the recording device and the mismatched
 * texture to its placeholder. The fixture holds the folder, the manager and the loaded objects,
 * and the objects have to be unloaded before the manager goes.
 */
#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Runtime/Textures/Procedural/ProceduralMaterial.h"
#include "Runtime/Textures/Procedural/ProceduralTexture.h"
#include "Runtime/Textures/Procedural/SubstanceSystem.h"
#include "Tools/BundleBuilder/Builder/FileText.h"
#include "tests/Support/TempFolder.h"
#include "tests/Textures/RecordingTextureDevice.h"

#include <gtest/gtest.h>

#include <memory>

using nlohmann::ordered_json;

namespace
{
// A baked material: its one output carries a 2 x 2 RGBA32 image with its whole chain (2 levels),
// and a second output carries bytes too short for what its parameters say.
ordered_json ProceduralBundleText()
{
    // The 2x2 level takes 16 bytes of value 200 and the 1x1 level 4 bytes of value 100, together
    // the 20 bytes the upload must carry. Different values keep the two levels apart.
    ordered_json pixels = ordered_json::array();
    for (int i = 0; i < 20; ++i)
        pixels.push_back(i < 16 ? 200 : 100);
    // Four bytes, where the same parameters call for 20.
    ordered_json shortPixels = ordered_json::array({1, 2, 3, 4});
    // The references form a cycle: the material lists objects 2 and 3, and each of them names
    // object 1 as its material. A file ID of 0 means the same file, so loading object 1 is enough
    // to reach all three.
    return ordered_json{
        {"objects",
         {{{"pathID", 1},
           {"class", "ProceduralMaterial"},
           {"fields",
            {{"m_Name", "Rock"},
             {"m_Textures", {{{"m_FileID", 0}, {"m_PathID", 2}}, {{"m_FileID", 0}, {"m_PathID", 3}}}},
             {"m_LoadingBehavior", 3},
             {"m_Flags", 0x1001},
             {"m_PrototypeName", ""}}}},
          {{"pathID", 2},
           {"class", "ProceduralTexture"},
           {"fields",
            {{"m_Name", "Rock_Diffuse"},
             {"m_SubstanceMaterial", {{"m_FileID", 0}, {"m_PathID", 1}}},
             {"Format", 7},
             {"m_BakedData", pixels},
             {"m_BakedParameters", {{"width", 2}, {"height", 2}, {"mipLevels", 2}, {"textureFormat", 4}}}}}},
          {{"pathID", 3},
           {"class", "ProceduralTexture"},
           {"fields",
            {{"m_Name", "Rock_Normal"},
             {"m_SubstanceMaterial", {{"m_FileID", 0}, {"m_PathID", 1}}},
             {"m_BakedData", shortPixels},
             {"m_BakedParameters",
              {{"width", 2}, {"height", 2}, {"mipLevels", 2}, {"textureFormat", 4}}}}}}}}};
}

class ProceduralBundleTest : public ::testing::Test
{
  protected:
    // The data folder is set first, so that the bare file name used by the tests leads to the file
    // written into the temporary folder.
    void SetUp() override
    {
        SetDataFolderPath(m_Folder.Path());
        m_Manager = std::make_unique<PathNamePersistentManager>(2);
    }
    void TearDown() override
    {
        // Unloads whatever a test left in the list, which also covers a test that an ASSERT ended
        // early. The manager is still alive at this point.
        for (Object* object : m_Loaded)
            UnloadObject(object);
        m_Manager.reset();
        ClearDataFolderPath();
    }
    Object* Load(int32_t pathID)
    {
        // The manager loads by instance ID, so the path ID within the file is translated first. A
        // failed load returns null and is not recorded, which keeps null out of the unloading in
        // TearDown.
        Object* object = m_Manager->LoadObjectFromFile(
            m_Manager->PathAndLocalIDToInstanceID("sharedassets0.assets", pathID));
        if (object)
            m_Loaded.push_back(object);
        return object;
    }

    RecordingTextureDeviceScope m_Device;
    TempFolder m_Folder;
    std::unique_ptr<PathNamePersistentManager> m_Manager;
    std::vector<Object*> m_Loaded;
};
} // namespace

TEST_F(ProceduralBundleTest, BakedMaterialsUploadTheirBakedTexturesWithoutAnEngine)
{
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BuildFileFromText(*m_Manager, "sharedassets0.assets", ProceduralBundleText(), bytes, error))
        << error;
    m_Folder.WriteFile("sharedassets0.assets", std::string(bytes.begin(), bytes.end()));

    auto system = std::make_unique<SubstanceSystem>();
    // Capturing starts before the load because the messages checked below are logged during it or
    // during the work that follows.
    LogCapture log;
    auto* material = dynamic_cast<ProceduralMaterial*>(Load(1));
    ASSERT_NE(material, nullptr);
    // The flags, upload states and recorded uploads are read only after pending work has finished.
    system->WaitFinished(nullptr);

    EXPECT_EQ(material->GetPrototypeName(), "Rock") << "an empty prototype name takes the material's";
    EXPECT_FALSE(material->HasFlag(ProceduralMaterial::kFlagReadCleared));
    EXPECT_TRUE(material->HasFlag(ProceduralMaterial::kFlagUnusable)) << "nothing can link it";
    EXPECT_TRUE(log.Contains("Failed to initialize substance linker"));
    ASSERT_EQ(material->GetTextures().size(), 2u);

    ProceduralTexture* diffuse = material->GetTextures()[0];
    EXPECT_EQ(diffuse->GetFormatSetting(), 0) << "an unknown format choice reads as 0";
    EXPECT_EQ(diffuse->GetUploadState(), ProceduralTexture::kUploadBaked);
    EXPECT_EQ(diffuse->GetDataWidth(), 2);
    EXPECT_EQ(diffuse->CountMipmaps(), 2);
    bool bakedUploaded = false;
    // The same texture ID may have uploads of another size, so the width picks out the baked one.
    // Both levels arrive in a single upload of 16 + 4 bytes.
    for (const RecordedTextureUpload& upload : m_Device->uploads)
        if (upload.texture == diffuse->GetTextureID() && upload.width == 2)
        {
            bakedUploaded = true;
            EXPECT_EQ(upload.bytes.size(), 20u);
            EXPECT_EQ(upload.bytes[0], 200);
            EXPECT_EQ(upload.mipCount, 2);
        }
    EXPECT_TRUE(bakedUploaded);

    // Bad baked data costs this one texture its image; the material still lists it and the other
    // texture is uploaded as usual.
    ProceduralTexture* normal = material->GetTextures()[1];
    EXPECT_EQ(normal->GetUploadState(), ProceduralTexture::kUploadPlaceholder);
    EXPECT_TRUE(
        log.Contains("Procedural texture 'Rock_Normal' has baked data that does not match its parameters"));

    // The list is emptied first, or TearDown would unload the material a second time. The objects
    // then go while the system still exists, and the system goes last.
    m_Loaded.clear();
    UnloadObject(material);
    UnloadObject(diffuse);
    UnloadObject(normal);
    system.reset();
}
