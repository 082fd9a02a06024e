// The whole-globe frame's peer: a hand-written surfaceless EGL + OpenGL ES 2.0 program that draws
// what the game's war frame on the whole globe draws, at 480 x 320, with nothing of the engine in
// it. Its own context and back buffer are made as the player's headless path makes them
// (bench/GlesPeer/PeerContext.h). Every mesh and texture is made and uploaded once, into buffer
// objects: the sea sphere (96 x 48), the land of 112 nations on a latitude-longitude grid drawn
// one draw per owner (about 60,000 indices), their borders (the land cells along another owner's
// land or the sea, drawn just over the land), a target mark in stripes, a launch arc, the two
// additive glow shells, the reveal overlay and the world and screen sprites and the text of the
// HUD, with the game's shading, textures of the game's sizes (nation map and overlay 1024 x 512,
// relief 256 x 128, atlases 256 x 256 and 1024 x 1024) and its blends. Each frame clears, draws
// and presents with glFinish, as the player does; no state is sent twice in a row.
//
//   vorna-globe-peer [--frames N] [--png FILE]
//
// --frames: frames drawn (default 100); --png: the last frame's pixels.
#include "bench/GlesPeer/PeerContext.h"
#include "bench/GlobePeer/GlobeShaders.h"
#include "bench/GlobePeer/PeerMath.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr int kWidth = 480, kHeight = 320;
constexpr float kPi = 3.14159265f;
constexpr int kNations = 112;
constexpr int kOwners = 11;
// The land grid: cells of longitude by latitude.
constexpr int kGridColumns = 192, kGridRows = 96;
constexpr float kSeaRadius = 100.0f, kLandRadius = 100.4f;

Vec3 OnSphere(float u, float v, float radius)
{
    const float longitude = u * 2 * kPi, latitude = (v - 0.5f) * kPi;
    return {radius * std::cos(latitude) * std::cos(longitude), radius * std::sin(latitude),
            radius * std::cos(latitude) * std::sin(longitude)};
}

// A small deterministic hash for the textures' and the map's noise.
float Noise(int x, int y, int seed)
{
    uint32_t h = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u + (uint32_t)seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return (float)((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Smooth noise on the sphere's grid: a few octaves of blended lattice values.
float SmoothNoise(float u, float v, int seed)
{
    float sum = 0, weight = 0;
    for (int octave = 0; octave < 4; ++octave)
    {
        const float scale = (float)(6 << octave), fx = u * scale, fy = v * scale * 0.5f;
        const int x = (int)std::floor(fx), y = (int)std::floor(fy);
        const float tx = fx - (float)x, ty = fy - (float)y;
        const int period = 6 << octave;
        auto at = [&](int i, int j) { return Noise(((i % period) + period) % period, j, seed + octave); };
        const float top = at(x, y) * (1 - tx) + at(x + 1, y) * tx;
        const float bottom = at(x, y + 1) * (1 - tx) + at(x + 1, y + 1) * tx;
        const float w = 1.0f / (float)(1 << octave);
        sum += (top * (1 - ty) + bottom * ty) * w;
        weight += w;
    }
    return sum / weight;
}

GLuint Compile(GLenum type, const char* source)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        std::fprintf(stderr, "vorna-globe-peer: a shader does not compile: %s\n", log);
    }
    return shader;
}

// Attribute locations every program binds.
enum Attribute : GLuint
{
    kPosition = 0,
    kColour = 1,
    kTexCoord = 3
};

struct Program
{
    GLuint id = 0;
    GLint mvp = -1, world = -1, camera = -1, colour = -1, second = -1, third = -1;
};

Program Link(const char* vertex, const char* fragment)
{
    Program program;
    program.id = glCreateProgram();
    glAttachShader(program.id, Compile(GL_VERTEX_SHADER, vertex));
    glAttachShader(program.id, Compile(GL_FRAGMENT_SHADER, fragment));
    glBindAttribLocation(program.id, kPosition, "position");
    glBindAttribLocation(program.id, kColour, "colour");
    glBindAttribLocation(program.id, kTexCoord, "texCoord");
    glLinkProgram(program.id);
    glUseProgram(program.id);
    program.mvp = glGetUniformLocation(program.id, "mvp");
    program.world = glGetUniformLocation(program.id, "world");
    program.camera = glGetUniformLocation(program.id, "camera");
    program.colour = glGetUniformLocation(program.id, "tint");
    program.second = glGetUniformLocation(program.id, "second");
    program.third = glGetUniformLocation(program.id, "third");
    // Samplers: the first texture on unit 0, the second on unit 1.
    if (const GLint sampler = glGetUniformLocation(program.id, "map"); sampler >= 0)
        glUniform1i(sampler, 0);
    if (const GLint sampler = glGetUniformLocation(program.id, "relief"); sampler >= 0)
        glUniform1i(sampler, 1);
    return program;
}

GLuint MakeTexture(int width, int height, const std::vector<uint8_t>& rgba)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return texture;
}

// An RGBA texture filled by pixel(x, y, out).
template <typename Pixel> GLuint MakeTexture(int width, int height, Pixel pixel)
{
    std::vector<uint8_t> rgba((size_t)width * (size_t)height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixel(x, y, &rgba[((size_t)y * (size_t)width + (size_t)x) * 4]);
    return MakeTexture(width, height, rgba);
}

GLuint MakeBuffer(GLenum target, const void* bytes, size_t size)
{
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, (GLsizeiptr)size, bytes, GL_STATIC_DRAW);
    return buffer;
}

// A range of an index buffer.
struct Range
{
    GLintptr offset = 0;
    GLsizei count = 0;
};

struct Sphere
{
    GLuint vertices = 0, indices = 0;
    GLsizei count = 0;
};

// A UV sphere: position, normal and texture coordinate, 32 bytes a vertex.
Sphere MakeSphere(int segments, int rings, float radius)
{
    std::vector<float> vertices;
    for (int ring = 0; ring <= rings; ++ring)
        for (int segment = 0; segment <= segments; ++segment)
        {
            const float u = (float)segment / (float)segments, v = (float)ring / (float)rings;
            const Vec3 p = OnSphere(u, v, radius), n = Normalize(p);
            vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, u, v});
        }
    std::vector<uint16_t> indices;
    for (int ring = 0; ring < rings; ++ring)
        for (int segment = 0; segment < segments; ++segment)
        {
            // The poles' degenerate triangles are left out, as the game's sphere leaves them.
            const uint16_t a = (uint16_t)(ring * (segments + 1) + segment), b = (uint16_t)(a + segments + 1);
            if (ring != 0)
                indices.insert(indices.end(), {a, b, (uint16_t)(a + 1)});
            if (ring != rings - 1)
                indices.insert(indices.end(), {(uint16_t)(a + 1), b, (uint16_t)(b + 1)});
        }
    Sphere sphere;
    sphere.vertices = MakeBuffer(GL_ARRAY_BUFFER, vertices.data(), vertices.size() * sizeof(float));
    sphere.indices = MakeBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.data(), indices.size() * sizeof(uint16_t));
    sphere.count = (GLsizei)indices.size();
    return sphere;
}

// The 112 nations: each land cell of the grid belongs to the nation whose centre is nearest, and
// each nation to one of the owners (the neutral one 0 and alliances 1 to 10).
struct Map
{
    std::vector<int> nationOfCell; // -1: sea
    int ownerOfNation[kNations] = {};
};

Map MakeMap()
{
    Vec3 centres[kNations];
    for (int i = 0; i < kNations; ++i)
    {
        // Spread evenly over the sphere (a golden-angle spiral).
        const float y = 1 - 2 * ((float)i + 0.5f) / (float)kNations, r = std::sqrt(1 - y * y);
        const float angle = (float)i * 2.39996323f;
        centres[i] = {r * std::cos(angle), y, r * std::sin(angle)};
    }
    Map map;
    map.nationOfCell.assign((size_t)kGridColumns * kGridRows, -1);
    for (int row = 0; row < kGridRows; ++row)
        for (int column = 0; column < kGridColumns; ++column)
        {
            const float u = ((float)column + 0.5f) / kGridColumns, v = ((float)row + 0.5f) / kGridRows;
            if (SmoothNoise(u, v, 7) < 0.49f)
                continue;
            const Vec3 p = Normalize(OnSphere(u, v, 1));
            int nearest = 0;
            for (int i = 1; i < kNations; ++i)
                if (Dot(p, centres[i]) > Dot(p, centres[nearest]))
                    nearest = i;
            map.nationOfCell[(size_t)row * kGridColumns + (size_t)column] = nearest;
        }
    for (int i = 0; i < kNations; ++i)
        map.ownerOfNation[i] = (i * 7) % kOwners;
    return map;
}

// The land colours of the owners, 0 the neutral land.
const uint8_t kOwnerColours[kOwners][3] = {{124, 138, 92},  {196, 72, 60},  {78, 122, 214},  {62, 158, 84},
                                           {228, 152, 52},  {140, 82, 176}, {104, 106, 122}, {34, 166, 170},
                                           {226, 220, 198}, {166, 114, 62}, {218, 186, 64}};

struct Scene
{
    Program sea, land, border, coloured, sprite, text, glow, overlay, mark;
    Sphere seaSphere, overlaySphere, innerGlow, outerGlow;
    GLuint nationMap = 0, relief = 0, overlayTexture = 0, white = 0, icons = 0, atlas = 0, font = 0;
    GLuint landVertices = 0, landIndices = 0;
    Range landRanges[kOwners], borderRanges[kOwners], targetMark;
    // Coloured (16-byte) and sprite (24-byte) vertices with their indices.
    GLuint arcVertices = 0, arcIndices = 0, spriteVertices = 0, spriteIndices = 0;
    Range arc, worldSprites[4], screenSprites[3], textRange;
    Mat4 worldMvp, screenMvp;
    Vec3 camera{};
};

void MakeLand(Scene& scene, const Map& map)
{
    // Grid vertices at the land's height, shared by the land and the borders: position and the
    // nation map's coordinate, 20 bytes a vertex.
    std::vector<float> vertices;
    for (int row = 0; row <= kGridRows; ++row)
        for (int column = 0; column <= kGridColumns; ++column)
        {
            const float u = (float)column / kGridColumns, v = (float)row / kGridRows;
            const Vec3 p = OnSphere(u, v, kLandRadius);
            vertices.insert(vertices.end(), {p.x, p.y, p.z, u, v});
        }
    auto nationAt = [&](int column, int row)
    {
        if (row < 0 || row >= kGridRows)
            return -1;
        column = (column + kGridColumns) % kGridColumns;
        return map.nationOfCell[(size_t)row * kGridColumns + (size_t)column];
    };
    std::vector<uint16_t> indices;
    auto addCell = [&](int column, int row)
    {
        const uint16_t a = (uint16_t)(row * (kGridColumns + 1) + column),
                       b = (uint16_t)(a + kGridColumns + 1);
        indices.insert(indices.end(), {a, b, (uint16_t)(a + 1), (uint16_t)(a + 1), b, (uint16_t)(b + 1)});
    };
    // The land, one range per owner; then the border cells, one range per owner.
    for (int border = 0; border < 2; ++border)
        for (int owner = 0; owner < kOwners; ++owner)
        {
            Range& range = border ? scene.borderRanges[owner] : scene.landRanges[owner];
            range.offset = (GLintptr)(indices.size() * sizeof(uint16_t));
            for (int row = 0; row < kGridRows; ++row)
                for (int column = 0; column < kGridColumns; ++column)
                {
                    const int nation = nationAt(column, row);
                    if (nation < 0 || map.ownerOfNation[nation] != owner)
                        continue;
                    const bool edge =
                        nationAt(column - 1, row) != nation || nationAt(column + 1, row) != nation ||
                        nationAt(column, row - 1) != nation || nationAt(column, row + 1) != nation;
                    if (!border || edge)
                        addCell(column, row);
                }
            range.count = (GLsizei)(indices.size() * sizeof(uint16_t) - (size_t)range.offset) / 2;
        }
    // The target mark lies over one nation of owner 1's land.
    scene.targetMark.offset = (GLintptr)(indices.size() * sizeof(uint16_t));
    for (int row = 0; row < kGridRows; ++row)
        for (int column = 0; column < kGridColumns; ++column)
            if (nationAt(column, row) == 8)
                addCell(column, row);
    scene.targetMark.count =
        (GLsizei)(indices.size() * sizeof(uint16_t) - (size_t)scene.targetMark.offset) / 2;
    size_t land = 0, border = 0;
    for (int owner = 0; owner < kOwners; ++owner)
        land += (size_t)scene.landRanges[owner].count, border += (size_t)scene.borderRanges[owner].count;
    std::printf("%zu land indices, %zu border indices, %zu grid vertices\n", land, border,
                vertices.size() / 5);
    scene.landVertices = MakeBuffer(GL_ARRAY_BUFFER, vertices.data(), vertices.size() * sizeof(float));
    scene.landIndices =
        MakeBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.data(), indices.size() * sizeof(uint16_t));
}

struct SpriteVertex
{
    float x, y, z;
    uint8_t rgba[4];
    float u, v;
};

// Quads of sprites: count quads of size from origin, stepping by step; screen quads span x and
// y, world quads x and z (across the camera's view down the y axis), each lifted onto the globe.
Range AddQuads(std::vector<SpriteVertex>& vertices, std::vector<uint16_t>& indices, int count, Vec3 origin,
               Vec3 step, float size, const uint8_t rgba[4], bool world = false, int perRow = 0)
{
    Range range;
    range.offset = (GLintptr)(indices.size() * sizeof(uint16_t));
    for (int i = 0; i < count; ++i)
    {
        const uint16_t first = (uint16_t)vertices.size();
        // perRow: a lattice of rows of that many, one step.z apart.
        const int across = perRow > 0 ? i % perRow : i, down = perRow > 0 ? i / perRow : i;
        const float x = origin.x + step.x * (float)across, z = origin.z + step.z * (float)down;
        const float y = world ? std::sqrt(std::max(0.0f, kLandRadius * kLandRadius - x * x - z * z)) + 1.0f
                              : origin.y + step.y * (float)i;
        const float u0 = (float)(i % 8) / 8, v0 = (float)(i / 8 % 8) / 8;
        const Vec3 side = world ? Vec3{0, 0, size} : Vec3{0, size, 0};
        vertices.push_back({x, y, z, {rgba[0], rgba[1], rgba[2], rgba[3]}, u0, v0});
        vertices.push_back({x + size, y, z, {rgba[0], rgba[1], rgba[2], rgba[3]}, u0 + 0.125f, v0});
        vertices.push_back({x + size,
                            y + side.y,
                            z + side.z,
                            {rgba[0], rgba[1], rgba[2], rgba[3]},
                            u0 + 0.125f,
                            v0 + 0.125f});
        vertices.push_back(
            {x, y + side.y, z + side.z, {rgba[0], rgba[1], rgba[2], rgba[3]}, u0, v0 + 0.125f});
        indices.insert(indices.end(), {first, (uint16_t)(first + 1), (uint16_t)(first + 2), first,
                                       (uint16_t)(first + 2), (uint16_t)(first + 3)});
    }
    range.count = count * 6;
    return range;
}

void MakeHud(Scene& scene)
{
    std::vector<SpriteVertex> vertices;
    std::vector<uint16_t> indices;
    const uint8_t white[4] = {255, 255, 255, 255}, pale[4] = {230, 240, 255, 220},
                  green[4] = {90, 220, 120, 255};
    // World sprites over the globe's near side (the camera looks down the y axis): the nations'
    // icons, the launch icons, the reload bars and the site markers.
    scene.worldSprites[0] = AddQuads(vertices, indices, 14, {-60, 0, -40}, {9, 0, 6}, 5, white, true);
    scene.worldSprites[1] = AddQuads(vertices, indices, 7, {-20, 0, 30}, {6, 0, -4}, 4, green, true);
    scene.worldSprites[2] = AddQuads(vertices, indices, 2, {10, 0, -10}, {8, 0, 0}, 12, pale, true);
    scene.worldSprites[3] = AddQuads(vertices, indices, 300, {-72, 0, -60}, {7.5f, 0, 8}, 2, white, true, 20);
    // Screen sprites: the corner buttons, the weapon slots and the text (screen pixels).
    scene.screenSprites[0] = AddQuads(vertices, indices, 12, {8, 8, 0}, {0, 24, 0}, 34, white);
    scene.screenSprites[1] = AddQuads(vertices, indices, 17, {438, 30, 0}, {0, 16, 0}, 34, pale);
    scene.screenSprites[2] = AddQuads(vertices, indices, 11, {430, 250, 0}, {0, -8, 0}, 40, white);
    scene.textRange = AddQuads(vertices, indices, 48, {100, 290, 0}, {7, 0, 0}, 9, white);
    scene.spriteVertices =
        MakeBuffer(GL_ARRAY_BUFFER, vertices.data(), vertices.size() * sizeof(SpriteVertex));
    scene.spriteIndices =
        MakeBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.data(), indices.size() * sizeof(uint16_t));

    // The launch arc: a ribbon of 132 quads over the globe, coloured 16-byte vertices.
    struct ArcVertex
    {
        float x, y, z;
        uint8_t rgba[4];
    };
    std::vector<ArcVertex> arc;
    std::vector<uint16_t> arcIndices;
    for (int i = 0; i <= 132; ++i)
    {
        const float t = (float)i / 132, lift = 1.0f + 0.25f * std::sin(t * kPi);
        const Vec3 p = OnSphere(0.70f + 0.12f * t, 0.55f + 0.2f * t, kSeaRadius * lift);
        const uint8_t alpha = (uint8_t)(255 * t);
        arc.push_back({p.x, p.y, p.z, {255, 200, 80, alpha}});
        arc.push_back({p.x + 1.2f, p.y, p.z + 1.2f, {255, 200, 80, alpha}});
        if (i < 132)
        {
            const uint16_t a = (uint16_t)(2 * i);
            arcIndices.insert(arcIndices.end(), {a, (uint16_t)(a + 1), (uint16_t)(a + 2), (uint16_t)(a + 1),
                                                 (uint16_t)(a + 3), (uint16_t)(a + 2)});
        }
    }
    scene.arcVertices = MakeBuffer(GL_ARRAY_BUFFER, arc.data(), arc.size() * sizeof(ArcVertex));
    scene.arcIndices =
        MakeBuffer(GL_ELEMENT_ARRAY_BUFFER, arcIndices.data(), arcIndices.size() * sizeof(uint16_t));
    scene.arc.count = (GLsizei)arcIndices.size();
}

void MakeTextures(Scene& scene, const Map& map)
{
    // The nation map: each nation's colour code, the alpha clear (no crater yet) but for a few
    // burnt patches.
    scene.nationMap = MakeTexture(1024, 512,
                                  [&](int x, int y, uint8_t* out)
                                  {
                                      const int nation =
                                          map.nationOfCell[(size_t)(y * kGridRows / 512) * kGridColumns +
                                                           (size_t)(x * kGridColumns / 1024)];
                                      out[0] = (uint8_t)(nation < 0 ? 0 : 1 + nation);
                                      out[1] = (uint8_t)(nation < 0 ? 0 : 40 + nation);
                                      out[2] = 80;
                                      out[3] = (x / 16 + y / 16) % 37 == 0 ? 160 : 0;
                                  });
    scene.relief = MakeTexture(256, 128,
                               [](int x, int y, uint8_t* out)
                               {
                                   const float h = SmoothNoise((float)x / 256, (float)y / 128, 3);
                                   out[0] = (uint8_t)(255 * h), out[1] = (uint8_t)(255 * (1 - h)), out[2] = 0;
                                   out[3] = 255;
                               });
    // The reveal overlay: the veil's tint, open over owner 2's nations.
    scene.overlayTexture = MakeTexture(1024, 512,
                                       [&](int x, int y, uint8_t* out)
                                       {
                                           const int nation =
                                               map.nationOfCell[(size_t)(y * kGridRows / 512) * kGridColumns +
                                                                (size_t)(x * kGridColumns / 1024)];
                                           out[0] = 20, out[1] = 24, out[2] = 40;
                                           out[3] = nation >= 0 && map.ownerOfNation[nation] == 2 ? 255 : 0;
                                       });
    scene.white = MakeTexture(4, 4, [](int, int, uint8_t* out) { std::memset(out, 255, 4); });
    auto iconPixel = [](int x, int y, uint8_t* out)
    {
        const int cx = x % 32 - 16, cy = y % 32 - 16;
        const bool inside = cx * cx + cy * cy < 196;
        out[0] = (uint8_t)(128 + x / 2), out[1] = (uint8_t)(128 + y / 2), out[2] = 255;
        out[3] = inside ? 255 : 0;
    };
    scene.icons = MakeTexture(256, 256, iconPixel);
    scene.atlas = MakeTexture(1024, 1024, iconPixel);
    scene.font = MakeTexture(256, 256,
                             [](int x, int y, uint8_t* out)
                             {
                                 std::memset(out, 255, 3);
                                 out[3] = (x % 16 > 3 && x % 16 < 12 && y % 16 > 2) ? 255 : 0;
                             });
}

void MakeScene(Scene& scene)
{
    scene.sea = Link(kSeaVertex, kSeaFragment);
    scene.land = Link(kLandVertex, kLandFragment);
    scene.border = Link(kBorderVertex, kBorderFragment);
    scene.coloured = Link(kColouredVertex, kColouredFragment);
    scene.sprite = Link(kSpriteVertex, kSpriteFragment);
    scene.text = Link(kSpriteVertex, kTextFragment);
    scene.glow = Link(kGlowVertex, kGlowFragment);
    scene.overlay = Link(kOverlayVertex, kOverlayFragment);
    scene.mark = Link(kGlowVertex, kMarkFragment);
    const Map map = MakeMap();
    MakeTextures(scene, map);
    scene.seaSphere = MakeSphere(96, 48, kSeaRadius);
    scene.overlaySphere = MakeSphere(96, 48, kLandRadius + 0.3f);
    scene.innerGlow = MakeSphere(48, 24, kSeaRadius * 1.03f);
    scene.outerGlow = MakeSphere(48, 24, kSeaRadius * 1.07f);
    MakeLand(scene, map);
    MakeHud(scene);

    scene.camera = {-33.6f, 295.0f, -39.8f};
    const Mat4 projection = Perspective(50 * kPi / 180, (float)kWidth / kHeight, 10, 1000);
    scene.worldMvp = Multiply(projection, LookAt(scene.camera, {0, 0, 0}, {0, 0, 1}));
    scene.screenMvp = Ortho((float)kWidth, (float)kHeight);

    // Each program's uniforms that stay for the whole run go once.
    const Mat4 world = Identity();
    for (Program* program : {&scene.sea, &scene.land, &scene.border})
    {
        glUseProgram(program->id);
        glUniformMatrix4fv(program->world, 1, GL_FALSE, world.m);
        glUniform3f(program->camera, scene.camera.x, scene.camera.y, scene.camera.z);
    }
    for (Program* program :
         {&scene.sea, &scene.land, &scene.border, &scene.coloured, &scene.glow, &scene.overlay, &scene.mark})
    {
        glUseProgram(program->id);
        glUniformMatrix4fv(program->mvp, 1, GL_FALSE, scene.worldMvp.m);
    }
    glUseProgram(scene.sea.id);
    glUniform4f(scene.sea.colour, 0.04f, 0.11f, 0.26f, 1);
    glUniform4f(scene.sea.second, 0.16f, 0.42f, 0.58f, 1);
    glUniform4f(scene.sea.third, 0.05f, 0.04f, 0.04f, 1);
    glUseProgram(scene.land.id);
    glUniform4f(scene.land.second, 0.06f, 0.05f, 0.04f, 1);
    glUseProgram(scene.coloured.id);
    glUniform4f(scene.coloured.colour, 1, 1, 1, 1);
    glUseProgram(scene.overlay.id);
    glUniform4f(scene.overlay.colour, 1, 1, 1, 1);
    glUseProgram(scene.mark.id);
    glUniform4f(scene.mark.colour, 1, 0.9f, 0.25f, 0.7f);
}

void BindSphere(const Sphere& sphere, bool texCoords)
{
    glBindBuffer(GL_ARRAY_BUFFER, sphere.vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, sphere.indices);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, 32, nullptr);
    if (texCoords)
        glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<const void*>(24));
}

void DrawRange(const Range& range)
{
    if (range.count > 0)
        glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(range.offset));
}

void BindTextures(GLuint first, GLuint second)
{
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, second);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, first);
}

void BindSprites(const Scene& scene)
{
    glBindBuffer(GL_ARRAY_BUFFER, scene.spriteVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, scene.spriteIndices);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), nullptr);
    glVertexAttribPointer(kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex),
                          reinterpret_cast<const void*>(12));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<const void*>(16));
}

void DrawFrame(const Scene& scene)
{
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glClearColor(0.02f, 0.03f, 0.07f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    // The sea, then each owner's land over it and their borders just over the land.
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kTexCoord);
    glUseProgram(scene.sea.id);
    BindTextures(scene.nationMap, scene.relief);
    BindSphere(scene.seaSphere, true);
    glDrawElements(GL_TRIANGLES, scene.seaSphere.count, GL_UNSIGNED_SHORT, nullptr);
    glUseProgram(scene.land.id);
    glBindBuffer(GL_ARRAY_BUFFER, scene.landVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, scene.landIndices);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, 20, nullptr);
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<const void*>(12));
    for (int owner = 0; owner < kOwners; ++owner)
    {
        const uint8_t* rgb = kOwnerColours[owner];
        glUniform4f(scene.land.colour, rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1);
        DrawRange(scene.landRanges[owner]);
    }
    glDisableVertexAttribArray(kTexCoord);
    glUseProgram(scene.border.id);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);
    for (int owner = 0; owner < kOwners; ++owner)
    {
        // The border is the owner's colour lifted halfway to white.
        const uint8_t* rgb = kOwnerColours[owner];
        glUniform4f(scene.border.colour, (rgb[0] / 255.0f + 1) / 2, (rgb[1] / 255.0f + 1) / 2,
                    (rgb[2] / 255.0f + 1) / 2, 1);
        DrawRange(scene.borderRanges[owner]);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);

    // Blended over the globe: the launch arc, the first world sprites, the glow shells, the
    // reveal overlay, the target mark and the other world sprites.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glUseProgram(scene.coloured.id);
    glEnableVertexAttribArray(kColour);
    glBindBuffer(GL_ARRAY_BUFFER, scene.arcVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, scene.arcIndices);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, 16, nullptr);
    glVertexAttribPointer(kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, 16, reinterpret_cast<const void*>(12));
    DrawRange(scene.arc);
    glDepthMask(GL_FALSE);
    glEnableVertexAttribArray(kTexCoord);
    glUseProgram(scene.sprite.id);
    glUniformMatrix4fv(scene.sprite.mvp, 1, GL_FALSE, scene.worldMvp.m);
    glBindTexture(GL_TEXTURE_2D, scene.icons);
    BindSprites(scene);
    DrawRange(scene.worldSprites[0]);
    glDisableVertexAttribArray(kColour);
    glDisableVertexAttribArray(kTexCoord);
    // The shells show their far side's inside: a rim round the globe, hidden where the globe is.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glUseProgram(scene.glow.id);
    glBindTexture(GL_TEXTURE_2D, scene.white);
    BindSphere(scene.innerGlow, false);
    glUniform4f(scene.glow.colour, 0, 0.5f, 0.85f, 0.5f);
    glDrawElements(GL_TRIANGLES, scene.innerGlow.count, GL_UNSIGNED_SHORT, nullptr);
    BindSphere(scene.outerGlow, false);
    glUniform4f(scene.glow.colour, 0.45f, 0, 0.6f, 0.5f);
    glDrawElements(GL_TRIANGLES, scene.outerGlow.count, GL_UNSIGNED_SHORT, nullptr);
    glCullFace(GL_BACK);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableVertexAttribArray(kTexCoord);
    glUseProgram(scene.overlay.id);
    glBindTexture(GL_TEXTURE_2D, scene.overlayTexture);
    BindSphere(scene.overlaySphere, true);
    glDrawElements(GL_TRIANGLES, scene.overlaySphere.count, GL_UNSIGNED_SHORT, nullptr);
    glDisableVertexAttribArray(kTexCoord);
    glUseProgram(scene.mark.id);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2, -2);
    glBindBuffer(GL_ARRAY_BUFFER, scene.landVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, scene.landIndices);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, 20, nullptr);
    DrawRange(scene.targetMark);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
    glEnableVertexAttribArray(kColour);
    glEnableVertexAttribArray(kTexCoord);
    glUseProgram(scene.sprite.id);
    BindSprites(scene);
    glBindTexture(GL_TEXTURE_2D, scene.atlas);
    DrawRange(scene.worldSprites[1]);
    glBindTexture(GL_TEXTURE_2D, scene.white);
    DrawRange(scene.worldSprites[3]);
    glBindTexture(GL_TEXTURE_2D, scene.icons);
    DrawRange(scene.worldSprites[2]);

    // The HUD over everything, in screen pixels: depth cleared, then the buttons, the weapon
    // slots and the text.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDepthMask(GL_FALSE);
    glUniformMatrix4fv(scene.sprite.mvp, 1, GL_FALSE, scene.screenMvp.m);
    glBindTexture(GL_TEXTURE_2D, scene.atlas);
    DrawRange(scene.screenSprites[0]);
    glBindTexture(GL_TEXTURE_2D, scene.icons);
    DrawRange(scene.screenSprites[1]);
    glBindTexture(GL_TEXTURE_2D, scene.atlas);
    DrawRange(scene.screenSprites[2]);
    glUseProgram(scene.text.id);
    glUniformMatrix4fv(scene.text.mvp, 1, GL_FALSE, scene.screenMvp.m);
    glBindTexture(GL_TEXTURE_2D, scene.font);
    DrawRange(scene.textRange);
    glDisableVertexAttribArray(kColour);
    glDisableVertexAttribArray(kTexCoord);
}
} // namespace

int main(int argc, char** argv)
{
    std::string pngPath;
    long frames = 100;
    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        if (option == "--frames" && i + 1 < argc)
            frames = std::strtol(argv[++i], nullptr, 10);
        else if (option == "--png" && i + 1 < argc)
            pngPath = argv[++i];
        else
        {
            std::fprintf(stderr, "usage: vorna-globe-peer [--frames N] [--png FILE]\n");
            return 2;
        }
    }
    PeerContext context;
    if (!MakePeerContext(kWidth, kHeight, context))
    {
        std::fprintf(stderr, "vorna-globe-peer: no surfaceless OpenGL ES 2.0 context (EGL error 0x%04X)\n",
                     (unsigned)eglGetError());
        return 1;
    }
    glViewport(0, 0, kWidth, kHeight);
    Scene scene;
    MakeScene(scene);
    glFinish();
    for (long frame = 0; frame < frames; ++frame)
    {
        DrawFrame(scene);
        glFinish();
    }
    if (!pngPath.empty() && !WritePeerPng(pngPath, kWidth, kHeight))
    {
        std::fprintf(stderr, "vorna-globe-peer: cannot write '%s'\n", pngPath.c_str());
        return 1;
    }
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        std::fprintf(stderr, "vorna-globe-peer: GL error 0x%04X\n", error);
    return error == GL_NO_ERROR ? 0 : 1;
}
