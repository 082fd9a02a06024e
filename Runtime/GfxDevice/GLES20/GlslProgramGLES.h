#pragma once
// GLSL ES programs of the OpenGL ES devices: texts with VERTEX and FRAGMENT sections compiled
// and linked into GL programs, their uniforms reflected into a parameter set, and the per-location
// uniform cache that filters repeated values. The fixed-function programs use the same routines.
// Main thread, with the context current.

#include "Runtime/GfxDevice/GpuProgram.h"

#include <cstdint>
#include <string>
#include <vector>

class ConstantBufferCache;
class GpuProgramParamSet;
class VertexChannelBindings;
struct BuiltinObjectParam;

// The text of the section "#ifdef NAME" ... matching "#endif", cut out of from (which keeps the
// rest). Empty when the section or its end is missing; then from is unchanged.
std::string ExtractShaderSection(const char* name, std::string& from);
// The fragment text with the precision line after its leading blank and directive lines.
std::string InsertPrecisionLine(const std::string& text, bool highPrecision);

// kind 0 vertex, 1 fragment. Prints the log and the text on failure.
bool CompileGlslShader(unsigned shader, int kind, const std::string& text);
// kind 0 vertex, 1 fragment (shader logs), 2 program log; text may be null.
void PrintGlslLog(unsigned object, int kind, const char* text);
// Binds the fixed attribute names found in the text; records channels in bindings (may be null).
bool BindGlslAttributes(const std::string& vertexText, VertexChannelBindings* bindings, unsigned program,
                        int maxVertexAttribs);

// One 16-byte slot per uniform location, all bytes 0xFF at first, so the first value always
// reaches GL and an equal value never does again.
class GlslUniformCache
{
  public:
    void Resize(int slots);
    // count 1-4 floats; integer uniforms receive the values truncated.
    void Set(int location, const float* values, int count, bool integer);
    int GetSlotCount() const { return (int)m_Slots.size(); }

  private:
    struct Slot
    {
        uint32_t words[4];
    };
    std::vector<Slot> m_Slots;
};
// Sizes the cache for every vector location and built-in of the set and the two extra
// locations (-1: none).
void CreateUniformCache(GlslUniformCache& cache, const GpuProgramParamSet& params, int extraLocationA,
                        int extraLocationB);

struct GlslUniformBlock
{
    std::string name;
    int size;
};
// The program's uniform blocks in index order, block i bound to binding point i (3.0 contexts).
std::vector<GlslUniformBlock> BindGlslUniformBlocks(unsigned program);
// A small ID per uniform block name, the same for every program of the process (the key of the
// block's buffer in the constant-buffer cache together with its size).
int GetUniformBlockNameID(const std::string& name);
// Fills the set from the program's active uniforms. assignSamplers: every sampler gets the next
// texture unit and becomes a texture parameter. Where the context has uniform blocks, block i is
// bound to binding point i and becomes constant buffer i of the set (when the set has none yet),
// its uniforms located at their byte offsets.
void FillParamsFromGlslProgram(unsigned program, GpuProgramParamSet& params, bool assignSamplers);
// The device-wide current program; nothing is sent when it is already current.
void UseGlslProgram(unsigned program);
// Forgets the current program (after the state was invalidated).
void ForgetCurrentGlslProgram();

// The program object of a "!!GLES" text.
class GlslGpuProgramGLES : public GpuProgramGL
{
  public:
    // body: the text after its tag.
    GlslGpuProgramGLES(const std::string& body, CreateGpuProgramOutput& output);
    ~GlslGpuProgramGLES() override;
    void ReservedProgramHook(int) override {}

    // Makes the program current and sets its values (the buffer PrepareValues wrote for params).
    // Returns the variant drawn with; fog variants that were never made fall back to variant 0.
    // fogValues: the fog parameter vector then the fog colour (8 floats), for fog variants.
    // Values of the set's constant buffers go to their buffers in constantBuffers (skipped when
    // null), which the caller uploads and binds.
    int Apply(const GpuProgramParamSet& params, const uint8_t* values, int fogMode,
              const float* fogValues = nullptr, ConstantBufferCache* constantBuffers = nullptr);
    // The variant to draw fog mode fogMode with, patched and built on first use into params
    // (the sub-program's set of that mode); 0 (no fog) for mode 0 or when patching failed.
    int CreateFogVariant(int fogMode, GpuProgramParamSet& params, VertexChannelBindings& bindings);
    bool HasFogPatchFailed(int fogMode) const
    {
        return fogMode > 0 && fogMode < 4 && m_FogPatchFailed[fogMode];
    }
    unsigned GetGLProgram(int variant) const { return m_Programs[variant]; }
    // The uniform values last sent to a variant (Apply returns the variant it drew with).
    GlslUniformCache& GetUniformCache(int variant) { return m_UniformCaches[variant]; }
    const std::string& GetVertexText() const { return m_VertexText; }

  private:
    bool Build(const std::string& text, VertexChannelBindings& bindings);
    // Compiles and links variant from the texts (program cache first); false leaves it 0.
    bool BuildVariant(int variant, const std::string& vertexText, const std::string& fragmentText,
                      VertexChannelBindings* bindings);

    GlslUniformCache m_UniformCaches[4];
    std::string m_VertexText;
    unsigned m_VertexShaders[4] = {};
    unsigned m_FragmentShaders[4] = {};
    int m_FogParamsLocations[4] = {-1, -1, -1, -1};
    int m_FogColorLocations[4] = {-1, -1, -1, -1};
    bool m_FogPatchFailed[4] = {};
};
