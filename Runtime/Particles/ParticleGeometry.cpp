/*
 * Turns particle arrays into vertices in the device's dynamic buffer and draws them chunk by
 * chunk, as quads or as copies of meshes. The render parameters are built first from the settings
 * and the camera, and both drawing paths then read them for size limits, sheet tiles, normals and
 * matrices. Quads are laid out in view space and drawn with an identity view matrix, while mesh
 * copies stay in simulation space and leave the transform to the device. In both paths a chunk is
 * requested, filled, released with its counts and drawn, in that order, and a refused chunk ends
 * the draw with the remaining particles left out.
 */
#include "Runtime/Particles/ParticleGeometry.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/VertexData.h"
#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/ParticleRenderValues.h"
#include "Runtime/Particles/XorShiftRandom.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// The tile of a sheet position as a whole number (a position off the sheet reads as tile 0).
uint32_t SheetTile(float position)
{
    // Written as a negated comparison so that NaN lands here along with the negative positions.
    if (!(position >= 0.0f))
        return 0;
    // The cap is 2^24, well inside uint32_t, because converting a float too large for the integer
    // type is undefined.
    return uint32_t(std::min(position, 16777216.0f));
}

// Corner UVs of tile k: left to right, top row first.
void TileCorners(const ParticleRenderParams& params, uint32_t k, Vector2f corners[4])
{
    // Needs tilesX of at least 1, which BuildParticleRenderParams ensures. On a 4 by 2 sheet, tile
    // 5 is row 1, column 1, so u runs from 0.25 to 0.5 and v from 0.5 down to 0. Nothing wraps k:
    // tile 8 of that sheet gets v from 0 to -0.5, which a repeating texture shows as the top row
    // again.
    const uint32_t tilesX = uint32_t(params.tilesX);
    const uint32_t row = k / tilesX;
    const uint32_t column = k - row * tilesX;
    const float u0 = float(column) * params.invTilesX;
    const float u1 = u0 + params.invTilesX;
    const float top = 1.0f - float(row) * params.invTilesY;
    const float bottom = top - params.invTilesY;
    corners[0] = Vector2f(u0, top);
    corners[1] = Vector2f(u1, top);
    corners[2] = Vector2f(u1, bottom);
    corners[3] = Vector2f(u0, bottom);
}

// A zero vector stays zero instead of dividing by zero, so a stretched quad with no usable width
// direction collapses to zero width rather than getting NaN corners.
Vector2f Normalize2D(float x, float y)
{
    const float length = std::sqrt(x * x + y * y);
    return length > 0.0f ? Vector2f(x / length, y / length) : Vector2f(0.0f, 0.0f);
}

Vector3f NormalizeOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 1e-5f ? v / length : Vector3f::zero;
}

// A mesh channel read vertex by vertex, or a constant (stride 0) when the mesh lacks it.
template <class T> struct MeshChannel
{
    // Not owned: it points into the mesh's vertex data or at the fallback constant, and either
    // must outlive the reads.
    const uint8_t* pointer = nullptr;
    size_t stride = 0;
    const T& operator[](size_t i) const { return *reinterpret_cast<const T*>(pointer + i * stride); }
};

// Falls back to the constant both when the channel is absent and when its format differs, since
// the data would otherwise be reinterpreted as the wrong type. The constant is kept by address, so
// pass an object that outlives the result, not a temporary.
template <class T>
MeshChannel<T> ReadChannel(const VertexData& data, int channel, int format, const T& constant)
{
    MeshChannel<T> out;
    const StrideIterator<T> it = data.MakeStrideIterator<T>(channel);
    if (it.IsNull() || data.GetChannel(channel).format != format)
    {
        out.pointer = reinterpret_cast<const uint8_t*>(&constant);
        return out;
    }
    out.pointer = it.pointer;
    out.stride = size_t(it.stride);
    return out;
}

// One usable mesh, prepared for reading. The pointers are borrowed from the mesh and the render
// parameters, so neither may change while the draw runs.
struct MeshSource
{
    uint32_t vertexCount = 0;
    const uint16_t* indices = nullptr;
    int indexCount = 0;
    MeshChannel<Vector3f> positions;
    MeshChannel<Vector3f> normals;
    MeshChannel<Vector4f> tangents;
    MeshChannel<ColorRGBA32> colors;
    MeshChannel<Vector2f> uvs;
};

// These fallbacks have namespace scope because ReadChannel keeps their addresses. White as the
// missing colour leaves the particle's tint unchanged: (255 + 1) * tint >> 8 is tint.
const Vector3f kNoNormal(0.0f, 0.0f, 0.0f);
const Vector4f kNoTangent(0.0f, 0.0f, 0.0f, 0.0f);
const ColorRGBA32 kNoColor(255, 255, 255, 255);
const Vector2f kNoUV(0.0f, 0.0f);

// Fills sources from the front and returns how many are usable. The first mesh that is null, has
// no indices or lacks float positions ends the list, so meshes after it are ignored even when they
// are good.
int BuildMeshSources(const ParticleRenderParams& params, MeshSource sources[kParticleMaxMeshes])
{
    int count = 0;
    for (int j = 0; j < kParticleMaxMeshes; ++j)
    {
        const Mesh* mesh = params.meshes[j];
        if (mesh == nullptr || params.meshIndexCount[j] == 0)
            break;
        const VertexData& data = mesh->GetVertexData();
        if (data.GetDataPtr() == nullptr || mesh->GetVertexCount() == 0 ||
            !data.HasChannel(kShaderChannelVertex) ||
            data.GetChannel(kShaderChannelVertex).format != kChannelFormatFloat)
            break;
        MeshSource& source = sources[count++];
        source.vertexCount = mesh->GetVertexCount();
        source.indices = params.meshIndices[j];
        // Rounded down to whole triangles: 100 indices become 99.
        source.indexCount = params.meshIndexCount[j] / 3 * 3;
        source.positions = ReadChannel(data, kShaderChannelVertex, kChannelFormatFloat, kNoNormal);
        source.normals = ReadChannel(data, kShaderChannelNormal, kChannelFormatFloat, kNoNormal);
        source.tangents = ReadChannel(data, kShaderChannelTangent, kChannelFormatFloat, kNoTangent);
        source.colors = ReadChannel(data, kShaderChannelColor, kChannelFormatColor, kNoColor);
        source.uvs = ReadChannel(data, kShaderChannelTexCoord0, kChannelFormatFloat, kNoUV);
    }
    return count;
}

// The source j with j / n <= r <= (j + 1) / n, the first that matches (0 when none does).
int ChooseMeshSource(uint32_t seed, int sourceCount)
{
    // The choice hangs on the particle's seed and the source count, so a particle keeps its mesh
    // from call to call. DrawMeshParticles relies on this, choosing once to size a chunk and again
    // to fill it. With 3 sources, r = 0.5 falls in 1/3 to 2/3 and gives source 1; a value right on
    // a border goes to the lower source.
    const float r = ParticleRandom01(seed, ParticleRandomProperty::kMeshOfMeshParticle);
    for (int j = 0; j < sourceCount; ++j)
        if (float(j) / float(sourceCount) <= r && r <= float(j + 1) / float(sourceCount))
            return j;
    return 0;
}

// Copies bytes, so the cursor needs no alignment. The caller must put the values in the order of
// the chunk's vertex layout.
template <class T> void Put(uint8_t*& cursor, const T& value)
{
    std::memcpy(cursor, &value, sizeof(T));
    cursor += sizeof(T);
}
} // namespace

// Gathers what stays the same for all particles of a draw. The quad axes and the camera velocity
// are taken into view space, where the corners are built.
void BuildParticleRenderParams(ParticleRenderParams& params, const ParticleRenderSettings& settings,
                               const Matrix4x4f& viewMatrix, const ParticleCameraInfo& camera, int tilesX,
                               int tilesY, bool hasSheetFrames)
{
    const Matrix4x4f& v = viewMatrix;
    params.viewMatrix = v;
    params.settings = settings;
    params.cameraVelocity = v.MultiplyVector3(camera.velocity);
    const float width = camera.viewportWidthAtNear * settings.maxParticleSize;
    if (camera.orthographic)
    {
        params.sizeScale = 0.0f;
        params.sizeOffset = width;
    }
    else
    {
        // View space looks down -z, so the limit sizeScale * z grows with distance and stays the
        // same share of the viewport's width. With a width of 0.3 at a near plane of 0.3 the scale
        // is -1, and a particle at z = -10 may be up to 10 across. An orthographic view needs just
        // the constant.
        params.sizeScale = -width / camera.nearPlane;
        params.sizeOffset = 0.0f;
    }
    params.tilesX = std::max(tilesX, 1);
    params.tilesY = std::max(tilesY, 1);
    params.tileCount = float(params.tilesX) * float(params.tilesY);
    params.invTilesX = 1.0f / float(params.tilesX);
    params.invTilesY = 1.0f / float(params.tilesY);
    params.hasSheetFrames = hasSheetFrames;
    const int mode = settings.renderMode;
    if (mode == kParticleRenderVerticalBillboard)
    {
        const Vector3f horizontal = NormalizeOrZero(Vector3f(v.Get(2, 2), 0.0f, -v.Get(0, 2)));
        params.axisA = v.MultiplyVector3(horizontal);
        params.axisB = v.GetAxisY();
    }
    else
    {
        params.axisA = -v.GetAxisX();
        params.axisB = v.GetAxisZ();
    }
    // A normalDirection of 0 gives normals that point out through the corners, 1 gives the quad's
    // common facing direction, and values between blend the two by cosine and sine.
    const float angle = settings.normalDirection * 90.0f * kDegreesToRadians;
    // Billboard corner directions have length sqrt 2, the other modes' have length 1. The factor
    // 0.7071 evens this out.
    params.normalBlend = (mode == kParticleRenderBillboard ? 0.70710677f : 1.0f) * std::cos(angle);
    Vector3f offsetDirection;
    if (mode == kParticleRenderHorizontalBillboard || mode == kParticleRenderVerticalBillboard)
        offsetDirection = NormalizeOrZero(Cross(params.axisA, params.axisB));
    else
    {
        Matrix4x4f inverseView;
        InvertMatrix4x4Affine(v, inverseView);
        offsetDirection = inverseView.MultiplyVector3(Vector3f::zAxis);
    }
    params.normalOffset = offsetDirection * std::sin(angle);
}

// Writes four vertices per particle, starting at out for particle first, so out needs room for 4 *
// (end - first). The mode test relies on the order of the enumerators, and a mode outside the
// range writes nothing.
void GenerateParticleGeometry(ParticleVertex* out, const ParticleRenderParams& params,
                              const ParticleArrays& particles, const ParticleRenderValues& values,
                              size_t first, size_t end, const Matrix4x4f& modelView,
                              const Matrix4x4f& inverseView)
{
    const ParticleRenderSettings& settings = params.settings;
    const int mode = settings.renderMode;
    if (mode < kParticleRenderBillboard || mode > kParticleRenderVerticalBillboard)
        return;
    static const Vector2f kWholeQuad[4] = {Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0), Vector2f(0, 0)};
    const bool frames = params.hasSheetFrames && values.sheetFrames != nullptr;
    for (size_t i = first; i < end; ++i, out += 4)
    {
        const Vector3f c = modelView.MultiplyPoint3(particles.position[i]);
        const float renderSize = values.sizes[i];
        // Limits the size on screen by the centre's depth. The unclamped renderSize is kept for
        // the stretch length below.
        const float size = std::min(renderSize, params.sizeScale * c.z + params.sizeOffset);
        const float h = 0.5f * size;

        Vector2f uv[4], uvNext[4];
        float blend = 0.0f;
        if (frames)
        {
            const float position = values.sheetFrames[i] * params.tileCount;
            const uint32_t k = SheetTile(position);
            TileCorners(params, k, uv);
            TileCorners(params, k + 1, uvNext);
            // The fraction is the weight of the next tile: position 5.25 shows tile 5 with a
            // quarter of tile 6 blended in.
            blend = position - float(k);
        }
        else
            for (int j = 0; j < 4; ++j)
                uv[j] = uvNext[j] = kWholeQuad[j];

        Vector3f corner[4], direction[4];
        if (mode == kParticleRenderBillboard)
        {
            const float sn = std::sin(particles.rotation[i]);
            const float cs = std::cos(particles.rotation[i]);
            // Rotation is in radians and turns clockwise on screen. At 0 the directions are (-1,
            // 1), (1, 1), (1, -1) and (-1, -1), matching the UV order, and half the size as factor
            // makes the side equal to size.
            direction[0] = Vector3f(sn - cs, sn + cs, 0.0f);
            direction[1] = Vector3f(sn + cs, cs - sn, 0.0f);
            direction[2] = -direction[0];
            direction[3] = -direction[1];
            for (int j = 0; j < 4; ++j)
                corner[j] = c + direction[j] * h;
        }
        else if (mode == kParticleRenderStretch)
        {
            Vector3f velocity =
                modelView.MultiplyVector3(particles.velocity[i] + particles.animatedVelocity[i]) -
                params.cameraVelocity * settings.cameraVelocityScale;
            const float speedSquared = SqrMagnitude(velocity);
            // At or below the speed threshold the tail stays on the centre, so the quad has no
            // area and does not show.
            Vector3f tail = c;
            Vector2f width(1.0f, 0.0f);
            if (speedSquared > 1e-5f)
            {
                // The unclamped size sets the length.
                const float speed = std::sqrt(speedSquared);
                // The length comes to speed * velocityScale + lengthScale * renderSize. With speed
                // 4, velocityScale 0.5, lengthScale 2 and size 1, the factor is 1 and the tail
                // lies 4 units behind.
                tail = c - velocity * (settings.velocityScale + settings.lengthScale * renderSize / speed);
                // These are the x and y of a cross product of centre and tail. The eye is the
                // view-space origin, so the result is perpendicular to the streak as seen on
                // screen. Motion straight along the line of sight gives zero.
                width = Normalize2D(c.z * tail.y - c.y * tail.z, c.x * tail.z - c.z * tail.x);
            }
            const Vector3f w(width.x, width.y, 0.0f);
            corner[0] = c + w * h;
            corner[1] = tail + w * h;
            corner[2] = tail - w * h;
            corner[3] = c - w * h;
            direction[0] = direction[1] = w;
            direction[2] = direction[3] = -w;
        }
        else
        {
            // Corners at distance h from the centre: the square's side is size / sqrt 2.
            const float angle = particles.rotation[i] + 0.785398163f;
            const float cs = std::cos(angle);
            const float sn = std::sin(angle);
            const Vector3f a = params.axisA * cs + params.axisB * sn;
            const Vector3f b = params.axisB * cs - params.axisA * sn;
            direction[0] = a;
            direction[1] = b;
            direction[2] = -a;
            direction[3] = -b;
            for (int j = 0; j < 4; ++j)
                corner[j] = c + direction[j] * h;
        }

        const ColorRGBA32 color = values.colors[i];
        for (int j = 0; j < 4; ++j)
        {
            ParticleVertex& vertex = out[j];
            vertex.position = corner[j];
            vertex.normal =
                params.normalOffset + inverseView.MultiplyVector3(direction[j]) * params.normalBlend;
            vertex.color = color;
            vertex.uv = uv[j];
            vertex.uvNext = Vector4f(uvNext[j].x, uvNext[j].y, blend, 0.0f);
        }
    }
}

// Writes a transformed copy of a mesh for each particle. Positions stay in simulation space, and
// simulationToWorld is applied by the device.
void DrawMeshParticles(GfxDevice& device, const ParticleArrays& particles, const ParticleRenderValues& values,
                       const ParticleRenderParams& params, const VertexChannelBindings& channels,
                       const Matrix4x4f& simulationToWorld)
{
    MeshSource sources[kParticleMaxMeshes];
    const int sourceCount = BuildMeshSources(params, sources);
    if (sourceCount == 0)
        return;
    const uint32_t wanted = channels.GetSourceMask();
    const uint32_t normalBit = 1u << kShaderChannelNormal;
    const uint32_t tangentBit = 1u << kShaderChannelTangent;
    // Asking for tangents brings normals along, so the layout has neither, normals alone, or both.
    uint32_t normalTangentMask = wanted & normalBit;
    if (wanted & tangentBit)
        normalTangentMask |= tangentBit | normalBit;
    const bool normals = normalTangentMask & normalBit;
    const bool tangents = normalTangentMask & tangentBit;
    if (normalTangentMask != 0 && normalTangentMask != normalBit &&
        normalTangentMask != (normalBit | tangentBit))
    {
        ErrorString("Invalid normalTangentMask");
        return;
    }
    const uint32_t channelMask = normalTangentMask | (1u << kShaderChannelVertex) |
                                 (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);

    constexpr uint32_t kMaxChunkIndices = 32000;
    constexpr uint32_t kMaxChunkVertices = 65536;
    DynamicVBO& buffer = device.GetDynamicVBO();
    const size_t count = particles.GetParticleCount();
    for (size_t start = 0; start < count;)
    {
        // The chunk: particles while it holds fewer than 32000 indices and keeps within 65536
        // vertices; its first particle always enters.
        size_t end = start;
        uint32_t vertexTotal = 0, indexTotal = 0;
        while (end < count)
        {
            const MeshSource& source = sources[ChooseMeshSource(particles.randomSeed[end], sourceCount)];
            // The index limit is tested before adding, so a chunk can pass it by one mesh: with
            // 300 indices per mesh, 106 particles hold 31800 and the 107th still enters, for
            // 32100. The vertex limit is tested with the new mesh included, because 16-bit indices
            // reach no further than 65535. Exempting the first particle guarantees that the outer
            // loop advances.
            if (end > start &&
                (indexTotal >= kMaxChunkIndices || vertexTotal + source.vertexCount > kMaxChunkVertices))
                break;
            vertexTotal += source.vertexCount;
            indexTotal += uint32_t(source.indexCount);
            ++end;
        }
        void* vertexMemory = nullptr;
        void* indexMemory = nullptr;
        if (!buffer.GetChunk(channelMask, vertexTotal, indexTotal, DynamicVBO::kDrawIndexedTriangles,
                             &vertexMemory, &indexMemory))
            return;
        uint8_t* cursor = static_cast<uint8_t*>(vertexMemory);
        uint16_t* indices = static_cast<uint16_t*>(indexMemory);
        uint32_t base = 0;
        for (size_t i = start; i < end; ++i)
        {
            const MeshSource& source = sources[ChooseMeshSource(particles.randomSeed[i], sourceCount)];
            Vector3f axis = particles.UsesAxisOfRotation() ? particles.axisOfRotation[i] : Vector3f::zAxis;
            const float axisLength = Magnitude(axis);
            // The quaternion needs a unit axis, so one too short to normalize is replaced by y.
            axis = axisLength > 1e-5f ? axis / axisLength : Vector3f::yAxis;
            const float half = 0.5f * particles.rotation[i];
            const float sine = std::sin(half);
            Matrix3x3f rotation;
            QuaternionToMatrix(Quaternionf(axis.x * sine, axis.y * sine, axis.z * sine, std::cos(half)),
                               rotation);
            const Vector3f& position = particles.position[i];
            const float size = values.sizes[i];
            const ColorRGBA32 tint = values.colors[i];
            for (uint32_t v = 0; v < source.vertexCount; ++v)
            {
                Put(cursor, position + rotation.MultiplyVector3(source.positions[v]) * size);
                // Rotation alone is enough for normals, because the particle's scale is the same
                // along all axes.
                if (normals)
                    Put(cursor, rotation.MultiplyVector3(source.normals[v]));
                const ColorRGBA32 meshColor = source.colors[v];
                ColorRGBA32 color;
                // Multiplies two bytes without a division. Adding 1 lets a full mesh channel pass
                // the tint through; 128 with a tint of 200 gives 129 * 200 >> 8 = 100.
                for (int c = 0; c < 4; ++c)
                    color[c] = uint8_t(((unsigned(meshColor[c]) + 1u) * unsigned(tint[c])) >> 8);
                Put(cursor, color);
                Put(cursor, source.uvs[v]);
                if (tangents)
                {
                    const Vector4f& t = source.tangents[v];
                    const Vector3f turned = rotation.MultiplyVector3(Vector3f(t.x, t.y, t.z));
                    Put(cursor, Vector4f(turned, t.w));
                }
            }
            for (int k = 0; k < source.indexCount; ++k)
                *indices++ = uint16_t(source.indices[k] + base);
            base += source.vertexCount;
        }
        buffer.ReleaseChunk(vertexTotal, indexTotal);
        device.SetViewMatrix(params.viewMatrix);
        device.SetWorldMatrix(simulationToWorld);
        buffer.DrawChunk(channels);
        start = end;
    }
}

ParticleCameraInfo GetParticleCameraInfo(const Camera& camera)
{
    ParticleCameraInfo info;
    info.orthographic = camera.GetOrthographic();
    info.nearPlane = camera.GetNear();
    info.velocity = camera.GetVelocity();
    const Rectf rect = camera.GetPixelRect(true);
    const float middle = rect.y + 0.5f * rect.height;
    // Unprojects the left and right ends of the viewport's middle line at near-plane depth. Their
    // distance is the visible width there, whatever the camera's orientation or projection.
    const Vector3f left = camera.ScreenToWorldPoint(Vector3f(rect.x, middle, info.nearPlane));
    const Vector3f right = camera.ScreenToWorldPoint(Vector3f(rect.x + rect.width, middle, info.nearPlane));
    info.viewportWidthAtNear = Magnitude(right - left);
    return info;
}

// Draws the first count particles, split so that no chunk exceeds kParticleMaxQuadsPerChunk.
void DrawParticleQuads(GfxDevice& device, const ParticleRenderParams& params, const ParticleArrays& particles,
                       const ParticleRenderValues& values, size_t count, const Matrix4x4f& modelView,
                       const Matrix4x4f& inverseView, const VertexChannelBindings& channels)
{
    DynamicVBO& dynamicBuffer = device.GetDynamicVBO();
    for (size_t first = 0; first < count;)
    {
        const size_t n = std::min(kParticleMaxQuadsPerChunk, count - first);
        void* vertices = nullptr;
        if (!dynamicBuffer.GetChunk(kParticleVertexChannels, uint32_t(4 * n), 0, DynamicVBO::kDrawQuads,
                                    &vertices, nullptr))
            return;
        GenerateParticleGeometry(static_cast<ParticleVertex*>(vertices), params, particles, values, first,
                                 first + n, modelView, inverseView);
        dynamicBuffer.ReleaseChunk(uint32_t(4 * n), 0);
        // The corners already include the view transform, so the device must not apply it again.
        // The real matrix is put back right after the draw. The world matrix is not touched here,
        // so the one already set on the device applies.
        device.SetViewMatrix(Matrix4x4f::identity);
        dynamicBuffer.DrawChunk(channels);
        device.SetViewMatrix(params.viewMatrix);
        first += n;
    }
}
