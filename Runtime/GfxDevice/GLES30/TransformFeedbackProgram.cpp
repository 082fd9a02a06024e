/*
 * Generates, compiles and caches the vertex programs that skin vertices and capture the results
 * through transform feedback. A request is packed into a 64-bit key; on a miss the shader text is
 * built for that exact bone count, vertex layout and bone source, linked with one shared fragment
 * shader, and its locations are looked up. The cache and the fragment shader are static state that
 * lives until ReleaseTransformFeedbackPrograms, and they belong to the GL context that was current
 * when they were made.
 */
#include "Runtime/GfxDevice/GLES30/TransformFeedbackProgram.h"

#include "Runtime/Core/Log/Console.h"
#include "Runtime/GfxDevice/GLES20/GlslProgramGLES.h"
#include "Runtime/GfxDevice/GLES30/Gles3Api.h"

#include <map>

namespace
{
// These channel bits decide both which inputs and outputs the shader text declares and which
// varyings are captured; the two must agree, or linking fails on an undeclared varying.
constexpr uint32_t kTFProgramNormalBit = 1u << 1;
constexpr uint32_t kTFProgramTangentBit = 1u << 5;

// A map keeps its entries in place when others are added, so the pointers handed out to callers
// survive later insertions.
std::map<uint64_t, TransformFeedbackProgram>& TFProgramCache()
{
    static std::map<uint64_t, TransformFeedbackProgram> s_Programs;
    return s_Programs;
}

unsigned s_TFFragmentShader = 0;

// The info log of a shader or program, at most 512 bytes.
std::string TFShaderLog(unsigned object, bool program)
{
    char log[512] = {};
    GLsizei length = 0;
    if (program)
        GLES_CALL(glGetProgramInfoLog)(object, sizeof(log), &length, log);
    else
        GLES_CALL(glGetShaderInfoLog)(object, sizeof(log), &length, log);
    // Clamping at zero keeps a negative length from turning into a huge size_t.
    return std::string(log, (size_t)std::max<GLsizei>(0, std::min<GLsizei>(length, sizeof(log))));
}

bool CompileTFShader(unsigned shader, const std::string& text)
{
    const char* source = text.c_str();
    GLES_CALL(glShaderSource)(shader, 1, &source, nullptr);
    GLES_CALL(glCompileShader)(shader);
    GLint compiled = 0;
    GLES_CALL(glGetShaderiv)(shader, GL_COMPILE_STATUS, &compiled);
    return compiled != 0;
}

// Compiles the shared shader on first need. A failure leaves the static at 0, so the next program
// build tries again.
bool EnsureTFFragmentShader()
{
    if (s_TFFragmentShader)
        return true;
    const unsigned shader = GLES_CALL(glCreateShader)(GL_FRAGMENT_SHADER);
    if (!CompileTFShader(shader, GetTransformFeedbackFragmentShader()))
    {
        PrintConsole("ERROR: Unable to compile Transform Feedback fragment shader!\n Error log:\n%s",
                     TFShaderLog(shader, false).c_str());
        GLES_CALL(glDeleteShader)(shader);
        return false;
    }
    s_TFFragmentShader = shader;
    return true;
}

// Fills out only after a successful link; each failure path deletes the GL objects made here,
// leaving the shared fragment shader alone.
bool BuildTFProgram(TransformFeedbackProgram& out, uint32_t channelMap, int bonesPerVertex, int kind,
                    int boneCount)
{
    if (!EnsureTFFragmentShader())
        return false;
    const unsigned program = GLES_CALL(glCreateProgram)();
    const unsigned vertex = GLES_CALL(glCreateShader)(GL_VERTEX_SHADER);
    if (!CompileTFShader(vertex,
                         BuildTransformFeedbackVertexShader(boneCount, channelMap, bonesPerVertex, kind)))
    {
        PrintConsole("ERROR: Unable to compile Transform Feedback vertex shader!\n Error log:\n%s",
                     TFShaderLog(vertex, false).c_str());
        GLES_CALL(glDeleteShader)(vertex);
        GLES_CALL(glDeleteProgram)(program);
        return false;
    }
    GLES_CALL(glAttachShader)(program, vertex);
    GLES_CALL(glAttachShader)(program, s_TFFragmentShader);
    const char* varyings[3];
    int varyingCount = 0;
    varyings[varyingCount++] = "out_pos";
    if (channelMap & kTFProgramNormalBit)
        varyings[varyingCount++] = "out_normal";
    if (channelMap & kTFProgramTangentBit)
        varyings[varyingCount++] = "out_tangent";
    // Must precede linking, which is when GL fixes the captured outputs. They are interleaved in
    // this order: position 12 bytes, normal 12, tangent 16, so a vertex with all three takes 40
    // bytes.
    GLES3_CALL(glTransformFeedbackVaryings)(program, varyingCount, varyings, GL_INTERLEAVED_ATTRIBS);
    GLES_CALL(glLinkProgram)(program);
    GLint linked = 0;
    GLES_CALL(glGetProgramiv)(program, GL_LINK_STATUS, &linked);
    if (!linked)
    {
        PrintConsole("ERROR: Unable to link Transform Feedback shader! Error: \n%s",
                     TFShaderLog(program, true).c_str());
        GLES_CALL(glDeleteProgram)(program);
        GLES_CALL(glDeleteShader)(vertex);
        return false;
    }
    out.program = program;
    out.vertexShader = vertex;
    if (kind == kTFBonesUniformBuffer)
    {
        // For this kind the field holds a block index, not a uniform location. The block is tied
        // to binding point 0, where UniformBufferTFMethod::Bind attaches its buffer.
        out.bonesLocation = (int)GLES3_CALL(glGetUniformBlockIndex)(program, "MtxBlock");
        GLES3_CALL(glUniformBlockBinding)(program, (GLuint)out.bonesLocation, 0);
    }
    else
    {
        out.bonesLocation = GLES_CALL(glGetUniformLocation)(program, "bones");
        if (kind == kTFBonesTexture)
        {
            // glUniform1i acts on the current program, so this one is made current first and stays
            // so. The sampler then reads texture unit 0.
            UseGlslProgram(program);
            GLES_CALL(glUniform1i)(out.bonesLocation, 0);
        }
    }
    // Inputs the shader text does not declare, or that the linker drops, come back as -1, so check
    // a location before using it.
    out.vertexAttribute = GLES3_CALL(glGetAttribLocation)(program, "in_vertex");
    out.normalAttribute = GLES3_CALL(glGetAttribLocation)(program, "in_normal");
    out.tangentAttribute = GLES3_CALL(glGetAttribLocation)(program, "in_tangent");
    out.boneIndicesAttribute = GLES3_CALL(glGetAttribLocation)(program, "in_boneIndices");
    out.boneWeightsAttribute = GLES3_CALL(glGetAttribLocation)(program, "in_boneWeights");
    return true;
}
} // namespace

// Packs the channel map below bit 16, bones per vertex in bits 16 to 18, the kind in bits 19 to 24
// and the bone count above. Channels 3, 4 bones per vertex, kind 1 and 30 bones give 1007419395. A
// value that outgrows its field would run into the next one and could collide with another key.
uint64_t MakeTransformFeedbackProgramKey(uint32_t channelMap, int bonesPerVertex, int kind, int boneCount)
{
    return (uint64_t)channelMap + ((uint64_t)bonesPerVertex << 16) + ((uint64_t)kind << 19) +
           ((uint64_t)boneCount << 25);
}

const char* GetTransformFeedbackFragmentShader()
{
    return "#version 300 es\n\nprecision lowp float;\nout vec4 outcol;\nvoid main(void) { outcol = vec4(1.0, "
           "1.0, "
           "1.0, 1.0); }\n";
}

std::string BuildTransformFeedbackVertexShader(int boneCount, uint32_t channelMap, int bonesPerVertex,
                                               int kind)
{
    const bool normal = (channelMap & kTFProgramNormalBit) != 0;
    const bool tangent = (channelMap & kTFProgramTangentBit) != 0;
    std::string text = "#version 300 es\n\nconst int max_bone_count = " + std::to_string(boneCount);
    // The texture route samples at row centres: with 4 bones, bone 2 reads at 2 * 0.25 + 0.125 =
    // 0.625, the middle of the third row. The bone count must therefore equal the texture's
    // height.
    text += ";\nconst highp float max_bone_count_inv = 1.0 / float(max_bone_count); \nconst highp float "
            "half_texel = "
            "0.5 * max_bone_count_inv; \nin vec3 in_vertex;\n";
    if (normal)
        text += "in vec3 in_normal;\n";
    if (tangent)
        text += "in vec4 in_tangent;\n";
    // Indices are integer inputs and need integer attribute pointers. Any count other than 2 or 4
    // is treated as one bone with no weights.
    if (bonesPerVertex == 2)
        text += "in ivec2 in_boneIndices;\nin vec2  in_boneWeights;\n";
    else if (bonesPerVertex == 4)
        text += "in ivec4 in_boneIndices;\nin vec4  in_boneWeights;\n";
    else
        text += "in int in_boneIndices;\n";
    text += "out vec3 out_pos;\n";
    if (normal)
        text += "out vec3 out_normal;\n";
    if (tangent)
        text += "out vec4 out_tangent;\n";
    text += "\n";
    // All three variants define GET_MATRIX but leave its mat4 open; the shared text below supplies
    // the last vector and the closing bracket.
    if (kind == kTFBonesUniformBuffer)
        text +=
            "uniform MtxBlock { vec4 bones[max_bone_count*3]; } Matrices;\n#define GET_MATRIX(idx) mat4( "
            "Matrices.bones[int(idx)*3 + 0], Matrices.bones[int(idx)*3 + 1], Matrices.bones[int(idx)*3 + 2]";
    else if (kind == kTFBonesTexture)
        text += "uniform sampler2D bones;\n#define GET_MATRIX(idx) mat4("
                "textureLod(bones, vec2(0.166, (float(idx) * max_bone_count_inv) + half_texel), 0.0), "
                "textureLod(bones, vec2(0.5, (float(idx) * max_bone_count_inv) + half_texel), 0.0), "
                "textureLod(bones, vec2(0.833, (float(idx) * max_bone_count_inv) + half_texel), 0.0) ";
    else
        text += "uniform vec4 bones[max_bone_count*3];\n#define GET_MATRIX(idx) mat4( bones[int(idx)*3 + 0], "
                "bones[int(idx)*3 + 1], bones[int(idx)*3 + 2]";
    // The bone's three rows are passed as matrix columns, so the matrix is transposed. That is why
    // the shader multiplies with the vector on the left.
    text += ", vec4(0.0, 0.0, 0.0, 1.0))\n\nvoid main(void)\n{\n\tvec4 inpos = vec4(in_vertex.xyz, 1.0);\n";
    if (bonesPerVertex == 2 || bonesPerVertex == 4)
    {
        // The first influence is always applied; the others are fetched only when their weight is
        // above zero, which spares matrix reads for lightly bound vertices.
        text += " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices.x) * in_boneWeights[0];\n"
                "\tif(in_boneWeights[1] > 0.0)\n"
                "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.y) * in_boneWeights[1] ;\n ";
        if (bonesPerVertex == 4)
            text += "\tif(in_boneWeights[2] > 0.0)\n"
                    "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.z) * in_boneWeights[2] ;\n "
                    "\tif(in_boneWeights[3] > 0.0)\n"
                    "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.w) * in_boneWeights[3] ;\n ";
    }
    else
        text += " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices);\n";
    text += "\tout_pos = (inpos * localToWorldMatrix).xyz;\n\tgl_Position = vec4(out_pos.xyz, 1.0);\n";
    // Directions use w = 0 so that the bone's translation does not affect them, and are normalized
    // again because blended or scaled matrices change their length. The tangent's own w is passed
    // through unchanged.
    if (normal)
        text += "\tout_normal = normalize( ( vec4(in_normal.xyz, 0.0) * localToWorldMatrix)).xyz;\n";
    if (tangent)
        text += "\tout_tangent = vec4( normalize( ( vec4(in_tangent.xyz, 0.0) * localToWorldMatrix)).xyz, "
                "in_tangent.w);\n";
    text += "}\n";
    return text;
}

// Returns a pointer owned by the cache, valid until the programs are released, or null when
// building fails. Failures are not cached, so each further request compiles and logs again.
const TransformFeedbackProgram* GetTransformFeedbackProgram(uint32_t channelMap, int bonesPerVertex, int kind,
                                                            int boneCount)
{
    const uint64_t key = MakeTransformFeedbackProgramKey(channelMap, bonesPerVertex, kind, boneCount);
    auto found = TFProgramCache().find(key);
    if (found != TFProgramCache().end())
        return &found->second;
    TransformFeedbackProgram program;
    if (!BuildTFProgram(program, channelMap, bonesPerVertex, kind, boneCount))
        return nullptr;
    return &TFProgramCache().emplace(key, program).first->second;
}

size_t GetTransformFeedbackProgramCount()
{
    return TFProgramCache().size();
}

// Invalidates every pointer obtained from GetTransformFeedbackProgram. It needs the GL context
// current, and a later request simply builds anew.
void ReleaseTransformFeedbackPrograms()
{
    for (auto& entry : TFProgramCache())
    {
        GLES_CALL(glDeleteProgram)(entry.second.program);
        GLES_CALL(glDeleteShader)(entry.second.vertexShader);
    }
    TFProgramCache().clear();
    if (s_TFFragmentShader)
        GLES_CALL(glDeleteShader)(s_TFFragmentShader);
    // Zeroed so that EnsureTFFragmentShader compiles a new shader instead of attaching a deleted
    // name.
    s_TFFragmentShader = 0;
}
