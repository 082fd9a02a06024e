// The peer of the player's frame: a bare surfaceless EGL + OpenGL ES 2.0 program that draws what a
// draw trace holds (the player's --draw-trace), with nothing of the engine between it and GL. It
// makes its own context and back buffer as the player's headless path does (PeerContext.h), makes every
// traced object once, and then, frame after frame, goes through the traced frames in turn: the same uploads,
// the same clears and the same draws with the same meshes, textures, uniforms and states, each state sent
// only when it differs from what it last sent, as a careful hand-written program would, and glFinish where
// the player presents.
//
//   vorna-gles-peer TRACE [--frames N] [--png FILE] [--summary]
//
// --frames: frames drawn (default: the trace's own count); --png: the last frame's pixels;
// --summary: what the trace holds. It prints its wall and main-thread processor time per frame.
#include "Runtime/GfxDevice/GLES20/GlesDrawTraceFile.h"
#include "bench/GlesPeer/PeerContext.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
// Replays a recorded list of GL work and times it. The main function reads the trace, makes a
// context, has Peer create the objects, then feeds it frames in a loop between two pairs of clock
// readings. Peer maps traced ids to GL names and passes state, bindings, attribute pointers and
// uniforms through a record of what was last sent, so repeated values cost no GL call. That record
// holds only while Peer alone changes these states in the context. Objects must be made before the
// first frame, because draws look up programs and uniform locations prepared there.
struct Uniform
{
    GLint location = -1;
    // The values last sent, to send only a change.
    std::vector<uint8_t> sent;
};

// Uniform values belong to the program object in GL and survive a switch to another program, so
// the record of sent values is kept here, per program, and not in Sent.
struct Program
{
    GLuint id = 0;
    std::unordered_map<std::string, Uniform> uniforms;
};

// A failed compile is reported on stderr but the shader name is still returned, so the caller goes
// on to link. The caller also deletes the shader.
GLuint Compile(GLenum type, const std::string& source)
{
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        std::fprintf(stderr, "vorna-gles-peer: a traced shader does not compile: %s\n", log);
    }
    return shader;
}

// The peer's own state shadow: what it last sent.
struct Sent
{
    // The all-ones start value differs from 0, so even a first request for name 0 counts as a
    // change and is sent.
    GLuint program = ~0u;
    GLuint arrayBuffer = ~0u;
    GLuint elementBuffer = ~0u;
    GLuint textures[8] = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
    int activeUnit = -1;
    uint32_t enabledAttributes = 0;
    // What one glVertexAttribPointer call sets, including the buffer bound at that moment. The
    // defaulted comparison covers all the fields, so a field added here takes part without further
    // code.
    struct Pointer
    {
        GLuint buffer = ~0u;
        const void* pointer = nullptr;
        GLint size = 0;
        GLenum type = 0;
        GLboolean normalized = 0;
        GLsizei stride = 0;
        bool operator==(const Pointer&) const = default;
    } pointers[16];
    GlesTraceState state;
    // False until the first ApplyState, which then sends without comparing, since the GL state is
    // not yet recorded.
    bool stateKnown = false;
    // Starts outside the 0 to 1 range that GL clamps clear values to, so the first clear that uses
    // a value sends it.
    float clearColor[4] = {-1, -1, -1, -1};
    float clearDepth = -1;
    int clearStencil = -1;
};

// Holds the GL side of the replay. Needs a current context from MakeObjects onwards, and keeps a
// reference to the trace, which has to outlive it.
class Peer
{
  public:
    explicit Peer(const GlesDrawTrace& trace) : m_Trace(trace) {}

    // Creates what the trace lists up front, then resolves uniform locations. The locations come
    // last because they exist only in linked programs.
    void MakeObjects()
    {
        for (const GlesTraceBuffer& buffer : m_Trace.buffers)
        {
            GLuint id = Buffer(buffer.id);
            BindBuffer(GL_ARRAY_BUFFER, id);
            // A traced usage of 0 is no valid GL value, so GL_STATIC_DRAW stands in for it.
            glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)buffer.bytes.size(), buffer.bytes.data(),
                         buffer.usage ? buffer.usage : GL_STATIC_DRAW);
        }
        for (const GlesTraceTexture& texture : m_Trace.textures)
        {
            BindTexture(0, Texture(texture.id));
            for (const GlesTraceTextureLevel& level : texture.levels)
                UploadLevel(level);
            for (const auto& [parameter, value] : texture.parameters)
                glTexParameteri(GL_TEXTURE_2D, parameter, value);
            // Runs after the uploads because GL builds the smaller levels from the base level.
            if (texture.generatedMipmaps)
                glGenerateMipmap(GL_TEXTURE_2D);
        }
        for (const GlesTraceProgram& traced : m_Trace.programs)
        {
            Program& program = m_Programs[traced.id];
            program.id = glCreateProgram();
            const GLuint vertex = Compile(GL_VERTEX_SHADER, traced.vertexSource);
            const GLuint fragment = Compile(GL_FRAGMENT_SHADER, traced.fragmentSource);
            glAttachShader(program.id, vertex);
            glAttachShader(program.id, fragment);
            // Attribute bindings take effect only at link time, so they come before glLinkProgram.
            // Draw uses the traced indices directly and depends on them matching.
            for (const auto& [name, location] : traced.attributeLocations)
                glBindAttribLocation(program.id, location, name.c_str());
            glLinkProgram(program.id);
            GLint linked = 0;
            glGetProgramiv(program.id, GL_LINK_STATUS, &linked);
            if (!linked)
                std::fprintf(stderr, "vorna-gles-peer: traced program %u does not link\n", traced.id);
            // The shaders are still attached, so GL only flags them and frees them together with
            // the program.
            glDeleteShader(vertex);
            glDeleteShader(fragment);
        }
        // Uniform locations by name, once: a draw finds its values' places by a lookup.
        for (const GlesTraceFrame& frame : m_Trace.frames)
            for (const GlesTraceEvent& event : frame.events)
                if (event.kind == GlesTraceEventKind::kDraw)
                {
                    auto found = m_Programs.find(event.draw.program);
                    if (found == m_Programs.end())
                        continue;
                    // A name is looked up once per program, even if many draws use it. An unknown
                    // name is stored with location -1, which SetUniforms later skips.
                    for (const GlesTraceUniform& uniform : event.draw.uniforms)
                        if (!found->second.uniforms.count(uniform.name))
                            found->second.uniforms[uniform.name].location =
                                glGetUniformLocation(found->second.id, uniform.name.c_str());
                }
    }

    // Plays the events strictly in traced order, because an upload between two draws must be seen
    // by the second and not by the first.
    void DrawFrame(const GlesTraceFrame& frame)
    {
        for (const GlesTraceEvent& event : frame.events)
        {
            switch (event.kind)
            {
            case GlesTraceEventKind::kBufferData:
            case GlesTraceEventKind::kBufferSubData:
            {
                // OpenGL ES lets a buffer filled through this target serve as an index buffer
                // later, so uploads leave the element buffer binding alone.
                const GLenum target = GL_ARRAY_BUFFER;
                BindBuffer(target, Buffer(event.object));
                if (event.kind == GlesTraceEventKind::kBufferData)
                    glBufferData(target, (GLsizeiptr)event.bytes.size(), event.bytes.data(), event.usage);
                else
                    glBufferSubData(target, (GLintptr)event.offset, (GLsizeiptr)event.bytes.size(),
                                    event.bytes.data());
                break;
            }
            case GlesTraceEventKind::kTexImage:
                BindTexture(0, Texture(event.object));
                UploadLevel(event.level);
                break;
            case GlesTraceEventKind::kTexSubImage:
                BindTexture(0, Texture(event.object));
                // Alignment 1 makes GL read the rows as tightly packed, as in UploadLevel.
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexSubImage2D(GL_TEXTURE_2D, event.level.level, event.x, event.y, event.level.width,
                                event.level.height, event.level.format, event.level.type,
                                event.level.bytes.data());
                break;
            case GlesTraceEventKind::kGenerateMipmap:
                BindTexture(0, Texture(event.object));
                glGenerateMipmap(GL_TEXTURE_2D);
                break;
            case GlesTraceEventKind::kTexParameter:
                BindTexture(0, Texture(event.object));
                glTexParameteri(GL_TEXTURE_2D, event.parameter, event.value);
                break;
            case GlesTraceEventKind::kClear:
                Clear(event);
                break;
            case GlesTraceEventKind::kDraw:
                Draw(event.draw);
                break;
            }
        }
    }

    size_t SkippedDraws() const { return m_SkippedDraws; }

  private:
    // Indexing the map inserts 0 for an unseen id, and 0 is no generated name, so it doubles as
    // the mark for not yet made. Buffers that first appear in a frame's events are made here too.
    GLuint Buffer(uint32_t traced)
    {
        GLuint& id = m_Buffers[traced];
        if (!id)
            glGenBuffers(1, &id);
        return id;
    }
    GLuint Texture(uint32_t traced)
    {
        // Id 0 means no texture and must stay 0, or an unbind would turn into binding a fresh
        // texture.
        if (!traced)
            return 0;
        GLuint& id = m_Textures[traced];
        if (!id)
            glGenTextures(1, &id);
        return id;
    }
    void BindBuffer(GLenum target, GLuint id)
    {
        // A reference into the record, so the assignment inside glBindBuffer below updates it in
        // the same step as the call.
        GLuint& sent = target == GL_ARRAY_BUFFER ? m_Sent.arrayBuffer : m_Sent.elementBuffer;
        if (sent != id)
            glBindBuffer(target, sent = id);
    }
    void BindTexture(int unit, GLuint id)
    {
        if (m_Sent.textures[unit] == id)
            return;
        // glBindTexture acts on the active unit, so the unit is switched first; unit 2 becomes
        // GL_TEXTURE0 + 2.
        if (m_Sent.activeUnit != unit)
            glActiveTexture((GLenum)(GL_TEXTURE0 + (m_Sent.activeUnit = unit)));
        glBindTexture(GL_TEXTURE_2D, m_Sent.textures[unit] = id);
    }
    void UploadLevel(const GlesTraceTextureLevel& level)
    {
        // An empty vector may return a non-null pointer, so null is passed explicitly. For
        // glTexImage2D that allocates the level without filling it.
        const void* data = level.bytes.empty() ? nullptr : level.bytes.data();
        if (level.compressed)
            glCompressedTexImage2D(GL_TEXTURE_2D, level.level, level.internalFormat, level.width,
                                   level.height, 0, (GLsizei)level.bytes.size(), data);
        else
        {
            // The GL default of 4 pads rows: three RGB byte pixels take 9 bytes, but GL would step
            // 12 to the next row.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, level.level, (GLint)level.internalFormat, level.width, level.height,
                         0, level.format, level.type, data);
        }
    }

    // Compares one bit of the traced mask with the same bit last sent. On the first call it sends
    // an enable or a disable either way, which matters for GL_DITHER, on by default in GL.
    void Capability(uint32_t enabled, uint32_t bit, GLenum capability)
    {
        const bool on = (enabled & bit) != 0;
        if (!m_Sent.stateKnown || ((m_Sent.state.enabled & bit) != 0) != on)
            on ? glEnable(capability) : glDisable(capability);
    }

    // Sends what differs from the state last sent.
    void ApplyState(const GlesTraceState& state)
    {
        GlesTraceState& sent = m_Sent.state;
        // Read once at the top, because stateKnown is set at the end of this same call.
        const bool all = !m_Sent.stateKnown;
        Capability(state.enabled, kGlesTraceBlend, GL_BLEND);
        Capability(state.enabled, kGlesTraceDepthTest, GL_DEPTH_TEST);
        Capability(state.enabled, kGlesTraceCullFace, GL_CULL_FACE);
        Capability(state.enabled, kGlesTraceScissorTest, GL_SCISSOR_TEST);
        Capability(state.enabled, kGlesTraceStencilTest, GL_STENCIL_TEST);
        Capability(state.enabled, kGlesTracePolygonOffsetFill, GL_POLYGON_OFFSET_FILL);
        Capability(state.enabled, kGlesTraceDither, GL_DITHER);
        if (all || std::memcmp(sent.blend, state.blend, sizeof(state.blend)) != 0)
            glBlendFuncSeparate(state.blend[0], state.blend[1], state.blend[2], state.blend[3]);
        if (all || std::memcmp(sent.blendEquation, state.blendEquation, sizeof(state.blendEquation)) != 0)
            glBlendEquationSeparate(state.blendEquation[0], state.blendEquation[1]);
        if (all || sent.depthFunc != state.depthFunc)
            glDepthFunc(state.depthFunc);
        if (all || sent.depthMask != state.depthMask)
            glDepthMask(state.depthMask);
        if (all || std::memcmp(sent.colorMask, state.colorMask, 4) != 0)
            glColorMask(state.colorMask[0], state.colorMask[1], state.colorMask[2], state.colorMask[3]);
        if (all || sent.cullFace != state.cullFace)
            glCullFace(state.cullFace);
        if (all || sent.frontFace != state.frontFace)
            glFrontFace(state.frontFace);
        if (all || std::memcmp(sent.polygonOffset, state.polygonOffset, sizeof(state.polygonOffset)) != 0)
            glPolygonOffset(state.polygonOffset[0], state.polygonOffset[1]);
        if (all || std::memcmp(sent.scissor, state.scissor, sizeof(state.scissor)) != 0)
            glScissor(state.scissor[0], state.scissor[1], state.scissor[2], state.scissor[3]);
        if (all || std::memcmp(sent.viewport, state.viewport, sizeof(state.viewport)) != 0)
            glViewport(state.viewport[0], state.viewport[1], state.viewport[2], state.viewport[3]);
        // Stencil function and operation have no effect while the test is off, so they wait until
        // it is on. The write mask further down is sent regardless, since glClear obeys it even
        // without the test.
        if (state.enabled & kGlesTraceStencilTest)
        {
            static const GLenum faces[2] = {GL_FRONT, GL_BACK};
            for (int face = 0; face < 2; ++face)
            {
                if (all || sent.stencilFunc[face] != state.stencilFunc[face] ||
                    sent.stencilRef[face] != state.stencilRef[face] ||
                    sent.stencilValueMask[face] != state.stencilValueMask[face])
                    glStencilFuncSeparate(faces[face], state.stencilFunc[face], state.stencilRef[face],
                                          state.stencilValueMask[face]);
                if (all || std::memcmp(sent.stencilOp[face], state.stencilOp[face],
                                       sizeof(state.stencilOp[face])) != 0)
                    glStencilOpSeparate(faces[face], state.stencilOp[face][0], state.stencilOp[face][1],
                                        state.stencilOp[face][2]);
            }
        }
        if (all ||
            std::memcmp(sent.stencilWriteMask, state.stencilWriteMask, sizeof(state.stencilWriteMask)) != 0)
        {
            glStencilMaskSeparate(GL_FRONT, state.stencilWriteMask[0]);
            glStencilMaskSeparate(GL_BACK, state.stencilWriteMask[1]);
        }
        // Copied before the whole record is overwritten below. Say reference 1 was sent and a
        // later state has the test off with reference 5: the record goes back to 1, so turning the
        // test on with 5 still sends it.
        const uint32_t keepStencil[2][3] = {
            {sent.stencilOp[0][0], sent.stencilOp[0][1], sent.stencilOp[0][2]},
            {sent.stencilOp[1][0], sent.stencilOp[1][1], sent.stencilOp[1][2]}};
        const uint32_t keepFunc[2] = {sent.stencilFunc[0], sent.stencilFunc[1]};
        const int32_t keepRef[2] = {sent.stencilRef[0], sent.stencilRef[1]};
        const uint32_t keepMask[2] = {sent.stencilValueMask[0], sent.stencilValueMask[1]};
        sent = state;
        if (!(state.enabled & kGlesTraceStencilTest) && !all)
        {
            // Stencil values not sent while the test is off stay as they were.
            std::memcpy(sent.stencilOp, keepStencil, sizeof(keepStencil));
            std::memcpy(sent.stencilFunc, keepFunc, sizeof(keepFunc));
            std::memcpy(sent.stencilRef, keepRef, sizeof(keepRef));
            std::memcpy(sent.stencilValueMask, keepMask, sizeof(keepMask));
        }
        m_Sent.stateKnown = true;
    }

    void Clear(const GlesTraceEvent& event)
    {
        // Only the back buffer exists here, so clears of other framebuffers are dropped, without
        // being counted as skipped draws are.
        if (event.state.framebuffer != m_Trace.backBuffer)
            return;
        // The scissor, colour mask, depth mask and stencil write mask all limit glClear, so the
        // state goes out first.
        ApplyState(event.state);
        // A clear value is sent and recorded only when the mask uses it. The 16 bytes are the four
        // colour floats.
        if ((event.clearMask & GL_COLOR_BUFFER_BIT) &&
            std::memcmp(m_Sent.clearColor, event.clearColor, 16) != 0)
        {
            std::memcpy(m_Sent.clearColor, event.clearColor, 16);
            glClearColor(event.clearColor[0], event.clearColor[1], event.clearColor[2], event.clearColor[3]);
        }
        if ((event.clearMask & GL_DEPTH_BUFFER_BIT) && m_Sent.clearDepth != event.clearDepth)
            glClearDepthf(m_Sent.clearDepth = event.clearDepth);
        if ((event.clearMask & GL_STENCIL_BUFFER_BIT) && m_Sent.clearStencil != event.clearStencil)
            glClearStencil(m_Sent.clearStencil = event.clearStencil);
        glClear(event.clearMask);
    }

    // Has to follow glUseProgram, because glUniform calls write to the program in use.
    void SetUniforms(Program& program, const std::vector<GlesTraceUniform>& uniforms)
    {
        for (const GlesTraceUniform& uniform : uniforms)
        {
            auto found = program.uniforms.find(uniform.name);
            if (found == program.uniforms.end() || found->second.location < 0)
                continue;
            Uniform& place = found->second;
            // Compares raw bytes, so a value equal to the last one sent to this program is skipped
            // even if other programs were drawn in between.
            if (place.sent == uniform.data)
                continue;
            place.sent = uniform.data;
            const GLint at = place.location;
            const GLsizei count = uniform.count;
            // The same bytes are viewed as floats and as integers; the kind decides which view is
            // passed on.
            const GLfloat* f = reinterpret_cast<const GLfloat*>(uniform.data.data());
            const GLint* i = reinterpret_cast<const GLint*>(uniform.data.data());
            switch (uniform.kind)
            {
            case GlesUniformKind::k1f:
                glUniform1fv(at, count, f);
                break;
            case GlesUniformKind::k2f:
                glUniform2fv(at, count, f);
                break;
            case GlesUniformKind::k3f:
                glUniform3fv(at, count, f);
                break;
            case GlesUniformKind::k4f:
                glUniform4fv(at, count, f);
                break;
            case GlesUniformKind::k1i:
                glUniform1iv(at, count, i);
                break;
            case GlesUniformKind::k2i:
                glUniform2iv(at, count, i);
                break;
            case GlesUniformKind::k3i:
                glUniform3iv(at, count, i);
                break;
            case GlesUniformKind::k4i:
                glUniform4iv(at, count, i);
                break;
            case GlesUniformKind::kMatrix3:
                // OpenGL ES 2.0 accepts only GL_FALSE for transpose, so the data is taken as
                // column-major.
                glUniformMatrix3fv(at, count, GL_FALSE, f);
                break;
            case GlesUniformKind::kMatrix4:
                glUniformMatrix4fv(at, count, GL_FALSE, f);
                break;
            }
        }
    }

    void Draw(const GlesTraceDraw& draw)
    {
        auto program = m_Programs.find(draw.program);
        // Tested before anything is sent, so a skipped draw leaves both GL and the record as they
        // were.
        if (draw.state.framebuffer != m_Trace.backBuffer || program == m_Programs.end())
        {
            ++m_SkippedDraws;
            return;
        }
        ApplyState(draw.state);
        if (m_Sent.program != program->second.id)
            glUseProgram(m_Sent.program = program->second.id);
        SetUniforms(program->second, draw.uniforms);
        // A unit not yet used is left alone when the draw names no texture for it. Once used, it
        // is bound to 0 for such a draw, so an earlier texture does not linger.
        for (int unit = 0; unit < 8; ++unit)
            if (draw.textures[unit] || m_Sent.textures[unit] != ~0u)
                BindTexture(unit, Texture(draw.textures[unit]));
        uint32_t enabled = 0;
        for (const GlesTraceAttribute& attribute : draw.attributes)
        {
            // The record has 16 slots, so higher indices are left out of both the pointers and the
            // enabled mask.
            if (attribute.index >= 16)
                continue;
            enabled |= 1u << attribute.index;
            Sent::Pointer pointer;
            pointer.buffer = attribute.buffer ? Buffer(attribute.buffer) : 0;
            // With a buffer the value is a byte offset, without one it is an address in the trace.
            // The trace is not changed during the replay, so an equal address also means equal
            // bytes.
            pointer.pointer = attribute.buffer ? reinterpret_cast<const void*>((uintptr_t)attribute.offset)
                                               : attribute.clientBytes.data();
            pointer.size = attribute.size;
            pointer.type = attribute.type;
            pointer.normalized = attribute.normalized;
            pointer.stride = attribute.stride;
            if (!(m_Sent.pointers[attribute.index] == pointer))
            {
                // glVertexAttribPointer captures the buffer bound now. For client data that must
                // be 0, or the address would be taken as an offset.
                BindBuffer(GL_ARRAY_BUFFER, pointer.buffer);
                glVertexAttribPointer(attribute.index, pointer.size, pointer.type, pointer.normalized,
                                      pointer.stride, pointer.pointer);
                m_Sent.pointers[attribute.index] = pointer;
            }
        }
        // Visits only the attributes that changed, lowest bit first. From 0011 to 0101 the changed
        // bits are 0110: index 1 is disabled and index 2 enabled. The loop ends at 0, for which
        // __builtin_ctz is undefined.
        for (uint32_t changed = enabled ^ m_Sent.enabledAttributes; changed; changed &= changed - 1)
        {
            const int index = __builtin_ctz(changed);
            (enabled >> index) & 1 ? glEnableVertexAttribArray((GLuint)index)
                                   : glDisableVertexAttribArray((GLuint)index);
        }
        m_Sent.enabledAttributes = enabled;
        // An index type of 0 marks a draw without indices, which goes to glDrawArrays.
        if (draw.indexType)
        {
            BindBuffer(GL_ELEMENT_ARRAY_BUFFER, draw.indexBuffer ? Buffer(draw.indexBuffer) : 0);
            const void* indices = draw.indexBuffer
                                      ? reinterpret_cast<const void*>((uintptr_t)draw.indexOffset)
                                      : draw.clientIndices.data();
            glDrawElements(draw.mode, draw.count, draw.indexType, indices);
        }
        else
            glDrawArrays(draw.mode, draw.first, draw.count);
    }

    const GlesDrawTrace& m_Trace;
    std::map<uint32_t, GLuint> m_Buffers;
    std::map<uint32_t, GLuint> m_Textures;
    std::map<uint32_t, Program> m_Programs;
    Sent m_Sent;
    size_t m_SkippedDraws = 0;
};

// Takes the clock as an argument so that wall time and the calling thread's processor time share
// one conversion: 2 s and 500,000,000 ns give 2.5. Only differences between two readings are used.
double Seconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

void PrintSummary(const GlesDrawTrace& trace)
{
    // These totals cover the objects made up front; bytes uploaded during frames are counted per
    // frame below.
    size_t bufferBytes = 0, textureBytes = 0;
    for (const GlesTraceBuffer& buffer : trace.buffers)
        bufferBytes += buffer.bytes.size();
    for (const GlesTraceTexture& texture : trace.textures)
        for (const GlesTraceTextureLevel& level : texture.levels)
            textureBytes += level.bytes.size();
    std::printf("%d x %d, %zu buffers (%zu bytes), %zu textures (%zu bytes), %zu programs, %zu frames\n",
                trace.width, trace.height, trace.buffers.size(), bufferBytes, trace.textures.size(),
                textureBytes, trace.programs.size(), trace.frames.size());
    for (size_t f = 0; f < trace.frames.size(); ++f)
    {
        size_t draws = 0, clears = 0, uploads = 0, uploadBytes = 0, clientBytes = 0;
        // Events that are neither draws nor clears count as uploads, so mipmap generation and
        // texture parameters are included.
        for (const GlesTraceEvent& event : trace.frames[f].events)
        {
            if (event.kind == GlesTraceEventKind::kDraw)
            {
                ++draws;
                for (const GlesTraceAttribute& attribute : event.draw.attributes)
                    clientBytes += attribute.clientBytes.size();
                clientBytes += event.draw.clientIndices.size();
            }
            else if (event.kind == GlesTraceEventKind::kClear)
                ++clears;
            else
                ++uploads, uploadBytes += event.bytes.size() + event.level.bytes.size();
        }
        std::printf(
            "frame %zu: %zu draws, %zu clears, %zu uploads (%zu bytes), %zu bytes from client memory\n",
            f + 1, draws, clears, uploads, uploadBytes, clientBytes);
    }
}
} // namespace

// Exits with 2 for a bad command line, 1 when reading, drawing or writing fails, and 0 otherwise.
int main(int argc, char** argv)
{
    std::string tracePath, pngPath;
    long frames = -1;
    bool summary = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        // An option given last without its value falls through to the usage message, as does a
        // second trace path.
        if (option == "--frames" && i + 1 < argc)
            frames = std::strtol(argv[++i], nullptr, 10);
        else if (option == "--png" && i + 1 < argc)
            pngPath = argv[++i];
        else if (option == "--summary")
            summary = true;
        else if (!option.empty() && option[0] != '-' && tracePath.empty())
            tracePath = option;
        else
        {
            std::fprintf(stderr, "usage: vorna-gles-peer TRACE [--frames N] [--png FILE] [--summary]\n");
            return 2;
        }
    }
    if (tracePath.empty())
    {
        std::fprintf(stderr, "usage: vorna-gles-peer TRACE [--frames N] [--png FILE] [--summary]\n");
        return 2;
    }
    GlesDrawTrace trace;
    std::string error;
    if (!ReadGlesDrawTrace(tracePath, trace, error))
    {
        std::fprintf(stderr, "vorna-gles-peer: %s\n", error.c_str());
        return 1;
    }
    // Printed before the check for frames, so an empty trace can still be summarised. The run then
    // carries on to drawing.
    if (summary)
        PrintSummary(trace);
    // Protects the remainder and the division by the frame count further down from a zero divisor.
    if (trace.frames.empty() || trace.width <= 0 || trace.height <= 0)
    {
        std::fprintf(stderr, "vorna-gles-peer: the trace holds no frame\n");
        return 1;
    }
    PeerContext context;
    if (!MakePeerContext(trace.width, trace.height, context))
    {
        std::fprintf(stderr, "vorna-gles-peer: no surfaceless OpenGL ES 2.0 context (EGL error 0x%04X)\n",
                     (unsigned)eglGetError());
        return 1;
    }
    Peer peer(trace);
    peer.MakeObjects();
    // A negative count, given or left at the default, means one pass over the trace.
    if (frames < 0)
        frames = (long)trace.frames.size();
    // Read after MakeObjects, so creating objects and building programs stays outside the measured
    // time.
    const double wallStart = Seconds(CLOCK_MONOTONIC), cpuStart = Seconds(CLOCK_THREAD_CPUTIME_ID);
    for (long frame = 0; frame < frames; ++frame)
    {
        // Wraps around: with 3 traced frames, frame 7 replays index 1. Objects are not remade, so
        // a second pass starts with the contents the first one left.
        peer.DrawFrame(trace.frames[(size_t)frame % trace.frames.size()]);
        glFinish();
    }
    const double wall = Seconds(CLOCK_MONOTONIC) - wallStart,
                 cpu = Seconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart;
    // The draw count is an integer average, so 250 draws over 3 frames print as 83. A wall time of
    // 0.5 s over 100 frames prints as 5.000 ms.
    if (frames > 0)
        std::printf("%ld frames of %zu draws: %.3f ms wall, %.3f ms main-thread processor a frame\n", frames,
                    CountGlesTraceDraws(trace) / trace.frames.size(), wall * 1e3 / (double)frames,
                    cpu * 1e3 / (double)frames);
    // Adds up over the frames drawn, not the trace: one such draw in a single-frame trace shows as
    // 10 after 10 frames.
    if (peer.SkippedDraws())
        std::printf("%zu draws to other framebuffers or without a program not drawn\n", peer.SkippedDraws());
    if (!pngPath.empty() && !WritePeerPng(pngPath, trace.width, trace.height))
    {
        std::fprintf(stderr, "vorna-gles-peer: cannot write '%s'\n", pngPath.c_str());
        return 1;
    }
    // GL keeps an error until it is read, so one raised by an earlier call can still turn the exit
    // code to 1 here.
    return glGetError() == GL_NO_ERROR ? 0 : 1;
}
