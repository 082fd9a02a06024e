/*
 * Pins the serialized layout of the lighting objects: the order, names and types of their fields,
 * a few flags, and a byte-for-byte round trip of the occlusion data. The layout is read from the
 * type tree built for an object, the data through ReadObjectFromMemory and WriteObjectToMemory
 * with the same flags.
 */
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/SceneSettings.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Camera/LightTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// "name:type" of every top-level field after the given count of base fields.
std::string LightingFieldList(Object& object, size_t skip)
{
    TypeTree tree;
    BuildObjectTypeTree(object, tree, 0);
    std::string text;
    size_t index = 0;
    // The index advances for each child, skipped or not, so only the leading base fields are left
    // out. Nested fields are not walked; m_Shadows shows up as its type name alone.
    for (const TypeTree& field : tree.m_Children)
        if (index++ >= skip)
            text += (text.empty() ? "" : " ") + field.m_Name + ":" + field.m_Type;
    return text;
}

using LightingSerializationTest = LightTestScene;
} // namespace

TEST_F(LightingSerializationTest, FieldOrder)
{
    Light& light = MakeLight(kLightPoint, Vector3f(0, 0, 0));
    TypeTree tree;
    BuildObjectTypeTree(light, tree, 0);
    EXPECT_EQ(3, tree.m_Version);
    // Light has two base fields ahead of its own, hence the 2; the settings objects have none and
    // pass 0.
    EXPECT_EQ(
        "m_Type:int m_Color:ColorRGBA m_Intensity:float m_Range:float m_SpotAngle:float m_CookieSize:float "
        "m_Shadows:ShadowSettings m_Cookie:PPtr<Texture> m_DrawHalo:bool m_ActuallyLightmapped:bool "
        "m_Flare:PPtr<Flare> m_RenderMode:int m_CullingMask:BitField m_Lightmapping:int",
        LightingFieldList(light, 2));
    const TypeTree* shadowType = TypeTree::FindChildByPath(tree, "m_Shadows.m_Type");
    ASSERT_NE(nullptr, shadowType);
    // Masks the flag so that other bits may change without failing the test.
    EXPECT_EQ(0x800u, shadowType->m_MetaFlag & 0x800u);
    const TypeTree* lightmapped = TypeTree::FindChildByPath(tree, "m_ActuallyLightmapped");
    ASSERT_NE(nullptr, lightmapped);
    EXPECT_EQ(0x800000u, lightmapped->m_MetaFlag & 0x800000u);

    RenderSettings* settings = CreateObjectFromCode<RenderSettings>();
    Keep(settings);
    EXPECT_EQ(
        "m_Fog:bool m_FogColor:ColorRGBA m_FogMode:int m_FogDensity:float m_LinearFogStart:float "
        "m_LinearFogEnd:float m_AmbientLight:ColorRGBA m_SkyboxMaterial:PPtr<Material> m_HaloStrength:float "
        "m_FlareStrength:float m_FlareFadeSpeed:float m_HaloTexture:PPtr<Texture2D> "
        "m_SpotCookie:PPtr<Texture2D>",
        LightingFieldList(*settings, 0));
    LightmapSettings* lightmaps = CreateObjectFromCode<LightmapSettings>();
    Keep(lightmaps);
    const std::string lightmapFields = LightingFieldList(*lightmaps, 0);
    // Searches instead of comparing the whole, so other fields may stand before or after, but
    // these four must stay adjacent and in order.
    EXPECT_NE(std::string::npos,
              lightmapFields.find("m_Lightmaps:vector m_LightmapsMode:int m_BakedColorSpace:int "
                                  "m_UseDualLightmapsInForward:bool"))
        << lightmapFields;
}

// Without an occlusion kit the level's occlusion data is carried, byte for byte.
TEST_F(LightingSerializationTest, SceneSettingsCarryTheirOcclusionData)
{
    SceneSettings* settings = CreateObjectFromCode<SceneSettings>();
    Keep(settings);
    EXPECT_EQ("m_PVSData:vector m_PVSObjectsArray:vector m_PVSPortalsArray:vector",
              LightingFieldList(*settings, 0));
    TypeTree tree;
    BuildObjectTypeTree(*settings, tree, 0);
    const TypeTree* portal = TypeTree::FindChildByPath(tree, "m_PVSPortalsArray.Array.data");
    ASSERT_NE(nullptr, portal);
    EXPECT_EQ("PPtr<OcclusionPortal>", portal->m_Type);

    // Three data bytes and their padding, one null renderer reference, no portals.
    const uint8_t stream[] = {3, 0, 0, 0, 7, 8, 9, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    bytes.assign(stream, stream + sizeof(stream));
    ReadObjectFromMemory(*settings, bytes, 0);
    // Asserted because the next line reads the third element.
    ASSERT_EQ(3u, settings->GetPVSData().size());
    EXPECT_EQ(9, settings->GetPVSData()[2]);
    // The null reference must stay as an entry; dropping it would shorten the array and change the
    // bytes written back.
    EXPECT_EQ(1u, settings->GetPVSObjects().size());
    EXPECT_TRUE(settings->GetPVSPortals().empty());
    dynamic_array<uint8_t> written(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*settings, written, 0);
    // Must come before std::equal, which reads as many bytes from the second buffer as the first
    // holds.
    ASSERT_EQ(bytes.size(), written.size());
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), written.begin()));
}
