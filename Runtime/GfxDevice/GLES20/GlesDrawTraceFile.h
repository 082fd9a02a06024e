#pragma once
// A draw trace: what the OpenGL ES devices drew in a few presented frames, complete enough that a
// program of its own can draw the same (the peer in bench/GlesPeer). It holds the GL objects the
// frames use as they stood when the trace began (buffer bytes, texture levels, program sources and
// attribute bindings) and, per frame, the uploads, clears and draws in order. Each draw carries its
// whole state: program, uniform values by name, vertex attributes, texture bindings, blend, depth,
// stencil, cull and rectangles. GL enums are kept as their numbers; this header needs no GL headers.
//
// The file ("VDTR", version 1) is little-endian: counts as u32, strings and blobs as a u32 length
// and their bytes, in the order of the structures below. Any thread; no GL.

#include <cstdint>
#include <string>
#include <vector>

struct GlesTraceBuffer
{
    uint32_t id = 0;
    uint32_t usage = 0;
    std::vector<uint8_t> bytes;
};

struct GlesTraceTextureLevel
{
    int32_t level = 0;
    uint32_t internalFormat = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t format = 0;
    uint32_t type = 0;
    // Compressed levels keep their block bytes; the others their rows at an unpack alignment of 1.
    // Empty: storage without contents (a render target).
    uint8_t compressed = 0;
    std::vector<uint8_t> bytes;
};

struct GlesTraceTexture
{
    uint32_t id = 0;
    std::vector<GlesTraceTextureLevel> levels;
    // glTexParameteri pairs in the order last set.
    std::vector<std::pair<uint32_t, int32_t>> parameters;
    uint8_t generatedMipmaps = 0;
};

struct GlesTraceProgram
{
    uint32_t id = 0;
    std::string vertexSource;
    std::string fragmentSource;
    std::vector<std::pair<std::string, uint32_t>> attributeLocations;
};

// Which glUniform* call set a value.
enum class GlesUniformKind : uint8_t
{
    k1f,
    k2f,
    k3f,
    k4f,
    k1i,
    k2i,
    k3i,
    k4i,
    kMatrix3,
    kMatrix4
};

struct GlesTraceUniform
{
    std::string name;
    GlesUniformKind kind = GlesUniformKind::k1f;
    int32_t count = 0;
    // count elements of the kind, floats or 32-bit integers.
    std::vector<uint8_t> data;
};

struct GlesTraceAttribute
{
    uint32_t index = 0;
    int32_t size = 0;
    uint32_t type = 0;
    uint8_t normalized = 0;
    int32_t stride = 0;
    // 0: client memory, whose bytes the draw reads are in clientBytes (from offset 0).
    uint32_t buffer = 0;
    uint64_t offset = 0;
    std::vector<uint8_t> clientBytes;
};

struct GlesTraceState
{
    // Bits of GlesTraceCapability.
    uint32_t enabled = 0;
    uint32_t blend[4] = {1, 0, 1, 0}; // source RGB, destination RGB, source alpha, destination alpha
    uint32_t blendEquation[2] = {0x8006, 0x8006};
    uint32_t depthFunc = 0x0201;
    uint8_t depthMask = 1;
    uint8_t colorMask[4] = {1, 1, 1, 1};
    uint8_t unused[3] = {0, 0, 0}; // no padding: the state goes to the file as one block
    uint32_t cullFace = 0x0405;
    uint32_t frontFace = 0x0901;
    float polygonOffset[2] = {0, 0};
    int32_t scissor[4] = {0, 0, 0, 0};
    int32_t viewport[4] = {0, 0, 0, 0};
    // Front then back: function, reference, mask; fail, depth fail, pass; write mask.
    uint32_t stencilFunc[2] = {0x0207, 0x0207};
    int32_t stencilRef[2] = {0, 0};
    uint32_t stencilValueMask[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    uint32_t stencilOp[2][3] = {{0x1E00, 0x1E00, 0x1E00}, {0x1E00, 0x1E00, 0x1E00}};
    uint32_t stencilWriteMask[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    // The framebuffer bound; the trace's backBuffer is the one the frame is presented from.
    uint32_t framebuffer = 0;
};

enum GlesTraceCapability : uint32_t
{
    kGlesTraceBlend = 1u << 0,
    kGlesTraceDepthTest = 1u << 1,
    kGlesTraceCullFace = 1u << 2,
    kGlesTraceScissorTest = 1u << 3,
    kGlesTraceStencilTest = 1u << 4,
    kGlesTracePolygonOffsetFill = 1u << 5,
    kGlesTraceDither = 1u << 6,
};

struct GlesTraceDraw
{
    uint32_t program = 0;
    // Every value set on the program so far, by name.
    std::vector<GlesTraceUniform> uniforms;
    std::vector<GlesTraceAttribute> attributes;
    // The 2D texture bound on units 0 to 7 (0: none).
    uint32_t textures[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    GlesTraceState state;
    uint32_t mode = 0;
    // Indexed draws: indexType is GL_UNSIGNED_BYTE or GL_UNSIGNED_SHORT; from indexBuffer at
    // indexOffset, or the bytes in clientIndices when indexBuffer is 0. Arrays: indexType 0.
    uint32_t indexType = 0;
    uint32_t indexBuffer = 0;
    uint64_t indexOffset = 0;
    std::vector<uint8_t> clientIndices;
    int32_t first = 0;
    int32_t count = 0;
};

enum class GlesTraceEventKind : uint8_t
{
    kBufferData,    // buffer, usage, bytes
    kBufferSubData, // buffer, offset, bytes
    kTexImage,      // texture, level
    kTexSubImage,   // texture, level, x, y, width, height, format, type, bytes
    kGenerateMipmap,
    kTexParameter, // texture, parameter, value
    kClear,        // mask, color, depth, stencil under state
    kDraw
};

struct GlesTraceEvent
{
    GlesTraceEventKind kind = GlesTraceEventKind::kDraw;
    uint32_t object = 0;
    uint32_t usage = 0;
    uint64_t offset = 0;
    GlesTraceTextureLevel level; // kTexImage and kTexSubImage (format, type, size, bytes)
    int32_t x = 0;
    int32_t y = 0;
    uint32_t parameter = 0;
    int32_t value = 0;
    uint32_t clearMask = 0;
    float clearColor[4] = {0, 0, 0, 0};
    float clearDepth = 1;
    int32_t clearStencil = 0;
    GlesTraceState state; // kClear
    std::vector<uint8_t> bytes;
    GlesTraceDraw draw;
};

struct GlesTraceFrame
{
    std::vector<GlesTraceEvent> events;
};

struct GlesDrawTrace
{
    int32_t width = 0;
    int32_t height = 0;
    uint32_t backBuffer = 0;
    std::vector<GlesTraceBuffer> buffers;
    std::vector<GlesTraceTexture> textures;
    std::vector<GlesTraceProgram> programs;
    std::vector<GlesTraceFrame> frames;
};

// The draws of every frame.
size_t CountGlesTraceDraws(const GlesDrawTrace& trace);

std::vector<uint8_t> EncodeGlesDrawTrace(const GlesDrawTrace& trace);
// False with a message (where it stopped) for bytes that are not a whole trace.
bool DecodeGlesDrawTrace(const uint8_t* bytes, size_t size, GlesDrawTrace& out, std::string& error);

bool WriteGlesDrawTrace(const std::string& path, const GlesDrawTrace& trace, std::string& error);
bool ReadGlesDrawTrace(const std::string& path, GlesDrawTrace& out, std::string& error);
