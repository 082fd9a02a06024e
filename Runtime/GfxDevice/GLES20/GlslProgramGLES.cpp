/*
 * Turns one combined text into a vertex and a fragment text, builds a GL program from them, and
 * later feeds that program its values for each draw. The constructor splits and builds variant 0,
 * reflects its uniforms into the parameter set and sizes the uniform cache from that set.
 * CreateFogVariant repeats this for fog modes 1 to 3 from patched copies of the kept texts, and
 * Apply picks a variant and walks the prepared value buffer in the set's order. The current
 * program is state shared by the whole file, because uniform calls act on whichever program is
 * current.
 */
#include "Runtime/GfxDevice/GLES20/GlslProgramGLES.h"

#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GlesApi.h"
#include "Runtime/GfxDevice/GLES20/GlesProgramCache.h"
#include "Runtime/GfxDevice/GLES20/GlslFogPatching.h"
#include "Runtime/GfxDevice/GLES30/ConstantBufferCache.h"
#include "Runtime/GfxDevice/GLES30/Gles3Api.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "Runtime/GfxDevice/LoadingShaderName.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace
{
// One fixed attribute name with the GL location it is bound to and the input number recorded in
// the channel bindings. A null channel means the name gets its location but no channel is recorded
// for it.
struct GlslAttributeRow
{
    const char* name;
    int location;
    int input;
    const char* channel;
};

// Rows are in ascending location, and from the texture coordinates on the input is the location
// plus 2 (location 5 is input 7). The tangent code in BindGlslAttributes relies on that offset.
const GlslAttributeRow kGlslAttributeRows[] = {
    {"_glesVertex", 0, 1, "Vertex"},
    {"_glesColor", 1, 2, "Color"},
    {"_glesNormal", 2, 3, "Normal"},
    {"_glesMultiTexCoord0", 3, 5, "TexCoord"},
    {"_glesMultiTexCoord1", 4, 6, "TexCoord1"},
    {"_glesMultiTexCoord2", 5, 7, nullptr},
    {"_glesMultiTexCoord3", 6, 8, nullptr},
    {"_glesMultiTexCoord4", 7, 9, nullptr},
    {"_glesMultiTexCoord5", 8, 10, nullptr},
    {"_glesMultiTexCoord6", 9, 11, nullptr},
    {"_glesMultiTexCoord7", 10, 12, nullptr},
};

// Maps a uniform name as GL reports it to the parameter name put in the set. The whole name has to
// match, array index and member included.
struct GlslRename
{
    const char* uniform;
    const char* parameter;
};

const GlslRename kGlslRenames[] = {
    {"_glesLightSource[0].diffuse", "vorna_LightColor0"},
    {"_glesLightSource[1].diffuse", "vorna_LightColor1"},
    {"_glesLightSource[2].diffuse", "vorna_LightColor2"},
    {"_glesLightSource[3].diffuse", "vorna_LightColor3"},
    {"_glesLightSource[0].position", "vorna_LightPosition0"},
    {"_glesLightSource[1].position", "vorna_LightPosition1"},
    {"_glesLightSource[2].position", "vorna_LightPosition2"},
    {"_glesLightSource[3].position", "vorna_LightPosition3"},
    {"_glesLightSource[0].spotDirection", "vorna_SpotDirection0"},
    {"_glesLightSource[1].spotDirection", "vorna_SpotDirection1"},
    {"_glesLightSource[2].spotDirection", "vorna_SpotDirection2"},
    {"_glesLightSource[3].spotDirection", "vorna_SpotDirection3"},
    {"_glesLightSource[0].atten", "vorna_LightAtten0"},
    {"_glesLightSource[1].atten", "vorna_LightAtten1"},
    {"_glesLightSource[2].atten", "vorna_LightAtten2"},
    {"_glesLightSource[3].atten", "vorna_LightAtten3"},
    {"_glesLightModel.ambient", "glstate_lightmodel_ambient"},
};

// The program last passed to glUseProgram. The value ~0u stands for unknown, since 0 is itself a
// valid argument there; while it is unknown the next UseGlslProgram reaches GL.
unsigned s_CurrentGlslProgram = ~0u;

std::string GetGlslShaderLog(unsigned object, bool program)
{
    GLint length = 0;
    if (program)
        GLES_CALL(glGetProgramiv)(object, GL_INFO_LOG_LENGTH, &length);
    else
        GLES_CALL(glGetShaderiv)(object, GL_INFO_LOG_LENGTH, &length);
    // Bounds the allocation at 4096 characters; a longer log is cut. GL counts the terminating
    // null, so a length of 1 is an empty log.
    length = std::clamp(length, 0, 4096);
    if (length <= 1)
        return std::string();
    std::string log((size_t)length, '\0');
    GLsizei written = 0;
    if (program)
        GLES_CALL(glGetProgramInfoLog)(object, length, &written, log.data());
    else
        GLES_CALL(glGetShaderInfoLog)(object, length, &written, log.data());
    // The written count leaves out the terminator, so this trims the string to the text itself.
    log.resize((size_t)std::clamp(written, 0, length));
    return log;
}
} // namespace

// Counts nesting from the opening directive, which itself makes depth 1. With "A\n#ifdef
// VERTEX\nx\n#endif\nB" the result is "\nx\n" and from becomes "A\nB". The section starts with the
// line end that follows the name.
std::string ExtractShaderSection(const char* name, std::string& from)
{
    const std::string opening = std::string("#ifdef ") + name;
    const size_t start = from.find(opening);
    if (start == std::string::npos)
        return std::string();
    const size_t body = start + opening.size();
    size_t scan = body;
    int depth = 1;
    size_t end = std::string::npos;
    while (depth > 0)
    {
        const size_t nextEnd = from.find("#endif", scan);
        if (nextEnd == std::string::npos)
            return std::string();
        // "#if" also matches "#ifdef" and "#ifndef", so conditionals of each kind nest. Whichever
        // of the next opening and the next "#endif" comes first decides whether depth rises or
        // falls.
        const size_t nextIf = from.find("#if", scan);
        if (nextIf != std::string::npos && nextIf < nextEnd)
        {
            ++depth;
            // One past the "#" is enough to keep the search from finding the same directive again.
            scan = nextIf + 1;
            continue;
        }
        --depth;
        end = nextEnd;
        scan = nextEnd + 1;
    }
    std::string section = from.substr(body, end - body);
    // The directive and the character after it (the line end) go; a text that ends in the
    // directive has nothing after it to keep.
    const size_t resume = std::min(end + 7, from.size());
    from = from.substr(0, start) + from.substr(resume);
    return section;
}

// GLSL ES wants "#version" ahead of everything else and "#extension" ahead of ordinary code, so
// the precision line can't simply go first. For "#version 100\nvoid main" it lands between the two
// lines.
std::string InsertPrecisionLine(const std::string& text, bool highPrecision)
{
    size_t head = 0;
    while (head < text.size())
    {
        const char c = text[head];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
        {
            ++head;
            continue;
        }
        if (c == '#')
        {
            const size_t lineEnd = text.find_first_of("\n\r", head);
            // Stops on the line end rather than after it; the white-space branch then consumes it.
            // A directive without a line end moves head to the end of the text.
            head = lineEnd == std::string::npos ? text.size() : lineEnd;
            continue;
        }
        break;
    }
    const char* line = highPrecision ? "precision highp float;\n" : "precision mediump float;\n";
    // A directive that runs to the end of the text needs its line end before the precision line.
    std::string result = text.substr(0, head);
    if (!result.empty() && result.back() != '\n' && result.back() != '\r')
        result += '\n';
    return result + line + text.substr(head);
}

// An empty log prints nothing at all, not even the shader name or the text. The text is passed for
// compile failures and left null for link failures, where no single text is to blame.
void PrintGlslLog(unsigned object, int kind, const char* text)
{
    const std::string log = GetGlslShaderLog(object, kind == 2);
    if (log.empty())
        return;
    if (text)
    {
        ErrorString(FormatString("-------- %s\n", GetLoadingShaderNameStorage().c_str()));
        ErrorString(std::string("-------- failed compiling ") +
                    (kind == 0 ? "vertex program" : "fragment shader") + ":\n");
        PrintConsoleLongText(text, 512);
    }
    ErrorString("-------- GLSL error: " + log + "\n\n");
}

bool CompileGlslShader(unsigned shader, int kind, const std::string& text)
{
    const char* source = text.c_str();
    // The null length array tells GL that the source is null-terminated. GL copies the text during
    // this call, so the string need not outlive it.
    GLES_CALL(glShaderSource)(shader, 1, &source, nullptr);
    GLES_CALL(glCompileShader)(shader);
    GLint status = 0;
    GLES_CALL(glGetShaderiv)(shader, GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE)
        return true;
    PrintGlslLog(shader, kind, source);
    return false;
}

// Must run before the program is linked, because glBindAttribLocation takes effect only at the
// next link. Besides the GL calls it fills the channel bindings, so it is needed even when the
// program itself comes from the cache.
bool BindGlslAttributes(const std::string& vertexText, VertexChannelBindings* bindings, unsigned program,
                        int maxVertexAttribs)
{
    // Indexed by input number; the largest in the table is 12.
    bool fedInputs[13] = {};
    for (const GlslAttributeRow& row : kGlslAttributeRows)
    {
        // A plain text search, so a mention anywhere in the text counts. Binding a name that turns
        // out not to be an active attribute is no error in GL.
        if (vertexText.find(row.name) == std::string::npos)
            continue;
        // With a limit of 8, locations 0 to 7 pass and a text that names _glesMultiTexCoord6
        // (location 9) is refused. Rows handled before that stay bound and recorded.
        if (row.location >= maxVertexAttribs)
        {
            ErrorString("Shader uses too many vertex attributes for this platform");
            return false;
        }
        GLES_CALL(glBindAttribLocation)(program, (GLuint)row.location, row.name);
        if (row.channel && bindings)
        {
            const int channel = ShaderChannelFromName(row.channel);
            if (channel >= 0)
            {
                bindings->Bind(channel, row.input);
                fedInputs[row.input] = true;
            }
        }
    }
    // One mention of TANGENT is not enough; a second one has to follow before an input is given to
    // the tangent channel.
    const size_t first = vertexText.find("TANGENT");
    if (first != std::string::npos && vertexText.find("TANGENT", first + 1) != std::string::npos)
    {
        for (int input = 7; input <= 11; ++input)
        {
            if (fedInputs[input])
                continue;
            if (bindings)
                bindings->Bind(kShaderChannelTangent, input);
            // Input 7 becomes location 5, the same pairing as in the attribute table, so the
            // recorded input and the GL location agree.
            GLES_CALL(glBindAttribLocation)(program, (GLuint)(input - 2), "_glesTANGENT");
            break;
        }
    }
    return true;
}

void GlslUniformCache::Resize(int slots)
{
    // All bits set is a NaN pattern, which ordinary values don't equal bytewise. Resizing also
    // forgets what was sent before, and a negative count gives an empty cache.
    m_Slots.assign((size_t)std::max(slots, 0), Slot{{~0u, ~0u, ~0u, ~0u}});
}

// Each slot is indexed directly by location, so the size is the highest location plus one. With
// extra locations 7 and -1 and no higher index in the set, max(1, 8, 0) gives 8 slots.
void CreateUniformCache(GlslUniformCache& cache, const GpuProgramParamSet& params, int extraLocationA,
                        int extraLocationB)
{
    int slots = std::max({1, extraLocationA + 1, extraLocationB + 1});
    for (const GpuProgramParamSet::ValueParameter& param : params.GetValueParams())
        slots = std::max(slots, param.index + 1);
    for (int i = 0; i < kBuiltinObjectParamTableSize; ++i)
        slots = std::max(slots, params.GetBuiltinParams()[i].index + 1);
    cache.Resize(slots);
}

// The cache's program must be current, as glUniform calls carry no program. A location of -1,
// which GL gives for an inactive uniform, is ignored, as is a count outside 1 to 4.
void GlslUniformCache::Set(int location, const float* values, int count, bool integer)
{
    if (location < 0 || count < 1 || count > 4)
        return;
    // A location beyond the slots is still sent, only without filtering.
    if (location < (int)m_Slots.size())
    {
        Slot& slot = m_Slots[(size_t)location];
        // Compares bytes, not numbers: 0.0 and -0.0 count as different and are sent, while a
        // repeated NaN with the same bits is filtered. Only the first count words take part.
        if (std::memcmp(slot.words, values, (size_t)count * 4) == 0)
            return;
        std::memcpy(slot.words, values, (size_t)count * 4);
    }
    if (integer)
    {
        GLint ints[4] = {};
        // Converting a NaN or an out-of-range float to an integer is undefined in C++, hence the
        // zero and the clamp. 2.7 is sent as 2. The slot keeps the float, so a following 2.2 is
        // sent too although GL receives 2 again.
        for (int i = 0; i < count; ++i)
            ints[i] = std::isfinite(values[i]) ? (GLint)std::clamp(values[i], -2.0e9f, 2.0e9f) : 0;
        switch (count)
        {
        case 1:
            GLES_CALL(glUniform1iv)(location, 1, ints);
            break;
        case 2:
            GLES_CALL(glUniform2iv)(location, 1, ints);
            break;
        case 3:
            GLES_CALL(glUniform3iv)(location, 1, ints);
            break;
        default:
            GLES_CALL(glUniform4iv)(location, 1, ints);
            break;
        }
        return;
    }
    switch (count)
    {
    case 1:
        GLES_CALL(glUniform1fv)(location, 1, values);
        break;
    case 2:
        GLES_CALL(glUniform2fv)(location, 1, values);
        break;
    case 3:
        GLES_CALL(glUniform3fv)(location, 1, values);
        break;
    default:
        GLES_CALL(glUniform4fv)(location, 1, values);
        break;
    }
}

void UseGlslProgram(unsigned program)
{
    if (program == s_CurrentGlslProgram)
        return;
    GLES_CALL(glUseProgram)(program);
    s_CurrentGlslProgram = program;
}

void ForgetCurrentGlslProgram()
{
    s_CurrentGlslProgram = ~0u;
}

// Binding point and block index are kept equal, which lets FillParamsFromGlslProgram use i for the
// bind index without asking GL. A name that doesn't fit the buffer is cut to 1023 characters.
std::vector<GlslUniformBlock> BindGlslUniformBlocks(unsigned program)
{
    std::vector<GlslUniformBlock> blocks;
    GLint count = 0;
    GLES_CALL(glGetProgramiv)(program, GL_ACTIVE_UNIFORM_BLOCKS, &count);
    for (GLint i = 0; i < count; ++i)
    {
        char name[1024];
        GLsizei length = 0;
        GLint size = 0;
        GLES3_CALL(glGetActiveUniformBlockName)(program, (GLuint)i, sizeof(name), &length, name);
        GLES3_CALL(glGetActiveUniformBlockiv)(program, (GLuint)i, GL_UNIFORM_BLOCK_DATA_SIZE, &size);
        GLES3_CALL(glUniformBlockBinding)(program, (GLuint)i, (GLuint)i);
        blocks.push_back(GlslUniformBlock{
            std::string(name, (size_t)std::clamp(length, 0, (GLsizei)sizeof(name) - 1)), size});
    }
    return blocks;
}

int GetUniformBlockNameID(const std::string& name)
{
    static std::map<std::string, int> s_BlockNameIDs;
    // The size is taken before the insertion, so the first name gets 0 and the next new one 1; a
    // known name keeps its ID. The numbers depend on the order in which names first appear and
    // mean nothing outside this run.
    return s_BlockNameIDs.emplace(name, (int)s_BlockNameIDs.size()).first->second;
}

// Walks the active uniforms once and sorts them into vectors, matrices and samplers, with array
// elements added one by one. It makes the program current when it assigns a sampler unit. The
// caller finalises the set afterwards.
void FillParamsFromGlslProgram(unsigned program, GpuProgramParamSet& params, bool assignSamplers)
{
    const bool uniformBlocks = GetDeviceCapabilities().hasGLSL300;
    // Another variant of the same text: its blocks are bound, the set has them already.
    const bool addBlocks = uniformBlocks && params.GetConstantBuffers().empty();
    if (uniformBlocks)
    {
        const std::vector<GlslUniformBlock> blocks = BindGlslUniformBlocks(program);
        // Buffers are added in block order to an empty set, so the block index GL reports for a
        // uniform below is also the index of its buffer in the set.
        for (size_t i = 0; i < blocks.size() && addBlocks; ++i)
            params.SetConstantBufferBindIndex(
                params.AddConstantBuffer(GetUniformBlockNameID(blocks[i].name), blocks[i].size), (int)i);
    }
    GLint count = 0;
    GLES_CALL(glGetProgramiv)(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i)
    {
        char nameBuffer[1024];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        GLES_CALL(glGetActiveUniform)
        (program, (GLuint)i, sizeof(nameBuffer), &length, &size, &type, nameBuffer);
        std::string name(nameBuffer, (size_t)std::clamp(length, 0, (GLsizei)sizeof(nameBuffer) - 1));
        // The fog uniforms stay out of the set because Apply sends them from its separate
        // fogValues; CreateFogVariant looks up their locations itself. Names starting with "gl_"
        // are built-ins that can't be set by location.
        if (name == "_vorna_FogParams" || name == "_vorna_FogColor" || name.compare(0, 3, "gl_") == 0)
            continue;
        for (const GlslRename& rename : kGlslRenames)
        {
            if (name == rename.uniform)
            {
                name = rename.parameter;
                break;
            }
        }
        // Looked up with the untouched nameBuffer, since name may have been replaced by a
        // parameter name GL doesn't know.
        GLint location = GLES_CALL(glGetUniformLocation)(program, nameBuffer);
        // In a uniform block: located at its byte offset, elements an array stride apart.
        int block = -1;
        GLint arrayStride = 0;
        if (location < 0 && uniformBlocks)
        {
            const GLuint uniform = (GLuint)i;
            GLint blockIndex = -1, offset = -1;
            GLES3_CALL(glGetActiveUniformsiv)(program, 1, &uniform, GL_UNIFORM_BLOCK_INDEX, &blockIndex);
            GLES3_CALL(glGetActiveUniformsiv)(program, 1, &uniform, GL_UNIFORM_OFFSET, &offset);
            GLES3_CALL(glGetActiveUniformsiv)(program, 1, &uniform, GL_UNIFORM_ARRAY_STRIDE, &arrayStride);
            // A uniform with neither a location nor a block is dropped here. So is each block
            // member when the set already had its buffers, which keeps them from being added
            // twice.
            if (!addBlocks || blockIndex < 0 || offset < 0 ||
                blockIndex >= (int)params.GetConstantBuffers().size())
                continue;
            block = blockIndex;
            location = offset;
        }
        std::string base = name;
        bool isArray = size > 1;
        // GL reports an array by its first element: "_Weights[0]" gives base "_Weights" and name
        // "_Weights0". The size test asks for at least one character before the brackets.
        if (name.size() >= 4 && name.compare(name.size() - 3, 3, "[0]") == 0)
        {
            isArray = true;
            base = name.substr(0, name.size() - 3);
            name = base + "0";
        }
        // Reports the error and goes on with the first 99 elements, 0 to 98; the rest never enter
        // the set.
        if (size > 99)
        {
            ErrorString("GLSL: array sizes larger than 99 not supported");
            size = 99;
        }
        int kind = 0; // 1 vector, 2 matrix, 3 sampler
        // 0 is float, 1 integer and 2 boolean.
        int baseType = 0;
        // Columns is the component count of a vector, which has one row. Dimension is used by
        // samplers only: 2 for 2D, 3 for 3D and 4 for cube, with shadow samplers numbered like the
        // plain ones.
        int columns = 1, rows = 1, dimension = 0;
        switch (type)
        {
        case GL_FLOAT:
            kind = 1;
            columns = 1;
            break;
        case GL_FLOAT_VEC2:
            kind = 1;
            columns = 2;
            break;
        case GL_FLOAT_VEC3:
            kind = 1;
            columns = 3;
            break;
        case GL_FLOAT_VEC4:
            kind = 1;
            columns = 4;
            break;
        case GL_INT:
            kind = 1;
            baseType = 1;
            columns = 1;
            break;
        case GL_INT_VEC2:
            kind = 1;
            baseType = 1;
            columns = 2;
            break;
        case GL_INT_VEC3:
            kind = 1;
            baseType = 1;
            columns = 3;
            break;
        case GL_INT_VEC4:
            kind = 1;
            baseType = 1;
            columns = 4;
            break;
        case GL_BOOL:
            kind = 1;
            baseType = 2;
            columns = 1;
            break;
        case GL_BOOL_VEC2:
            kind = 1;
            baseType = 2;
            columns = 2;
            break;
        case GL_BOOL_VEC3:
            kind = 1;
            baseType = 2;
            columns = 3;
            break;
        case GL_BOOL_VEC4:
            kind = 1;
            baseType = 2;
            columns = 4;
            break;
        case GL_FLOAT_MAT3:
            kind = 2;
            rows = columns = 3;
            break;
        case GL_FLOAT_MAT4:
            kind = 2;
            rows = columns = 4;
            break;
        case GL_SAMPLER_2D:
            kind = 3;
            dimension = 2;
            break;
        case GL_SAMPLER_CUBE:
            kind = 3;
            dimension = 4;
            break;
        case 0x8B5F /* SAMPLER_3D */:
            kind = 3;
            dimension = 3;
            break;
        case 0x8B62 /* SAMPLER_2D_SHADOW */:
            kind = 3;
            dimension = 2;
            break;
        case 0x8DC5 /* SAMPLER_CUBE_SHADOW */:
            kind = 3;
            dimension = 4;
            break;
        default:
            break;
        }
        // Types the switch doesn't list, such as 2x2 matrices, are left out of the set without a
        // message.
        if (kind == 0)
            continue;
        if (kind == 3)
        {
            if (!assignSamplers)
                continue;
            // Units follow the order in which samplers are met: the first gets 0, the next 1. The
            // count of texture parameters already in the set is the next unit.
            const int unit = (int)params.GetTextureParams().size();
            // glUniform1i acts on the current program, so this one has to be current before its
            // sampler is pointed at the unit.
            UseGlslProgram(program);
            GLES_CALL(glUniform1i)(location, unit);
            params.AddTextureParam(unit, -1, name.c_str(), dimension, nullptr);
            continue;
        }
        const int elements = isArray && size > 1 ? size : 1;
        for (int k = 0; k < elements; ++k)
        {
            std::string elementName = name;
            GLint elementLocation = location;
            if (elements > 1)
            {
                elementName = base + std::to_string(k);
                const std::string located = base + "[" + std::to_string(k) + "]";
                // In a block the place is computed: offset 32 with stride 16 puts element 2 at 64.
                // Outside a block each element is asked for by name, such as "_Weights[2]".
                elementLocation = block >= 0 ? location + k * arrayStride
                                             : GLES_CALL(glGetUniformLocation)(program, located.c_str());
            }
            if (kind == 1)
                params.AddVectorParam(elementLocation, baseType, columns, elementName.c_str(), block,
                                      nullptr);
            else
                params.AddMatrixParam(elementLocation, elementName.c_str(), rows, columns, block, nullptr);
        }
    }
}

// An empty body returns at once with no GL objects made. Otherwise the program starts out as
// unsupported, and only a successful build whose textures fit the device's units lifts that, so
// the early return on a failed build needs no cleanup of the flag.
GlslGpuProgramGLES::GlslGpuProgramGLES(const std::string& body, CreateGpuProgramOutput& output)
{
    m_ProgramType = 6;
    output.programType = 1;
    if (body.empty())
        return;
    SetNotSupported();
    VertexChannelBindings& bindings = output.GetOrCreateChannelBindings();
    if (!Build(body, bindings))
    {
        PrintConsole("Warning: Creation of shader '%s' failed.\n", GetLoadingShaderNameStorage().c_str());
        return;
    }
    GpuProgramParamSet& params = output.GetOrCreateParams();
    UseGlslProgram(m_Programs[0]);
    FillParamsFromGlslProgram(m_Programs[0], params, true);
    if (HasGfxDevice())
        for (const GpuProgramParamSet::ConstantBuffer& buffer : params.GetConstantBuffers())
            GetGfxDevice().RegisterConstantBuffer(buffer.nameID, buffer.size);
    params.FinalizeIfNeeded();
    // Sized after the set is complete, since the slot count comes from its indices. Variant 0 has
    // no fog uniforms, hence the two -1.
    CreateUniformCache(m_UniformCaches[0], params, -1, -1);
    if ((int)params.GetTextureParams().size() <= GetDeviceCapabilities().maxTextureImageUnits)
        m_NotSupported = false;
    else
        PrintConsole(
            "Warning: Shader '%s' exceeds the number of texture image units, marking as unsupported.\n",
            GetLoadingShaderNameStorage().c_str());
}

GlslGpuProgramGLES::~GlslGpuProgramGLES()
{
    for (int variant = 0; variant < 4; ++variant)
    {
        if (m_VertexShaders[variant])
            GLES_CALL(glDeleteShader)(m_VertexShaders[variant]);
        if (m_FragmentShaders[variant])
            GLES_CALL(glDeleteShader)(m_FragmentShaders[variant]);
        if (m_Programs[variant])
        {
            // GL may hand out a deleted program's name again. If it were still remembered as
            // current, UseGlslProgram would skip the call for the new program.
            if (s_CurrentGlslProgram == m_Programs[variant])
                ForgetCurrentGlslProgram();
            GLES_CALL(glDeleteProgram)(m_Programs[variant]);
        }
    }
}

bool GlslGpuProgramGLES::Build(const std::string& text, VertexChannelBindings& bindings)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    m_Programs[0] = GLES_CALL(glCreateProgram)();
    // Both sections are cut from this copy before either text is put together, so what remains is
    // shared: common C with sections V and F gives C+V and C+F. The precision line goes only into
    // the fragment text.
    std::string common = text;
    const std::string vertexSection = ExtractShaderSection("VERTEX", common);
    const std::string fragmentSection = ExtractShaderSection("FRAGMENT", common);
    const std::string vertexText = common + vertexSection;
    const std::string fragmentText =
        InsertPrecisionLine(common + fragmentSection, caps.hasHighPrecisionFragment);
    if (caps.maxVertexTextureUnits <= 0 &&
        (vertexText.find("texture2D") != std::string::npos || vertexText.find("tex2D") != std::string::npos))
    {
        ErrorString(FormatString("GLES20: %s:\n", GetLoadingShaderNameStorage().c_str()));
        ErrorString("GLES20: vprog textures are used, but not supported.\n");
        return false;
    }
    // Kept for CreateFogVariant, which patches copies of them. m_SourceCode holds the fragment
    // text with its precision line already in place.
    m_VertexText = vertexText;
    m_SourceCode = fragmentText;
    return BuildVariant(0, vertexText, fragmentText, &bindings);
}

// Tries the program cache, then compiles and links. After a failed compile the program and shader
// names are still set, so the caller has to clear them; after a failed link only the program is
// deleted and zeroed here.
bool GlslGpuProgramGLES::BuildVariant(int variant, const std::string& vertexText,
                                      const std::string& fragmentText, VertexChannelBindings* bindings)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    // Variant 0 arrives with the program Build created; fog variants get theirs here.
    if (!m_Programs[variant])
        m_Programs[variant] = GLES_CALL(glCreateProgram)();
    const unsigned program = m_Programs[variant];
    const std::string cachePath = GetProgramCacheFilePath(vertexText, fragmentText, variant);
    // An empty path skips the cache. The attributes are bound first because that also records the
    // channels, which a cached program needs just as much. On a hit no shader objects are made and
    // their names stay 0.
    if (!cachePath.empty() && BindGlslAttributes(vertexText, bindings, program, caps.maxVertexAttribs) &&
        LoadProgramFromCache(program, cachePath))
        return true;
    m_VertexShaders[variant] = GLES_CALL(glCreateShader)(GL_VERTEX_SHADER);
    BindGlslAttributes(vertexText, bindings, program, caps.maxVertexAttribs);
    if (!CompileGlslShader(m_VertexShaders[variant], 0, vertexText))
        return false;
    m_FragmentShaders[variant] = GLES_CALL(glCreateShader)(GL_FRAGMENT_SHADER);
    if (!CompileGlslShader(m_FragmentShaders[variant], 1, fragmentText))
        return false;
    GLES_CALL(glAttachShader)(program, m_VertexShaders[variant]);
    GLES_CALL(glAttachShader)(program, m_FragmentShaders[variant]);
    GLES_CALL(glLinkProgram)(program);
    GLint linked = 0;
    GLES_CALL(glGetProgramiv)(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
    {
        PrintGlslLog(program, 2, nullptr);
        GLES_CALL(glDeleteProgram)(program);
        m_Programs[variant] = 0;
        return false;
    }
    StoreProgramInCache(program, cachePath);
    return true;
}

// Returns fogMode once that variant exists, and 0 for a mode outside 1 to 3 or when it can't be
// made. Only the call that builds the variant fills params; later calls return early and leave the
// set as it is.
int GlslGpuProgramGLES::CreateFogVariant(int fogMode, GpuProgramParamSet& params,
                                         VertexChannelBindings& bindings)
{
    if (fogMode <= 0 || fogMode > 3)
        return 0;
    // A failure is remembered per mode, so a text that can't be patched or built isn't tried again
    // on later calls.
    if (m_FogPatchFailed[fogMode] || m_SourceCode.empty() || !m_Programs[0])
        return 0;
    if (m_Programs[fogMode])
        return fogMode;
    // Patched as copies, because the patching works in place and the originals are needed for the
    // other fog modes.
    std::string vertexText = m_VertexText;
    std::string fragmentText = m_SourceCode;
    const bool full = HasRoomForFogVaryings(vertexText, GetDeviceCapabilities().maxVaryingVectors);
    if (!PatchFogIntoProgram(vertexText, fragmentText, fogMode, full))
    {
        PrintConsole("failed to patch fog code into shader\n");
        m_FogPatchFailed[fogMode] = true;
        return 0;
    }
    if (!BuildVariant(fogMode, vertexText, fragmentText, &bindings))
    {
        if (m_VertexShaders[fogMode])
            GLES_CALL(glDeleteShader)(m_VertexShaders[fogMode]);
        if (m_FragmentShaders[fogMode])
            GLES_CALL(glDeleteShader)(m_FragmentShaders[fogMode]);
        if (m_Programs[fogMode])
            GLES_CALL(glDeleteProgram)(m_Programs[fogMode]);
        // The names have to go back to 0: a program left over from a failed compile would make the
        // next call take this variant for a finished one, and the destructor would delete the
        // objects again.
        m_VertexShaders[fogMode] = m_FragmentShaders[fogMode] = m_Programs[fogMode] = 0;
        m_FogPatchFailed[fogMode] = true;
        return 0;
    }
    UseGlslProgram(m_Programs[fogMode]);
    FillParamsFromGlslProgram(m_Programs[fogMode], params, true);
    m_FogParamsLocations[fogMode] = GLES_CALL(glGetUniformLocation)(m_Programs[fogMode], "_vorna_FogParams");
    m_FogColorLocations[fogMode] = GLES_CALL(glGetUniformLocation)(m_Programs[fogMode], "_vorna_FogColor");
    params.FinalizeIfNeeded();
    // The fog locations are passed separately because reflection keeps them out of the set;
    // without them they could lie beyond the last slot and go unfiltered.
    CreateUniformCache(m_UniformCaches[fogMode], params, m_FogParamsLocations[fogMode],
                       m_FogColorLocations[fogMode]);
    return fogMode;
}

int GlslGpuProgramGLES::Apply(const GpuProgramParamSet& params, const uint8_t* values, int fogMode,
                              const float* fogValues, ConstantBufferCache* constantBuffers)
{
    if (!m_Programs[0])
        return 0;
    // A fog variant that was never made (or failed) draws unfogged rather than not at all.
    int variant = fogMode > 0 && fogMode < 4 && m_Programs[fogMode] ? fogMode : 0;
    UseGlslProgram(m_Programs[variant]);
    GlslUniformCache& cache = m_UniformCaches[variant];
    // The first four floats are the fog parameters and the next four the colour. A location is -1
    // when the linked program doesn't use that uniform.
    if (variant > 0 && fogValues)
    {
        if (m_FogParamsLocations[variant] >= 0)
            cache.Set(m_FogParamsLocations[variant], fogValues, 4, false);
        if (m_FogColorLocations[variant] >= 0)
            cache.Set(m_FogColorLocations[variant], fogValues + 4, 4, false);
    }
    // A cursor that only moves forward. The buffer has no index, so parameters must be read in the
    // order they were written and none may be passed over, or all later values shift.
    const uint8_t* at = values;
    // A vector (true) or a 4x4 column-major matrix from the prepared values; identity and zeros
    // without them.
    auto read = [&at](const GpuProgramParamSet::ValueParameter& param, float out[16])
    {
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        if (param.rows == 1 && param.arraySize == 1)
        {
            std::fill(out, out + 4, 0.0f);
            if (at)
            {
                std::memcpy(out, at, 4 * sizeof(float));
                at += kGpuParamVectorBytes;
            }
            return true;
        }
        std::memcpy(out, identity, sizeof(identity));
        if (at)
        {
            // A matrix is stored as its float count followed by that many floats. Fewer than 16
            // leave the remaining elements as in the identity, and the cursor moves by the clamped
            // count.
            int count = 0;
            std::memcpy(&count, at, sizeof(int));
            count = std::clamp(count, 0, kGpuParamMatrixFloats);
            std::memcpy(out, at + sizeof(int), (size_t)count * sizeof(float));
            at += sizeof(int) + (size_t)count * sizeof(float);
        }
        return false;
    };
    for (const GpuProgramParamSet::ValueParameter& param : params.GetValueParams())
    {
        float value[16];
        if (read(param, value))
        {
            cache.Set(param.index, value, std::clamp((int)param.columns, 1, 4), param.type != 0);
            continue;
        }
        if (param.rows == 3 && param.columns == 3)
        {
            // Takes the upper three elements of the first three columns, skipping indices 3, 7 and
            // 11 of the 4x4. Matrices go to GL each time, as a cache slot holds only four floats.
            const float upper[9] = {value[0], value[1], value[2], value[4], value[5],
                                    value[6], value[8], value[9], value[10]};
            GLES_CALL(glUniformMatrix3fv)(param.index, 1, GL_FALSE, upper);
        }
        else
            GLES_CALL(glUniformMatrix4fv)(param.index, 1, GL_FALSE, value);
    }
    // Block values follow the set's own, buffer after buffer, as PrepareValues wrote them.
    for (const GpuProgramParamSet::ConstantBuffer& buffer : params.GetConstantBuffers())
    {
        const int index =
            constantBuffers ? constantBuffers->BindBufferToPoint(buffer.nameID, buffer.bindIndex, buffer.size)
                            : -1;
        for (const GpuProgramParamSet::ValueParameter& param : buffer.valueParams)
        {
            float value[16];
            // Read before the test below, so the cursor also moves past values that have no buffer
            // to go to.
            const bool vector = read(param, value);
            if (index < 0 || param.index < 0)
                continue;
            if (vector)
            {
                const int columns = std::clamp((int)param.columns, 1, 4);
                uint32_t words[4];
                for (int c = 0; c < columns; ++c)
                {
                    // A block holds raw 32-bit words with no conversion by GL, so an integer
                    // member needs the integer's bits: 3.0 has to be stored as 3, not as the bit
                    // pattern of the float.
                    const int32_t integer = (int32_t)value[c];
                    std::memcpy(&words[c], param.type != 0 ? (const void*)&integer : (const void*)&value[c],
                                4);
                }
                // Writes that would run past the buffer are dropped. In a 32-byte buffer a vec4 at
                // 16 ends at 32 and fits, while a vec3 at 24 would end at 36.
                if (param.index + 4 * columns <= buffer.size)
                    constantBuffers->SetBufferData(index, param.index, words, 4 * columns);
                continue;
            }
            // Matrix columns in a block are 16 bytes apart, a 3x3 one's too.
            const int rows = std::clamp((int)param.rows, 1, 4),
                      columns = std::clamp((int)param.columns, 1, 4);
            // A 3x3 matrix at offset 64 writes 12 bytes each at 64, 80 and 96. The source columns
            // are four floats apart for the same reason, and each column is checked against the
            // buffer size by itself.
            for (int c = 0; c < columns; ++c)
                if (param.index + 16 * c + 4 * rows <= buffer.size)
                    constantBuffers->SetBufferData(index, param.index + 16 * c, value + 4 * c, 4 * rows);
        }
    }
    // Textures come last in the buffer, after the values of the set and of its blocks, so the
    // cursor stands at the first of them here. Without values no texture is touched.
    if (at)
    {
        for (const GpuProgramParamSet::TextureParameter& texture : params.GetTextureParams())
        {
            TexEnvBinding binding;
            // Copied out because the position in the byte buffer need not be aligned for the
            // struct.
            std::memcpy(&binding, at, sizeof(binding));
            at += kGpuParamTextureBytes;
            SetTextureAndTransform(texture.index, texture.index, binding);
        }
    }
    return variant;
}
