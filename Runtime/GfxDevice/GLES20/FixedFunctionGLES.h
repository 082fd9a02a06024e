#pragma once
// Fixed-function emulation for the OpenGL ES devices: the device's lighting, texture stages, fog
// and alpha test condensed into a key, the GLSL texts generated for a key, and the linked program
// with the built-in values it reads. Main thread, with the context current.

#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GLES20/GlslProgramGLES.h"

#include <cstdint>
#include <string>
#include <vector>

class BuiltinShaderParamValues;

#pragma pack(push, 1)
struct FFProgramKey
{
    uint32_t colorCombiners[8];
    uint32_t alphaCombiners[8];
    int32_t texGenModes[8];
    uint32_t lightTypes;    // 4 bits per light: 0 spot, 1 directional, 2 point
    uint32_t texMatrixBits; // bit 2k: through the texture matrix; bit 2k+1: divide by w
    uint8_t cubeMask;
    uint8_t stageCount;
    uint8_t lightCount;
    int8_t fogMode;
    uint8_t alphaFunc;
    uint8_t flags;
    uint8_t pad[2];
};
#pragma pack(pop)
static_assert(sizeof(FFProgramKey) == 112, "keys compare as 112 bytes");

enum FFProgramKeyFlags : uint8_t
{
    kFFLighting = 1,
    kFFSpecular = 2,
    kFFAllLightsDirectional = 4,
    kFFPoints = 8,
    kFFNoVertexColor = 16,
    kFFAmbientDiffuseFromVertex = 32,
    kFFEmissionFromVertex = 64,
};

// A key filled with 0xFF and its variable fields cleared, as every key starts.
void ResetFFProgramKey(FFProgramKey& key);
bool operator<(const FFProgramKey& a, const FFProgramKey& b);

// The orders of the three caches: each compares only the fields its object depends on, so keys
// that differ elsewhere share it (stage fields only below the stage count; fog mode, alpha
// function and texture-coordinate generation signed).
// Linked programs: light types, texture-matrix bits, cube mask, stage count, light count, fog
// mode, alpha function, flags; per stage generation, colour and alpha combiners.
struct FFLinkedProgramLess
{
    bool operator()(const FFProgramKey& a, const FFProgramKey& b) const;
};
// Vertex shaders: light types, texture-matrix bits, cube mask, stage count, light count, fog
// mode, flags; per stage the generation.
struct FFVertexShaderLess
{
    bool operator()(const FFProgramKey& a, const FFProgramKey& b) const;
};
// Fragment shaders: cube mask, stage count, fog mode, alpha function; per stage generation,
// colour and alpha combiners.
struct FFFragmentShaderLess
{
    bool operator()(const FFProgramKey& a, const FFProgramKey& b) const;
};

// version 200 for OpenGL ES 2.0, 300 for 3.0. uniformBuffers: the matrices live in the uniform
// blocks "_ffTransform" and "_ffUVTransform" (the OpenGL ES 3.0 device).
std::string GenerateFFVertexProgram(const FFProgramKey& key, int version, bool uniformBuffers = false);
std::string GenerateFFFragmentProgram(const FFProgramKey& key, int version);

// A generated program: its GL program (0 when linking failed) and the built-in values it reads.
class FFProgram
{
  public:
    VORNA_LABELLED_NEW(MemoryLabel::GfxDevice)

    // A uniform block of the program; its members' built-in entries carry the block's index in
    // constantBufferID and their byte offset in index.
    struct UniformBlock
    {
        std::string name;
        int size;
        int binding;
    };

    // uniformBuffers: the texts may declare uniform blocks (OpenGL ES 3.0 only); each is bound
    // to the binding point of its index.
    FFProgram(unsigned vertexShader, unsigned fragmentShader, int maxVertexAttribs,
              bool uniformBuffers = false);
    ~FFProgram();
    FFProgram(const FFProgram&) = delete;
    FFProgram& operator=(const FFProgram&) = delete;

    // Makes it current and sets the built-in vectors it reads.
    void Apply(const BuiltinShaderParamValues& values);
    unsigned GetGLProgram() const { return m_Program; }
    const BuiltinObjectParam* GetBuiltinParams() const { return m_ObjectParams; }
    GlslUniformCache& GetUniformCache() { return m_UniformCache; }
    const std::vector<UniformBlock>& GetUniformBlocks() const { return m_Blocks; }

  private:
    struct VectorUniform
    {
        int location;
        int builtin;
        int columns;
    };
    unsigned m_Program = 0;
    GlslUniformCache m_UniformCache;
    std::vector<VectorUniform> m_Vectors;
    std::vector<UniformBlock> m_Blocks;
    BuiltinObjectParam m_ObjectParams[kBuiltinObjectParamTableSize];
};
