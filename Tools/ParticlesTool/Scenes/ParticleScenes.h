#pragma once

// Particle systems set up for the particle tool, its tests and benchmarks: a simulation scene of
// varied systems whose arrays are checksummed, and single systems for the render modes.

#include <cstddef>
#include <cstdint>

class GameObject;
class JobScheduler;
class Material;
class ParticleArrays;
class ParticleSystem;
class ParticleSystemRenderer;
class Texture2D;

// 64-bit FNV-1a over the bytes of every array of the particles, continuing from hash.
constexpr uint64_t kFnv1aOffsetBasis = 0xCBF29CE484222325ull;
uint64_t ChecksumParticles(const ParticleArrays& particles, uint64_t hash = kFnv1aOffsetBasis);

// System number index of the simulation scene: emission rates, bursts, lifetimes, speeds, sizes,
// gravity, colour over lifetime, a texture sheet and world or local simulation vary with it; the
// seed is fixed (the generator reseeded), so a run replays exactly.
void ConfigureSimulationSystem(ParticleSystem& system, int index);

// Both generators (Initial and Shape) from the settings' seed, as a restart does: a system whose
// seed is set after it loaded replays the same particles whatever systems were made before it.
void ReseedParticleSystem(ParticleSystem& system);

// What the render tests and the tool draw: a looping fountain with a ranged start speed, size
// and lifetime and gravity, pointing along the system's z axis.
void ConfigureFountainSystem(ParticleSystem& system);
// The fountain fading out over each particle's life (colour over lifetime).
void AddFadeOut(ParticleSystem& system);
// A 4 x 2 texture sheet played once over each particle's life.
void AddSheetAnimation(ParticleSystem& system);

// The drawn fountain: a game object at (-0.8, 0, 0) whose system points up, tilted sideways so
// that gravity bends each start speed into its own arc, with quads of 0.5 to 0.9 drawn with the
// material in the render mode. It plays at once.
GameObject* MakeFountainObject(Material* material, int renderMode);
// tilesX x tilesY tiles of tileSize pixels, each a soft disc: white for a single tile; along the
// tiles of a sheet shrinking and turning from yellow to red (tiles count from the top row).
Texture2D* MakeParticleSpotTexture(int tilesX, int tilesY, int tileSize);
// The player's particle steps for frames of dt.
void StepParticleFrames(int frames, float dt, JobScheduler* scheduler = nullptr);
