// Particle systems drawn on Mesa with the sample "Particles/Alpha Blended" shader: one frame per
// render mode, a texture-sheet animation and colour over lifetime, and a legacy emitter's
// particles through its renderer, compared with the goldens beside these tests
// (tests/Camera/RenderLoopTestSupport.h says how).

#include "Runtime/Camera/Camera.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Particles/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/ParticleAnimator.h"
#include "Runtime/Particles/ParticleRenderer.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tools/ParticlesTool/Scenes/ParticleScenes.h"
#include "tests/Camera/RenderLoopTestSupport.h"
#include "tests/Particles/ParticleTestFixture.h"

namespace
{
class ParticleRenderingTest : public RenderLoopTest
{
  protected:
    void SetUp() override
    {
        RenderLoopTest::SetUp();
        // The previous physics interface is kept for TearDown. m_Gravity is a member of the
        // fixture and dies with it, so it must not stay installed.
        m_PreviousPhysics = SetIPhysics(&m_Gravity);
        m_Shader = LoadSampleShader("Particle-AlphaBlended.shader");
    }
    void TearDown() override
    {
        // Waits for running particle jobs before the objects they work on are torn down. Physics
        // is put back last, so gravity stays available for as long as the systems exist.
        ParticleSystem::SyncJobs();
        RenderLoopTest::TearDown();
        SetIPhysics(m_PreviousPhysics);
    }

    Texture2D* MakeSpotTexture(int tilesX, int tilesY, int tileSize)
    {
        Texture2D* texture = MakeParticleSpotTexture(tilesX, tilesY, tileSize);
        Keep(texture);
        return texture;
    }

    // Each call makes a material of its own, so the texture of one fountain does not change
    // another. The cast is valid because the lookup asks for exactly the ParticleSystem class; the
    // object must have that component, as the result is dereferenced unchecked.
    ParticleSystem& MakeFountain(int renderMode, Texture2D* texture)
    {
        Material* material = MakeMaterial(m_Shader);
        material->SetTexture(FastPropertyName::GetID("_MainTex"), texture);
        GameObject* gameObject = MakeFountainObject(material, renderMode);
        Keep(gameObject);
        return *static_cast<ParticleSystem*>(gameObject->FindComponentOfExactClass(ParticleSystem::kClassID));
    }

    // A fixed step of 1/30 s keeps the pictures independent of the real clock; the 45 frames used
    // below make 1.5 s.
    static void Simulate(int frames) { StepParticleFrames(frames, 1.0f / 30.0f); }

    Shader* m_Shader = nullptr;
    TestParticleGravity m_Gravity;
    IPhysics* m_PreviousPhysics = nullptr;
};
} // namespace

TEST_F(ParticleRenderingTest, EachRenderModeDrawsTheFountain)
{
    // The camera changes with the mode: horizontal quads lie flat and would be seen almost edge-on
    // from a height of 1.5, so they are viewed from 5. The vertical ones are seen from the side
    // and above.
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
            system.GetRenderer()->SetLengthScale(1.5f);
            system.GetRenderer()->SetVelocityScale(0.2f);
        }
        Simulate(45);
        // Stops before the comparison if too few particles are alive for the picture to show the
        // mode.
        ASSERT_GT(system.GetParticleCount(), 8u);
        RenderFrame();
        ExpectFrameMatchesGolden(row.golden);
        // The objects of earlier rows are still there, so both are switched off; otherwise the
        // next row's frame would contain this fountain and this camera too.
        system.GetGameObject()->Deactivate();
        camera.GetGameObject()->Deactivate();
    }
}

TEST_F(ParticleRenderingTest, MeshParticlesDrawOneCubeEach)
{
    MakeCamera("Mesh", Vector3f(0, 1.5f, -5), Vector3f(0, 1.3f, 0));
    ParticleSystem& system = MakeFountain(kParticleRenderMesh, MakeSpotTexture(1, 1, 16));
    system.GetRenderer()->SetMesh(0, PPtr<Mesh>(m_Cube));
    // Mesh particles are drawn from the cached meshes, so the cache is rebuilt once the cube is
    // set and before the frame is rendered.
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
        // The sheet's system and camera must not show up in the fade picture rendered next.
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

// A rising, fading plume of an ellipsoid emitter with its animator, drawn by the legacy renderer
// as camera-facing quads; then, stretched along their velocity.
TEST_F(ParticleRenderingTest, TheLegacyRendererDrawsAnEmittersParticles)
{
    // Positions, velocities and rotations are drawn at random, so the generators start from a
    // known state; otherwise emitters run by earlier tests would change the picture.
    ParticleEmitter::ResetRandomGenerators();
    Material* material = MakeMaterial(m_Shader);
    material->SetTexture(FastPropertyName::GetID("_MainTex"), MakeSpotTexture(1, 1, 16));
    MakeCamera("Legacy", Vector3f(0, 1.5f, -5), Vector3f(0, 1.3f, 0));
    GameObject* plume = CreateGameObjectWithComponents(
        "Plume", {"Transform", "EllipsoidParticleEmitter", "ParticleAnimator", "ParticleRenderer", nullptr});
    Keep(plume);
    plume->QueryTransform()->SetPosition(Vector3f(0, 0.3f, 0));
    auto& emitter = *static_cast<EllipsoidParticleEmitter*>(
        plume->FindComponentOfExactClass(EllipsoidParticleEmitter::kClassID));
    emitter.ellipsoid = Vector3f(0.4f, 0.1f, 0.4f);
    emitter.minSize = 0.25f;
    emitter.maxSize = 0.45f;
    emitter.minEnergy = 1.2f;
    emitter.maxEnergy = 1.6f;
    // Equal minimum and maximum leave no chance in the rate, while size, energy and velocity still
    // vary between particles.
    emitter.SetMinEmission(20);
    emitter.SetMaxEmission(20);
    emitter.SetLocalVelocity(Vector3f(0, 1.6f, 0));
    emitter.rndVelocity = Vector3f(0.3f, 0.2f, 0.3f);
    emitter.rndRotation = true;
    // The fields above are written directly, so the emitter gets to check them before it starts
    // emitting.
    emitter.CheckConsistency();
    auto& animator =
        *static_cast<ParticleAnimator*>(plume->FindComponentOfExactClass(ParticleAnimator::kClassID));
    animator.animateColor = true;
    // Five colours spread over a particle's life. Alpha falls from 255 to 0, so a particle has
    // faded out by the time it dies and does not pop away.
    const ColorRGBA32 keys[5] = {
        {255, 240, 120, 255}, {255, 180, 60, 230}, {240, 90, 40, 180}, {160, 60, 60, 110}, {80, 40, 60, 0}};
    for (int k = 0; k < 5; ++k)
        animator.colorKeys[k] = keys[k];
    animator.damping = 0.8f;
    auto& renderer =
        *static_cast<ParticleRenderer*>(plume->FindComponentOfExactClass(ParticleRenderer::kClassID));
    renderer.SetMaterial(PPtr<Material>(material), 0);
    emitter.SetEmit(true);
    for (int frame = 0; frame < 45; ++frame)
        ParticleEmitter::UpdateAll(1.0f / 30.0f);
    // 1.5 s at 20 a second is about 30 particles. With energies from 1.2 s up, those of the first
    // 0.3 s may already be dead, which still leaves well over 15.
    ASSERT_GT(emitter.GetParticles().size(), 15u);
    RenderFrame();
    ExpectFrameMatchesGolden("legacy-particles");

    // No update runs between the two frames, so both pictures show the same particles and differ
    // only through these renderer fields.
    renderer.renderMode = kParticleRenderStretch;
    renderer.lengthScale = 1.0f;
    renderer.velocityScale = 0.15f;
    RenderFrame();
    ExpectFrameMatchesGolden("legacy-particles-stretch");
}
