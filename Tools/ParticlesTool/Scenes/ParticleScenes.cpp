/*
 * Sets up particle systems with fixed seeds and steps and hashes them, so that a run can be
 * repeated and compared. One setup derives varied systems from an index; the other makes a tilted
 * fountain, to which fading or sheet animation can be added before stepping. Settings are written
 * first and the generator is seeded from them afterwards, because seeding reads the seed stored
 * there. Stepping drives all systems together, one whole frame at a time. The checksum then folds
 * the particle arrays into a running hash that the caller carries from one system to the next.
 */
#include "Tools/ParticlesTool/Scenes/ParticleScenes.h"

#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Particles/Modules/ColorModule.h"
#include "Runtime/Particles/Modules/UVModule.h"
#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace
{
// FNV-1a: each byte is XORed in before the multiplication, and the order of the two is what sets
// it apart from FNV-1. The caller passes the hash so far, so calls can be chained; zero bytes
// return it unchanged.
uint64_t HashBytes(const void* data, size_t size, uint64_t hash)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i)
    {
        hash ^= bytes[i];
        hash *= 0x100000001B3ull;
    }
    return hash;
}

// Hashes the raw memory of the elements, so any difference in bits counts, even 0.0 against -0.0.
// The length is not mixed in. An element type with padding or pointers would make the result
// differ between runs.
template <class T> uint64_t HashArray(const dynamic_array<T>& array, uint64_t hash)
{
    return HashBytes(array.data(), array.size() * sizeof(T), hash);
}

// A random range between two constants. Each bound sits in the first key of its curve, and
// BuildCurves has to run after both are written.
MinMaxCurve TwoScalars(float low, float high)
{
    MinMaxCurve curve;
    curve.minMaxState = kMinMaxCurveTwoScalars;
    curve.minCurve.m_Curve[0].value = low;
    curve.maxCurve.m_Curve[0].value = high;
    curve.BuildCurves();
    return curve;
}

// Goes from opaque pale yellow to orange with alpha 0, so particles vanish as they change color.
GradientNEW FadeOut()
{
    GradientNEW gradient;
    gradient.m_Keys[0] = ColorRGBA32(255, 240, 160, 255);
    gradient.m_Keys[1] = ColorRGBA32(255, 90, 30, 0);
    return gradient;
}
} // namespace

// The order of the arrays is part of the result: adding, removing or moving a line changes every
// checksum recorded before.
uint64_t ChecksumParticles(const ParticleArrays& particles, uint64_t hash)
{
    hash = HashArray(particles.position, hash);
    hash = HashArray(particles.velocity, hash);
    hash = HashArray(particles.animatedVelocity, hash);
    hash = HashArray(particles.axisOfRotation, hash);
    hash = HashArray(particles.rotation, hash);
    hash = HashArray(particles.rotationalSpeed, hash);
    hash = HashArray(particles.size, hash);
    hash = HashArray(particles.color, hash);
    hash = HashArray(particles.randomSeed, hash);
    hash = HashArray(particles.lifetime, hash);
    hash = HashArray(particles.startLifetime, hash);
    for (int a = 0; a < particles.GetEmitAccumulatorCount(); ++a)
        hash = HashArray(particles.emitAccumulator[a], hash);
    return hash;
}

// Varies the settings by remainders of the index, so neighbours differ and the mix repeats every
// 60 systems, apart from the seed. Index 7, for example, gets a length of 4 s, lifetimes of 0.5 to
// 2 s, speeds of 1 to 5, gravity at 0.5, a rate of 50 and one burst.
void ConfigureSimulationSystem(ParticleSystem& system, int index)
{
    ParticleSystemSerializedState& settings = system.GetSettings();
    settings.randomSeed = 1000u + uint32_t(index);
    settings.lengthInSec = 1.0f + float(index % 4);
    settings.moveWithTransform = index % 3 != 0;
    settings.looping = index % 5 != 4;
    InitialModule& initial = system.GetInitialModule();
    initial.startLifetime = TwoScalars(0.5f, 1.0f + float(index % 3));
    initial.startSpeed = TwoScalars(1.0f, 2.0f + float(index % 4));
    initial.startSize = TwoScalars(0.1f, 0.3f);
    initial.startRotation = TwoScalars(-1.0f, 1.0f);
    initial.gravityModifier = float(index % 2) * 0.5f;
    initial.maxNumParticles = 2000;
    EmissionModule& emission = system.GetEmissionModule();
    emission.rate = MakeScalarMinMaxCurve(20.0f + 15.0f * float(index % 5));
    // Gives 0, 1 or 2 bursts; both times are filled in below whatever the count.
    emission.burstCount = uint8_t(index % 3);
    emission.burstTime[0] = 0.0f;
    emission.burstTime[1] = 0.5f;
    ColorModule& color = system.GetColorModule();
    // Color runs on even indices and the sheet on 1, 5, 9 and so on, so no system here has both.
    color.enabled = index % 2 == 0;
    color.gradient.minMaxState = kMinMaxGradientGradient;
    color.gradient.maxGradient = FadeOut();
    UVModule& sheet = system.GetUVModule();
    sheet.enabled = index % 4 == 1;
    sheet.tilesX = 4;
    sheet.tilesY = 2;
    sheet.CheckConsistency();
    // Comes last because it reads the seed written at the top.
    initial.Reseed(settings);
}

// Seeds the shape module as well, where the configure functions here seed only the initial module.
void ReseedParticleSystem(ParticleSystem& system)
{
    system.GetInitialModule().Reseed(system.GetSettings());
    system.GetShapeModule().Reseed(system.GetSettings());
}

void ConfigureFountainSystem(ParticleSystem& system)
{
    ParticleSystemSerializedState& settings = system.GetSettings();
    settings.randomSeed = 4242;
    settings.lengthInSec = 2.0f;
    InitialModule& initial = system.GetInitialModule();
    initial.startLifetime = TwoScalars(0.8f, 1.4f);
    initial.startSpeed = TwoScalars(2.0f, 4.0f);
    initial.startSize = TwoScalars(0.15f, 0.35f);
    initial.startRotation = TwoScalars(0.0f, 3.0f);
    initial.gravityModifier = 0.5f;
    initial.startColor.maxColor = ColorRGBA32(255, 220, 140, 255);
    system.GetEmissionModule().rate = MakeScalarMinMaxCurve(40.0f);
    // The generator took a seed when the system awoke; this one replays whatever came before.
    initial.Reseed(settings);
}

// The gradient state has to be set too, since it selects which of the color settings is used.
void AddFadeOut(ParticleSystem& system)
{
    ColorModule& color = system.GetColorModule();
    color.enabled = true;
    color.gradient.minMaxState = kMinMaxGradientGradient;
    color.gradient.maxGradient = FadeOut();
}

void AddSheetAnimation(ParticleSystem& system)
{
    UVModule& sheet = system.GetUVModule();
    sheet.enabled = true;
    sheet.tilesX = 4;
    sheet.tilesY = 2;
    // The frame follows a curve over the particle's life, leaving 0 with slope 1 and arriving with
    // slope 1. The keys are edited directly, so the curve's cache must be invalidated afterwards.
    sheet.frameOverTime.minMaxState = kMinMaxCurveCurve;
    sheet.frameOverTime.maxCurve.m_Curve[0].value = 0.0f;
    sheet.frameOverTime.maxCurve.m_Curve[0].outSlope = 1.0f;
    sheet.frameOverTime.maxCurve.m_Curve[1].inSlope = 1.0f;
    sheet.frameOverTime.maxCurve.InvalidateCache();
    sheet.CheckConsistency();
}

// Starts from the plain fountain, then replaces its size and rate with larger, fewer particles: 16
// per second living 0.8 to 1.4 s keeps about 13 to 22 alive. The system is returned already
// playing.
GameObject* MakeFountainObject(Material* material, int renderMode)
{
    GameObject* gameObject =
        CreateGameObjectWithComponents("Fountain", {"Transform", "ParticleSystem", nullptr});
    ParticleSystem& system =
        *static_cast<ParticleSystem*>(gameObject->FindComponentOfExactClass(ParticleSystem::kClassID));
    ConfigureFountainSystem(system);
    system.GetInitialModule().startSize = TwoScalars(0.5f, 0.9f);
    system.GetEmissionModule().rate = MakeScalarMinMaxCurve(16.0f);
    Transform& transform = *gameObject->QueryTransform();
    transform.SetPosition(Vector3f(-0.8f, 0.0f, 0.0f));
    // Turns the Z axis to a direction 0.45 radians, about 26 degrees, from vertical towards +X.
    // The object stands left of the center, so the fountain leans back across the view.
    transform.SetRotation(FromToRotation(Vector3f::zAxis, Vector3f(std::sin(0.45f), std::cos(0.45f), 0.0f)));
    ParticleSystemRenderer& renderer = *system.GetRenderer();
    renderer.SetRenderMode(renderMode);
    renderer.SetMaterial(PPtr<Material>(material), 0);
    system.Play();
    return gameObject;
}

// Draws one soft round spot per tile. From the first tile to the last the spots shrink and lose
// green, so the frames of an animation can be told apart.
Texture2D* MakeParticleSpotTexture(int tilesX, int tilesY, int tileSize)
{
    Texture2D* texture = CreateObjectFromCode<Texture2D>();
    const int width = tilesX * tileSize, height = tilesY * tileSize;
    texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1);
    uint8_t* pixels = texture->GetRawImageData();
    const int tiles = tilesX * tilesY;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Image rows count from the bottom.
            const int tile = ((height - 1 - y) / tileSize) * tilesX + x / tileSize;
            // Runs from 0 at the first tile to 1 at the last, taking the radius from 0.5 to 0.2 of
            // a tile. A single tile gets 0, which avoids dividing by zero.
            const float share = tiles > 1 ? float(tile) / float(tiles - 1) : 0.0f;
            const float radius = 0.5f - 0.3f * share;
            // Adding 0.5 measures from the pixel's center, which keeps the spot symmetric: 16
            // pixels run from -0.46875 to 0.46875.
            const float dx = (float(x % tileSize) + 0.5f) / float(tileSize) - 0.5f;
            const float dy = (float(y % tileSize) + 0.5f) / float(tileSize) - 0.5f;
            // Alpha falls in a straight line from the middle to 0 at the radius; the clamp keeps
            // pixels beyond it from going negative.
            const float alpha = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy) / radius, 0.0f, 1.0f);
            uint8_t* p = pixels + (size_t(y) * size_t(width) + size_t(x)) * 4;
            p[0] = 255;
            p[1] = uint8_t(255.0f * (1.0f - 0.8f * share));
            p[2] = uint8_t(tiles > 1 ? 60 : 255);
            p[3] = uint8_t(255.0f * alpha);
        }
    // Follows the pixel writes, so that they are part of what is applied.
    texture->Apply(false, false);
    return texture;
}

// Each update is ended before the next begins, so a frame builds on the finished one before it.
// Zero frames do nothing.
void StepParticleFrames(int frames, float dt, JobScheduler* scheduler)
{
    for (int i = 0; i < frames; ++i)
    {
        ParticleUpdateFrame frame;
        frame.deltaTime = dt;
        frame.scheduler = scheduler;
        ParticleSystem::BeginUpdateAll(frame);
        ParticleSystem::EndUpdateAll();
    }
}
