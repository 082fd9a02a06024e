#pragma once

// Particles turned into vertices. Quad modes write four ParticleVertex per particle into a
// chunk of the device's streaming buffer, in camera space (drawn with the identity view); mesh
// particles write one copy of a mesh per particle in the system's simulation space (drawn with
// the simulation-to-world matrix). The per-draw terms are computed once in ParticleRenderParams.

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Math/Vector4f.h"

#include <cstddef>
#include <cstdint>

class Camera;
class GfxDevice;
class Mesh;
class ParticleArrays;
class VertexChannelBindings;
struct ParticleRenderValues;

enum ParticleRenderMode : int
{
    kParticleRenderBillboard = 0,
    kParticleRenderStretch = 1,
    kParticleRenderHorizontalBillboard = 2,
    kParticleRenderVerticalBillboard = 3,
    kParticleRenderMesh = 4,
};

// The quad vertex, channel mask 0x2F (position, normal, colour, UV0, tangent):
//
//   0  position  camera space        24  colour (render colour)     36  tangent: (u, v) of the
//   12 normal    world space, not    28  UV0 of the corner in the       corner in the next sheet
//                normalized              current sheet frame            frame, the blend, 0
struct ParticleVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    Vector2f uv;
    Vector4f uvNext;
};
static_assert(sizeof(ParticleVertex) == 52);
static_assert(offsetof(ParticleVertex, color) == 24 && offsetof(ParticleVertex, uvNext) == 36);

constexpr uint32_t kParticleVertexChannels = 0x2Fu;
// Quads of one chunk of the streaming buffer (not 5334: 4 x 5334 vertices would not fit).
constexpr size_t kParticleMaxQuadsPerChunk = 5333;
constexpr int kParticleMaxMeshes = 4;

// What of the current camera the size clamp and the stretch need.
struct ParticleCameraInfo
{
    // World distance across the pixel rect at the near plane.
    float viewportWidthAtNear = 1.0f;
    float nearPlane = 0.3f;
    bool orthographic = false;
    Vector3f velocity = Vector3f::zero;
};
ParticleCameraInfo GetParticleCameraInfo(const Camera& camera);

// The renderer's settings one draw reads.
struct ParticleRenderSettings
{
    int renderMode = kParticleRenderBillboard;
    float maxParticleSize = 0.5f;
    float cameraVelocityScale = 0.0f;
    float velocityScale = 0.0f;
    float lengthScale = 2.0f;
    float normalDirection = 1.0f;
};

struct ParticleRenderParams
{
    // The device's view matrix when the draw began.
    Matrix4x4f viewMatrix;
    // The camera velocity rotated into view space.
    Vector3f cameraVelocity;
    ParticleRenderSettings settings;
    const uint16_t* meshIndices[kParticleMaxMeshes] = {};
    int meshIndexCount[kParticleMaxMeshes] = {};
    Mesh* meshes[kParticleMaxMeshes] = {};
    int tilesX = 1;
    int tilesY = 1;
    // Quad size = min(render size, scale * view depth + offset).
    float sizeScale = 0.0f;
    float sizeOffset = 0.0f;
    float tileCount = 1.0f;
    float invTilesX = 1.0f;
    float invTilesY = 1.0f;
    // The oriented modes' axes in view space.
    Vector3f axisA;
    Vector3f axisB;
    bool hasSheetFrames = false;
    // Normal = offset + blend * (corner direction in world space).
    float normalBlend = 0.0f;
    Vector3f normalOffset;
};

void BuildParticleRenderParams(ParticleRenderParams& params, const ParticleRenderSettings& settings,
                               const Matrix4x4f& viewMatrix, const ParticleCameraInfo& camera, int tilesX,
                               int tilesY, bool hasSheetFrames);

// The vertices of particles first .. end-1 for the quad mode of the settings, four each from
// out on; a mode other than the quad modes writes nothing. modelView = view * simulation-to-world,
// inverseView the inverse of the view matrix.
void GenerateParticleGeometry(ParticleVertex* out, const ParticleRenderParams& params,
                              const ParticleArrays& particles, const ParticleRenderValues& values,
                              size_t first, size_t end, const Matrix4x4f& modelView,
                              const Matrix4x4f& inverseView);

// The quads of particles 0 .. count-1, in chunks of at most kParticleMaxQuadsPerChunk through the
// device's streaming buffer, each drawn with the identity view (the view matrix of the params put
// back after). Stops at the first chunk the device refuses.
void DrawParticleQuads(GfxDevice& device, const ParticleRenderParams& params, const ParticleArrays& particles,
                       const ParticleRenderValues& values, size_t count, const Matrix4x4f& modelView,
                       const Matrix4x4f& inverseView, const VertexChannelBindings& channels);

// Mesh particles, in chunks of the streaming buffer (at most 32000 indices and 65536 vertices
// each); simulationToWorld becomes the world matrix of every chunk. Stops at the first chunk the
// device refuses.
void DrawMeshParticles(GfxDevice& device, const ParticleArrays& particles, const ParticleRenderValues& values,
                       const ParticleRenderParams& params, const VertexChannelBindings& channels,
                       const Matrix4x4f& simulationToWorld);
