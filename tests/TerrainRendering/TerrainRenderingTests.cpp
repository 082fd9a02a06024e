#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/SceneTerrain.h"
#include "Runtime/Terrain/SplatPassMaterials.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Textures/Image/ImageReference.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Camera/RenderLoopTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
class TerrainRenderingTest : public RenderLoopTest
{
  protected:
    void SetUp() override
    {
        RenderLoopTest::SetUp();
        m_Previous = SetTerrainManager(&m_Manager);
        LoadSampleShader("Diffuse.shader");
        LoadSampleShader("Terrain-AddPass.shader");
        LoadSampleShader("Terrain-FirstPass.shader");
    }
    void TearDown() override
    {
        m_Manager.RemoveTerrain(m_Terrain);
        m_Terrain.DestroyCameraSets();
        SetTerrainManager(m_Previous);
        RenderLoopTest::TearDown();
    }

    // A 65 x 65 terrain 128 units wide with gentle hills and four checker layers: grass low in
    // the -z half, rock on the slopes, sand along -x, snow on the high +z corner.
    TerrainData& MakeFourLayerTerrain()
    {
        TerrainData* data = CreateObjectFromCode<TerrainData>();
        Keep(data);
        const int side = 65;
        std::vector<int16_t> heights((size_t)side * side);
        for (int x = 0; x < side; ++x)
            for (int z = 0; z < side; ++z)
                heights[(size_t)x * side + z] =
                    (int16_t)(3000 + 2500 * std::sin(x * 0.15) * std::cos(z * 0.11) + 120 * z);
        data->GetHeightmap().SetHeights(2, heights.data(), Vector3f(2, 40, 2));
        SplatDatabase& splats = data->GetSplatDatabase();
        const ColorRGBAf colors[4][2] = {{{0.2f, 0.6f, 0.2f, 1}, {0.3f, 0.7f, 0.25f, 1}},
                                         {{0.45f, 0.42f, 0.4f, 1}, {0.35f, 0.33f, 0.3f, 1}},
                                         {{0.85f, 0.78f, 0.5f, 1}, {0.8f, 0.72f, 0.45f, 1}},
                                         {{0.95f, 0.95f, 1.0f, 1}, {0.85f, 0.88f, 0.95f, 1}}};
        for (const auto& pair : colors)
        {
            SplatPrototype layer;
            layer.texture = MakeCheckerTexture(pair[0], pair[1]);
            layer.tileSize = Vector2f(16, 16);
            splats.GetSplatPrototypes().push_back(layer);
        }
        splats.SetAlphamapResolution(16);
        splats.SetBaseMapResolution(32);
        Texture2D* control = splats.MakeAlphaTexture(ColorRGBAf(1, 0, 0, 0));
        Keep(control);
        const ImageReference image = control->GetImageReference(0, 0);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                // ARGB32 bytes: A (layer 3), R (0), G (1), B (2); rows run along z.
                uint8_t w[4] = {0, 0, 0, 0};
                if (x < 4)
                    w[2] = 255;
                else if (y > 11 && x > 10)
                    w[3] = 255;
                else if ((x + y) % 5 == 0)
                    w[1] = 255;
                else
                    w[0] = 255;
                const uint8_t argb[4] = {w[3], w[0], w[1], w[2]};
                std::memcpy(image.GetRowPtr(y) + x * 4, argb, 4);
            }
        control->RebuildMipMap();
        control->UploadTexture(true);
        splats.GetAlphaTextures() = {PPtr<Texture2D>(control)};
        splats.RebuildBaseMap(true);
        return *data;
    }

    void PlaceTerrain(TerrainData& data, float splatDistance,
                      const ColorRGBAf& sun = ColorRGBAf(1, 0.95f, 0.85f, 1))
    {
        GameObject* object = CreateGameObjectWithComponents("Terrain", {"Transform", nullptr});
        Keep(object);
        m_Terrain.terrainData = &data;
        m_Terrain.gameObject = object;
        m_Terrain.pixelError = 2;
        m_Terrain.splatDistance = splatDistance;
        m_Manager.AddTerrain(m_Terrain);
        AddDirectionalLight(Vector3f(-0.3f, -1.0f, -0.4f), sun, 0.8f);
    }

    TerrainManager m_Manager;
    ITerrainManager* m_Previous = nullptr;
    SceneTerrain m_Terrain;
};
} // namespace

// Seen from above: near patches with the four layers in one splat pass, the rest of the frame
// with the base map (the splat distance ends half-way).
TEST_F(TerrainRenderingTest, FourLayersSeenFromAbove)
{
    TerrainData& data = MakeFourLayerTerrain();
    PlaceTerrain(data, 1e6f);
    MakeCamera("Above", Vector3f(64, 170, 64), Vector3f(64, 0, 64.5f));
    RenderFrame();
    ExpectFrameMatchesGolden("terrain-four-layers");
    EXPECT_FALSE(m_Terrain.GetCameraSets().empty());
}

TEST_F(TerrainRenderingTest, DistantPatchesDrawTheBaseMap)
{
    TerrainData& data = MakeFourLayerTerrain();
    PlaceTerrain(data, 0);
    MakeCamera("Above", Vector3f(64, 170, 64), Vector3f(64, 0, 64.5f));
    RenderFrame();
    ExpectFrameMatchesGolden("terrain-base-map");
}

// The splat passes take the scene's lights: the sun's colour tints the near patches, and they
// are as bright as the base map the distant patches draw under the same light.
TEST_F(TerrainRenderingTest, SplatPassesAreLitByTheSceneLights)
{
    struct Shot
    {
        const char* name;
        float splatDistance;
        ColorRGBAf sun;
    };
    const Shot shots[] = {{"near, white sun", 1e6f, ColorRGBAf(1, 1, 1, 1)},
                          {"near, red sun", 1e6f, ColorRGBAf(1, 0.3f, 0.3f, 1)},
                          {"far, white sun", 0, ColorRGBAf(1, 1, 1, 1)}};
    double mean[3][3] = {};
    for (int s = 0; s < 3; ++s)
    {
        SCOPED_TRACE(shots[s].name);
        TerrainData& data = MakeFourLayerTerrain();
        PlaceTerrain(data, shots[s].splatDistance, shots[s].sun);
        MakeCamera("Above", Vector3f(64, 170, 64), Vector3f(64, 0, 64.5f));
        RenderFrame();
        const std::vector<uint8_t> frame = ReadFrame();
        // The terrain's square in the middle of the frame.
        int count = 0;
        for (int y = 16; y < 48; ++y)
            for (int x = 32; x < 64; ++x, ++count)
                for (int c = 0; c < 3; ++c)
                    mean[s][c] += frame[((size_t)y * kRenderGoldenWidth + x) * 4 + c];
        for (double& channel : mean[s])
            channel /= count;
        // A fresh scene for the next shot.
        TearDown();
        SetUp();
    }
    EXPECT_LT(mean[1][1], mean[0][1] * 0.6) << "green under the red sun";
    EXPECT_GT(mean[1][0] / mean[0][0], mean[1][1] / mean[0][1] + 0.2) << "the red sun tints the ground";
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(mean[0][c], mean[2][c], 0.12 * mean[2][c] + 4) << "near and far patches, channel " << c;
}

TEST_F(TerrainRenderingTest, PassMaterialsPerFourLayers)
{
    const int control = FastPropertyName::GetID("_Control"), splat0 = FastPropertyName::GetID("_Splat0");
    const int splat1 = FastPropertyName::GetID("_Splat1");
    // Five layers: two passes, the second of the add-pass shader one queue later, its control
    // map the second alphamap and only its first layer set.
    TerrainData& data = MakeFourLayerTerrain();
    SplatDatabase& splats = data.GetSplatDatabase();
    splats.GetSplatPrototypes().push_back(splats.GetSplatPrototypes()[1]);
    Texture2D* second = splats.MakeAlphaTexture(ColorRGBAf(0, 0, 0, 0));
    Keep(second);
    splats.GetAlphaTextures().push_back(PPtr<Texture2D>(second));
    SplatPassMaterials materials(&data);
    int passes = 0;
    Material** slots = materials.PassMaterials(nullptr, passes);
    ASSERT_EQ(passes, 2);
    EXPECT_STREQ(slots[0]->GetShader()->GetName(), "Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass");
    EXPECT_STREQ(slots[1]->GetShader()->GetName(), "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass");
    // The shaders' queues are "Geometry-100" and "Geometry-99"; a pass adds its index.
    EXPECT_EQ(slots[0]->GetCustomRenderQueue(), 1900);
    EXPECT_EQ(slots[1]->GetCustomRenderQueue(), 1902);
    EXPECT_EQ(slots[1]->GetTexture(control), second);
    EXPECT_EQ(slots[1]->GetTexture(splat0), splats.GetSplatPrototypes()[4].texture.Dereference());
    EXPECT_EQ(slots[1]->GetTexture(splat1), nullptr);
    // Asked again: the same materials.
    Material* first = slots[0];
    EXPECT_EQ(materials.PassMaterials(nullptr, passes)[0], first);
    EXPECT_STREQ(materials.BaseMapMaterial(nullptr)->GetShader()->GetName(), "Diffuse");

    // No layers: one pass, its first layer cleared and no control map.
    splats.GetSplatPrototypes().clear();
    SplatPassMaterials bare(&data);
    slots = bare.PassMaterials(nullptr, passes);
    ASSERT_EQ(passes, 1);
    EXPECT_EQ(slots[0]->GetTexture(control), nullptr);
    EXPECT_EQ(slots[0]->GetTexture(splat0), nullptr);
}
