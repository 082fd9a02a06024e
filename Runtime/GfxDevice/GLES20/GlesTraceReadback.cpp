/*
 * Copies GL state, uniform values and client pixels into plain structures and byte arrays that
 * outlive the call. ReadState and ReadUniforms query the current context, while PixelBytes and
 * PackedRows work as a pair: the pixel size from the first drives the copying in the second, and a
 * size of 0 yields no data. TypeBytes and IndexEnd help measure what a draw takes from vertex and
 * index memory. Nothing is kept between calls, and GL state is read but not changed.
 */
#include "Runtime/GfxDevice/GLES20/GlesTraceReadback.h"

#include <algorithm>
#include <cstring>

namespace
{
// Returns false, with both outputs untouched, for a type without a case; ReadUniforms then leaves
// that uniform out.
bool UniformKind(GLenum type, GlesUniformKind& kind, int& components)
{
    switch (type)
    {
    case GL_FLOAT:
        kind = GlesUniformKind::k1f, components = 1;
        return true;
    case GL_FLOAT_VEC2:
        kind = GlesUniformKind::k2f, components = 2;
        return true;
    case GL_FLOAT_VEC3:
        kind = GlesUniformKind::k3f, components = 3;
        return true;
    case GL_FLOAT_VEC4:
        kind = GlesUniformKind::k4f, components = 4;
        return true;
    case GL_INT:
    // Bools can be read through the integer calls, and a sampler's value is its texture unit
    // number, so both share the integer kinds.
    case GL_BOOL:
    case GL_SAMPLER_2D:
    case GL_SAMPLER_CUBE:
        kind = GlesUniformKind::k1i, components = 1;
        return true;
    case GL_INT_VEC2:
    case GL_BOOL_VEC2:
        kind = GlesUniformKind::k2i, components = 2;
        return true;
    case GL_INT_VEC3:
    case GL_BOOL_VEC3:
        kind = GlesUniformKind::k3i, components = 3;
        return true;
    case GL_INT_VEC4:
    case GL_BOOL_VEC4:
        kind = GlesUniformKind::k4i, components = 4;
        return true;
    case GL_FLOAT_MAT3:
        kind = GlesUniformKind::kMatrix3, components = 9;
        return true;
    case GL_FLOAT_MAT4:
        kind = GlesUniformKind::kMatrix4, components = 16;
        return true;
    default:
        return false;
    }
}
} // namespace

namespace GlesTraceReadback
{
GLint GetInteger(GLenum name)
{
    // Stays 0 when GL rejects the query, since a failed glGet writes nothing.
    GLint value = 0;
    ::glGetIntegerv(name, &value);
    return value;
}

int PixelBytes(GLenum format, GLenum type)
{
    // These types pack a whole pixel into 16 bits, so they are tested before channels are counted:
    // GL_RGBA as 4_4_4_4 takes 2 bytes, not 4.
    if (type == GL_UNSIGNED_SHORT_5_6_5 || type == GL_UNSIGNED_SHORT_4_4_4_4 ||
        type == GL_UNSIGNED_SHORT_5_5_5_1)
        return 2;
    int channels = 0;
    switch (format)
    {
    case GL_ALPHA:
    case GL_LUMINANCE:
        channels = 1;
        break;
    case GL_LUMINANCE_ALPHA:
        channels = 2;
        break;
    case GL_RGB:
        channels = 3;
        break;
    case GL_RGBA:
        channels = 4;
        break;
    default:
        return 0;
    }
    // From here each channel is stored apart: GL_RGB takes 3 bytes as GL_UNSIGNED_BYTE, 12 as
    // GL_FLOAT and 6 as half floats.
    if (type == GL_UNSIGNED_BYTE)
        return channels;
    if (type == GL_FLOAT)
        return channels * 4;
    if (type == 0x8D61 /* GL_HALF_FLOAT_OES */)
        return channels * 2;
    return 0;
}

std::vector<uint8_t> PackedRows(const void* pixels, int width, int height, int pixelBytes)
{
    std::vector<uint8_t> out;
    if (!pixels || width <= 0 || height <= 0 || pixelBytes <= 0)
        return out;
    // The lower bound of 1 keeps the division below from a zero divisor if the query fails.
    const size_t alignment = (size_t)std::max(1, GetInteger(GL_UNPACK_ALIGNMENT));
    const size_t row = (size_t)width * (size_t)pixelBytes;
    // GL starts each row at a multiple of the alignment. Three GL_RGB pixels of unsigned bytes
    // make a row of 9 bytes and, at alignment 4, a pitch of 12.
    const size_t pitch = (row + alignment - 1) / alignment * alignment;
    out.resize(row * (size_t)height);
    const uint8_t* source = static_cast<const uint8_t*>(pixels);
    // Copies row bytes, not pitch, because the caller's memory may end without padding after the
    // last row. With row 9 and pitch 12, two rows span 21 source bytes and give 18.
    for (int y = 0; y < height; ++y)
        std::memcpy(out.data() + (size_t)y * row, source + (size_t)y * pitch, row);
    return out;
}

GlesTraceState ReadState()
{
    GlesTraceState state;
    // Pairs each GL capability with its bit in state.enabled; one that has no entry here is not
    // recorded.
    const std::pair<GLenum, uint32_t> capabilities[] = {{GL_BLEND, kGlesTraceBlend},
                                                        {GL_DEPTH_TEST, kGlesTraceDepthTest},
                                                        {GL_CULL_FACE, kGlesTraceCullFace},
                                                        {GL_SCISSOR_TEST, kGlesTraceScissorTest},
                                                        {GL_STENCIL_TEST, kGlesTraceStencilTest},
                                                        {GL_POLYGON_OFFSET_FILL, kGlesTracePolygonOffsetFill},
                                                        {GL_DITHER, kGlesTraceDither}};
    for (const auto& [capability, bit] : capabilities)
        if (::glIsEnabled(capability))
            state.enabled |= bit;
    // Source and destination for colour, then for alpha, in the order glBlendFuncSeparate takes
    // them.
    state.blend[0] = (uint32_t)GetInteger(GL_BLEND_SRC_RGB);
    state.blend[1] = (uint32_t)GetInteger(GL_BLEND_DST_RGB);
    state.blend[2] = (uint32_t)GetInteger(GL_BLEND_SRC_ALPHA);
    state.blend[3] = (uint32_t)GetInteger(GL_BLEND_DST_ALPHA);
    state.blendEquation[0] = (uint32_t)GetInteger(GL_BLEND_EQUATION_RGB);
    state.blendEquation[1] = (uint32_t)GetInteger(GL_BLEND_EQUATION_ALPHA);
    state.depthFunc = (uint32_t)GetInteger(GL_DEPTH_FUNC);
    GLboolean depthMask = GL_TRUE;
    ::glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    state.depthMask = depthMask ? 1 : 0;
    GLboolean colorMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    ::glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
    for (int i = 0; i < 4; ++i)
        state.colorMask[i] = colorMask[i] ? 1 : 0;
    state.cullFace = (uint32_t)GetInteger(GL_CULL_FACE_MODE);
    state.frontFace = (uint32_t)GetInteger(GL_FRONT_FACE);
    ::glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &state.polygonOffset[0]);
    ::glGetFloatv(GL_POLYGON_OFFSET_UNITS, &state.polygonOffset[1]);
    ::glGetIntegerv(GL_SCISSOR_BOX, state.scissor);
    ::glGetIntegerv(GL_VIEWPORT, state.viewport);
    // In the stencil arrays the first index is the face, 0 for front and 1 for back, since GL
    // keeps separate values for them.
    state.stencilFunc[0] = (uint32_t)GetInteger(GL_STENCIL_FUNC);
    state.stencilFunc[1] = (uint32_t)GetInteger(GL_STENCIL_BACK_FUNC);
    state.stencilRef[0] = GetInteger(GL_STENCIL_REF);
    state.stencilRef[1] = GetInteger(GL_STENCIL_BACK_REF);
    state.stencilValueMask[0] = (uint32_t)GetInteger(GL_STENCIL_VALUE_MASK);
    state.stencilValueMask[1] = (uint32_t)GetInteger(GL_STENCIL_BACK_VALUE_MASK);
    // The second index follows the arguments of glStencilOpSeparate: stencil fails, depth fails,
    // both pass.
    state.stencilOp[0][0] = (uint32_t)GetInteger(GL_STENCIL_FAIL);
    state.stencilOp[0][1] = (uint32_t)GetInteger(GL_STENCIL_PASS_DEPTH_FAIL);
    state.stencilOp[0][2] = (uint32_t)GetInteger(GL_STENCIL_PASS_DEPTH_PASS);
    state.stencilOp[1][0] = (uint32_t)GetInteger(GL_STENCIL_BACK_FAIL);
    state.stencilOp[1][1] = (uint32_t)GetInteger(GL_STENCIL_BACK_PASS_DEPTH_FAIL);
    state.stencilOp[1][2] = (uint32_t)GetInteger(GL_STENCIL_BACK_PASS_DEPTH_PASS);
    state.stencilWriteMask[0] = (uint32_t)GetInteger(GL_STENCIL_WRITEMASK);
    state.stencilWriteMask[1] = (uint32_t)GetInteger(GL_STENCIL_BACK_WRITEMASK);
    state.framebuffer = (uint32_t)GetInteger(GL_FRAMEBUFFER_BINDING);
    return state;
}

// Appends to out without clearing it, so entries from an earlier call stay in front.
void ReadUniforms(GLuint program, std::vector<GlesTraceUniform>& out)
{
    GLint uniforms = 0;
    ::glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniforms);
    for (GLint i = 0; i < uniforms; ++i)
    {
        char name[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        ::glGetActiveUniform(program, (GLuint)i, sizeof(name), &length, &size, &type, name);
        GlesTraceUniform uniform;
        int components = 0;
        if (!UniformKind(type, uniform.kind, components) || size <= 0)
            continue;
        uniform.name.assign(name, (size_t)length);
        uniform.count = size;
        // Every component takes 4 bytes, float or integer: a vec4 array of 3 elements needs 3 * 4
        // * 4 = 48. resize fills them with zeros, which stay for elements that have no location.
        uniform.data.resize((size_t)size * (size_t)components * 4);
        // An array reports its first element's name; its elements are read one location each.
        std::string base = uniform.name;
        // A name such as lights[0] becomes lights, from which the loop builds lights[0], lights[1]
        // and so on; the recorded name keeps its [0].
        if (base.size() > 3 && base.compare(base.size() - 3, 3, "[0]") == 0)
            base.resize(base.size() - 3);
        // Depends on the order of GlesUniformKind: float kinds up to k4f, then the integer kinds,
        // then matrices from kMatrix3 on. A kind added out of this order would be read with the
        // wrong call.
        const bool floats = uniform.kind <= GlesUniformKind::k4f || uniform.kind >= GlesUniformKind::kMatrix3;
        for (GLint element = 0; element < size; ++element)
        {
            const std::string elementName =
                size > 1 ? base + "[" + std::to_string(element) + "]" : uniform.name;
            const GLint location = ::glGetUniformLocation(program, elementName.c_str());
            // Element 2 of a vec3 array starts at byte 2 * 3 * 4 = 24.
            uint8_t* at = uniform.data.data() + (size_t)element * (size_t)components * 4;
            // GL gives -1 for a built-in such as gl_DepthRange.near; its bytes stay zero and the
            // uniform is still recorded.
            if (location < 0)
                continue;
            if (floats)
                ::glGetUniformfv(program, location, reinterpret_cast<GLfloat*>(at));
            else
                ::glGetUniformiv(program, location, reinterpret_cast<GLint*>(at));
        }
        out.push_back(std::move(uniform));
    }
}

// Types without a case count as 4 bytes, which fits GL_FLOAT, GL_FIXED and GL_UNSIGNED_INT.
int TypeBytes(GLenum type)
{
    switch (type)
    {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE:
        return 1;
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
        return 2;
    default:
        return 4;
    }
}

// The result is the number of vertices needed from vertex 0 on: indices 0, 2 and 5 give 6. A count
// of 0 gives 0, while index 0 alone gives 1.
uint32_t IndexEnd(const uint8_t* indices, GLsizei count, GLenum type)
{
    uint32_t end = 0;
    for (GLsizei i = 0; i < count; ++i)
    {
        uint32_t index = 0;
        if (type == GL_UNSIGNED_BYTE)
            index = indices[i];
        else
        {
            uint16_t value = 0;
            // memcpy reads the 16-bit value even where the address is not aligned for uint16_t.
            std::memcpy(&value, indices + (size_t)i * 2, 2);
            index = value;
        }
        end = std::max(end, index + 1);
    }
    return end;
}
} // namespace GlesTraceReadback
