// Particle systems drawn on Mesa with the sample "Particles/Alpha Blended" shader: one frame per
// render mode, a texture-sheet animation and colour over lifetime, compared with the goldens
// beside these tests (tests/Camera/RenderLoopTestSupport.h says how).

#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tools/ParticlesTool/Scenes/ParticleScenes.h"
#include "tests/Camera/RenderLoopTestSupport.h"
#include "tests/Particles/ParticleTestFixture.h"

#include <algorithm>
#include <cmath>

namespace
{
class ParticleRenderingTest : public RenderLoopTest
{
  protected:
    void SetUp() override
    {
        RenderLoopTest::SetUp();
        m_PreviousPhysics = SetIPhysics(&m_Gravity);
        m_Shader = LoadSampleShader("Particle-AlphaBlended.shader");
    }
    void TearDown() override
    {
        ParticleSystem::SyncJobs();
        RenderLoopTest::TearDown();
        SetIPhysics(m_PreviousPhysics);
    }

    // width x height of tilesX x tilesY tiles, each a soft disc: white in a single tile, shrinking
    // and turning from yellow to red along the tiles of a sheet.
    Texture2D* MakeSpotTexture(int tilesX, int tilesY, int tileSize)
    {
        Texture2D* texture = CreateObjectFromCode<Texture2D>();
        Keep(texture);
        const int width = tilesX * tileSize, height = tilesY * tileSize;
        texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1);
        uint8_t* pixels = texture->GetRawImageData();
        const int tiles = tilesX * tilesY;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                // Tiles count from the top row; image rows from the bottom.
                const int column = x / tileSize, row = (height - 1 - y) / tileSize;
                const int tile = row * tilesX + column;
                const float share = tiles > 1 ? float(tile) / float(tiles - 1) : 0.0f;
                const float radius = 0.5f - 0.3f * share;
                const float dx = (float(x % tileSize) + 0.5f) / float(tileSize) - 0.5f;
                const float dy = (float(y % tileSize) + 0.5f) / float(tileSize) - 0.5f;
                const float alpha = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy) / radius, 0.0f, 1.0f);
                uint8_t* p = pixels + (size_t(y) * width + x) * 4;
                p[0] = 255;
                p[1] = uint8_t(255.0f * (1.0f - 0.8f * share));
                p[2] = uint8_t(tiles > 1 ? 60.0f : 255.0f);
                p[3] = uint8_t(255.0f * alpha);
            }
        texture->Apply(false, false);
        return texture;
    }

    // A fountain pointing up from the origin, its quads large enough for the small frame.
    ParticleSystem& MakeFountain(int renderMode, Texture2D* texture)
    {
        GameObject* gameObject =
            CreateGameObjectWithComponents("Fountain", {"Transform", "ParticleSystem", nullptr});
        Keep(gameObject);
        ParticleSystem& system =
            *static_cast<ParticleSystem*>(gameObject->FindComponentOfExactClass(ParticleSystem::kClassID));
        ConfigureFountainSystem(system);
        MinMaxCurve size;
        size.minMaxState = kMinMaxCurveTwoScalars;
        size.minCurve.m_Curve[0].value = 0.5f;
        size.maxCurve.m_Curve[0].value = 0.9f;
        system.GetInitialModule().startSize = size;
        system.GetEmissionModule().rate = MakeScalarMinMaxCurve(16.0f);
        // Tilted sideways: gravity bends each speed into its own arc.
        gameObject->QueryTransform()->SetPosition(Vector3f(-0.8f, 0.0f, 0.0f));
        gameObject->QueryTransform()->SetRotation(
            FromToRotation(Vector3f::zAxis, Vector3f(std::sin(0.45f), std::cos(0.45f), 0.0f)));
        ParticleSystemRenderer& renderer = *system.GetRenderer();
        renderer.SetRenderMode(renderMode);
        Material* material = MakeMaterial(m_Shader);
        material->SetTexture(FastPropertyName::GetID("_MainTex"), texture);
        renderer.SetMaterial(PPtr<Material>(material), 0);
        system.Play();
        return system;
    }

    static void Simulate(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            ParticleUpdateFrame frame;
            frame.deltaTime = 1.0f / 30.0f;
            ParticleSystem::BeginUpdateAll(frame);
            ParticleSystem::EndUpdateAll();
        }
    }

    Shader* m_Shader = nullptr;
    TestParticleGravity m_Gravity;
    IPhysics* m_PreviousPhysics = nullptr;
};
} // namespace

TEST_F(ParticleRenderingTest, EachRenderModeDrawsTheFountain)
{
    const struct
    {
        const char* golden;
        int mode;
        Vector3f camera;
    } rows[] = {
        {"particles-billboard", kParticleRenderBillboard, Vector3f(0, 1.5f, -5)},
        {"particles-stretch", kParticleRenderStretch, Vector3f(0, 1.5f, -5)},
        {"particles-horizontal", kParticleRenderHorizontalBillboard, Vector3f(0, 5, -3.5f)},
        {"particles-vertical", kParticleRenderVerticalBillboard, Vector3f(2.5f, 3, -4)},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.golden);
        Texture2D* spot = MakeSpotTexture(1, 1, 16);
        Camera& camera = MakeCamera(row.golden, row.camera, Vector3f(0, 1.3f, 0));
        ParticleSystem& system = MakeFountain(row.mode, spot);
        if (row.mode == kParticleRenderStretch)
        {
            system.GetRenderer()->SetLengthScale(0.5f);
            system.GetRenderer()->SetVelocityScale(0.15f);
        }
        Simulate(45);
        ASSERT_GT(system.GetParticleCount(), 8u);
        RenderFrame();
        ExpectFrameMatchesGolden(row.golden);
        system.GetGameObject()->Deactivate();
        camera.GetGameObject()->Deactivate();
    }
}

TEST_F(ParticleRenderingTest, MeshParticlesDrawOneCubeEach)
{
    MakeCamera("Mesh", Vector3f(0, 1.5f, -5), Vector3f(0, 1.3f, 0));
    ParticleSystem& system = MakeFountain(kParticleRenderMesh, MakeSpotTexture(1, 1, 16));
    system.GetRenderer()->SetMesh(0, PPtr<Mesh>(m_Cube));
    system.GetRenderer()->RebuildMeshCache();
    Simulate(45);
    RenderFrame();
    ExpectFrameMatchesGolden("particles-mesh");
}

TEST_F(ParticleRenderingTest, ASheetAnimationAndAFadeOverTheParticlesLife)
{
    {
        Camera& camera = MakeCamera("Sheet", Vector3f(0, 1.5f, -5), Vector3f(0, 1.3f, 0));
        ParticleSystem& system = MakeFountain(kParticleRenderBillboard, MakeSpotTexture(4, 2, 16));
        AddSheetAnimation(system);
        Simulate(45);
        RenderFrame();
        ExpectFrameMatchesGolden("particles-sheet");
        system.GetGameObject()->Deactivate();
        camera.GetGameObject()->Deactivate();
    }
    MakeCamera("Fade", Vector3f(0, 1.5f, -5), Vector3f(0, 1.3f, 0));
    ParticleSystem& system = MakeFountain(kParticleRenderBillboard, MakeSpotTexture(1, 1, 16));
    AddFadeOut(system);
    Simulate(45);
    RenderFrame();
    ExpectFrameMatchesGolden("particles-fade");
}
