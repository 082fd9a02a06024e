/*
 * Installs a copy of the process's GL function table whose creation, upload, clear and draw
 * entries call the real function and also note what was passed. Uploads keep shadow copies of
 * buffers and textures up to date from the moment tracing starts, while events are added to the
 * trace only between the first and last traced frame. Each presented frame advances a counter that
 * takes the snapshot, opens frames and finally hands over the trace. Objects are written from the
 * snapshot rather than the live shadows, since a replay applies the recorded uploads on top of
 * them. Everything hangs on two file-wide pointers without locks and queries GL directly, so the
 * calls belong on the thread whose context is current.
 */
#include "Runtime/GfxDevice/GLES20/GlesDrawTracer.h"

#include "Runtime/GfxDevice/GLES20/GlesApi.h"
#include "Runtime/GfxDevice/GLES20/GlesDrawTraceFile.h"
#include "Runtime/GfxDevice/GLES20/GlesTraceReadback.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>

// Sections: the recorder's state; recording a draw; the recording entry points; start, stop and
// the frame count. What GL reports at a draw is read in GlesTraceReadback.cpp.

namespace
{
using namespace GlesTraceReadback;

// The untouched process table. The entry points must call through this and not through g_GlesApi,
// which points at the recorder's table during a trace and would lead them back into themselves.
const GlesApi& Real()
{
    return GetProcessGlesApi();
}

// What a buffer holds, kept on the CPU because OpenGL ES 2.0 cannot read a buffer back. It is also
// where indexed draws look up their indices.
struct ShadowBuffer
{
    uint32_t usage = 0;
    std::vector<uint8_t> bytes;
};

// What was uploaded to a 2D texture, by level number. The ordered map makes the levels come out
// from 0 upwards when they are copied to the trace.
struct ShadowTexture
{
    std::map<int32_t, GlesTraceTextureLevel> levels;
    bool generatedMipmaps = false;
};

// All state of one running trace. g_GlesApi points at the table inside it, so that pointer has to
// be moved elsewhere before a Recorder is destroyed.
struct Recorder
{
    GlesDrawTraceSettings settings;
    GlesApi table{};
    // Frames presented since the trace was started, so frame 1 is the one that ends with the first
    // present after the start.
    int64_t presented = 0;
    bool recording = false;
    std::map<uint32_t, ShadowBuffer> buffers;
    std::map<uint32_t, ShadowTexture> textures;
    GlesDrawTrace trace;
    // What the traced frames use; the trace keeps those objects' contents from the start.
    std::set<uint32_t> usedBuffers;
    std::set<uint32_t> usedTextures;
    // Programs already in the trace; a program is described at its first recorded draw and skipped
    // afterwards.
    std::set<uint32_t> tracedPrograms;
    // Shader sources and the sources each program was linked from: the devices delete their
    // shaders once a program links, so GL cannot say later.
    std::map<uint32_t, std::pair<uint32_t, std::string>> shaders;
    // Shaders attached to a program since its last link, in call order.
    std::map<uint32_t, std::vector<uint32_t>> attached;
    std::map<uint32_t, std::pair<std::string, std::string>> linkedSources;
};

// The entry points dereference this unchecked. That holds because their table is installed only
// after this is set and is taken out again together with it.
std::unique_ptr<Recorder> s_Recorder;

// Answers for the active texture unit, the same one an upload or parameter call works on.
uint32_t BoundTexture2D()
{
    return (uint32_t)GetInteger(GL_TEXTURE_BINDING_2D);
}

// A trace that starts at frame 1 opens no frame up front, so the first event makes it here. Later
// frames are opened as the previous one is presented.
GlesTraceFrame& CurrentFrame(Recorder& recorder)
{
    if (recorder.trace.frames.empty())
        recorder.trace.frames.emplace_back();
    return recorder.trace.frames.back();
}

// Needs a linked program, as it is called for the current program of a draw. Attribute locations
// are read from GL because the linker may have chosen them, and a replay has to match them to the
// attribute indices stored in the draws.
void TraceProgram(Recorder& recorder, GLuint id)
{
    if (id == 0 || !recorder.tracedPrograms.insert(id).second)
        return;
    GlesTraceProgram program;
    program.id = id;
    auto linked = recorder.linkedSources.find(id);
    if (linked != recorder.linkedSources.end())
    {
        program.vertexSource = linked->second.first;
        program.fragmentSource = linked->second.second;
    }
    GLint attributes = 0;
    ::glGetProgramiv(id, GL_ACTIVE_ATTRIBUTES, &attributes);
    for (GLint i = 0; i < attributes; ++i)
    {
        char name[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        ::glGetActiveAttrib(id, (GLuint)i, sizeof(name), &length, &size, &type, name);
        // A name without a location reports -1, which must not reach the unsigned field.
        const GLint location = ::glGetAttribLocation(id, name);
        if (location >= 0)
            program.attributeLocations.emplace_back(std::string(name, (size_t)length), (uint32_t)location);
    }
    recorder.trace.programs.push_back(std::move(program));
}

// Completes a draw whose mode, range and indices the caller has filled in, then moves it into the
// current frame, leaving the caller's object spent. vertexEnd is one past the highest vertex read,
// or 0 when that is not known; it matters only for attributes in client memory, whose size GL does
// not know.
void RecordDraw(Recorder& recorder, GlesTraceDraw& draw, uint32_t vertexEnd)
{
    draw.program = (uint32_t)GetInteger(GL_CURRENT_PROGRAM);
    TraceProgram(recorder, draw.program);
    if (draw.program)
        ReadUniforms(draw.program, draw.uniforms);
    draw.state = ReadState();
    const GLint maxAttributes = std::min(GetInteger(GL_MAX_VERTEX_ATTRIBS), 16);
    for (GLint index = 0; index < maxAttributes; ++index)
    {
        GLint enabled = 0;
        ::glGetVertexAttribiv((GLuint)index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        if (!enabled)
            continue;
        GlesTraceAttribute attribute;
        attribute.index = (uint32_t)index;
        GLint value = 0;
        ::glGetVertexAttribiv((GLuint)index, GL_VERTEX_ATTRIB_ARRAY_SIZE, &attribute.size);
        ::glGetVertexAttribiv((GLuint)index, GL_VERTEX_ATTRIB_ARRAY_TYPE, &value);
        attribute.type = (uint32_t)value;
        ::glGetVertexAttribiv((GLuint)index, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &value);
        attribute.normalized = value ? 1 : 0;
        ::glGetVertexAttribiv((GLuint)index, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &attribute.stride);
        ::glGetVertexAttribiv((GLuint)index, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &value);
        attribute.buffer = (uint32_t)value;
        void* pointer = nullptr;
        ::glGetVertexAttribPointerv((GLuint)index, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        if (attribute.buffer)
        {
            // With a buffer bound, the attribute pointer is really a byte offset into that buffer.
            attribute.offset = (uint64_t) reinterpret_cast<uintptr_t>(pointer);
            recorder.usedBuffers.insert(attribute.buffer);
        }
        else if (pointer && vertexEnd > 0)
        {
            // A stride of 0 means tightly packed. The last vertex counts only its element, since
            // the memory after it may not belong to the array: three floats at stride 20 with
            // vertexEnd 4 take 20 * 3 + 12 = 72 bytes, not 80.
            const size_t element = (size_t)attribute.size * (size_t)TypeBytes(attribute.type);
            const size_t stride = attribute.stride ? (size_t)attribute.stride : element;
            const size_t bytes = stride * (vertexEnd - 1) + element;
            const uint8_t* from = static_cast<const uint8_t*>(pointer);
            attribute.clientBytes.assign(from, from + bytes);
        }
        draw.attributes.push_back(std::move(attribute));
    }
    // The binding can be queried only for the active unit, so the loop steps through the units and
    // the program's own choice is put back afterwards. Without that, its next texture bind would
    // land on unit 7.
    const GLint activeUnit = GetInteger(GL_ACTIVE_TEXTURE);
    for (int unit = 0; unit < 8; ++unit)
    {
        Real().glActiveTexture((GLenum)(GL_TEXTURE0 + unit));
        draw.textures[unit] = BoundTexture2D();
        if (draw.textures[unit])
            recorder.usedTextures.insert(draw.textures[unit]);
    }
    Real().glActiveTexture((GLenum)activeUnit);
    GlesTraceEvent event;
    event.kind = GlesTraceEventKind::kDraw;
    event.draw = std::move(draw);
    CurrentFrame(recorder).events.push_back(std::move(event));
}

// --- the recording entry points ---

GLuint GL_APIENTRY TraceCreateShader(GLenum type)
{
    const GLuint shader = Real().glCreateShader(type);
    s_Recorder->shaders[shader] = {type, std::string()};
    return shader;
}

// Keeps the pieces joined into one string. As in GL, a missing length array or a negative length
// means that the piece ends at its null character.
void GL_APIENTRY TraceShaderSource(GLuint shader, GLsizei count, const GLchar* const* strings,
                                   const GLint* lengths)
{
    Real().glShaderSource(shader, count, strings, lengths);
    std::string source;
    for (GLsizei i = 0; i < count; ++i)
        if (strings[i])
            source.append(strings[i],
                          lengths && lengths[i] >= 0 ? (size_t)lengths[i] : std::strlen(strings[i]));
    s_Recorder->shaders[shader].second = std::move(source);
}

void GL_APIENTRY TraceAttachShader(GLuint program, GLuint shader)
{
    Real().glAttachShader(program, shader);
    s_Recorder->attached[program].push_back(shader);
}

// Fixes the sources the program now runs with. A shader source changed after this does not affect
// the linked program, so the text is copied here and not looked up at the draw.
void GL_APIENTRY TraceLinkProgram(GLuint program)
{
    Real().glLinkProgram(program);
    Recorder& recorder = *s_Recorder;
    std::pair<std::string, std::string>& sources = recorder.linkedSources[program];
    for (uint32_t shader : recorder.attached[program])
    {
        auto found = recorder.shaders.find(shader);
        // Every type other than vertex counts as fragment; OpenGL ES 2.0 has just these two.
        if (found != recorder.shaders.end())
            (found->second.first == GL_VERTEX_SHADER ? sources.first : sources.second) = found->second.second;
    }
    // The next link looks only at shaders attached from here on. Relinking with none leaves the
    // list empty and the sources noted earlier in place.
    recorder.attached.erase(program);
}

// Replaces the whole shadow, recording or not, because a buffer filled long before the first
// traced frame may still be drawn from in it.
void GL_APIENTRY TraceBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage)
{
    Real().glBufferData(target, size, data, usage);
    Recorder& recorder = *s_Recorder;
    // The call names a target, not an object, so the buffer's id comes from the binding.
    const uint32_t buffer = (uint32_t)GetInteger(
        target == GL_ELEMENT_ARRAY_BUFFER ? GL_ELEMENT_ARRAY_BUFFER_BINDING : GL_ARRAY_BUFFER_BINDING);
    if (!buffer || (target != GL_ARRAY_BUFFER && target != GL_ELEMENT_ARRAY_BUFFER))
        return;
    ShadowBuffer& shadow = recorder.buffers[buffer];
    shadow.usage = usage;
    // Null data only reserves storage. The zeros give the shadow its full size, which later
    // partial uploads are checked against.
    shadow.bytes.assign((size_t)size, 0);
    if (data && size > 0)
        std::memcpy(shadow.bytes.data(), data, (size_t)size);
    if (recorder.recording)
    {
        GlesTraceEvent event;
        event.kind = GlesTraceEventKind::kBufferData;
        event.object = buffer;
        event.usage = usage;
        event.bytes = shadow.bytes;
        CurrentFrame(recorder).events.push_back(std::move(event));
    }
}

void GL_APIENTRY TraceBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data)
{
    Real().glBufferSubData(target, offset, size, data);
    Recorder& recorder = *s_Recorder;
    const uint32_t buffer = (uint32_t)GetInteger(
        target == GL_ELEMENT_ARRAY_BUFFER ? GL_ELEMENT_ARRAY_BUFFER_BINDING : GL_ARRAY_BUFFER_BINDING);
    auto found = recorder.buffers.find(buffer);
    // A range past the end is dropped whole, as GL itself does: offset 96 with 8 bytes reaches 104
    // and does not fit a buffer of 100. Buffer 0 never has a shadow, so an upload with nothing
    // bound ends here too.
    if (found == recorder.buffers.end() || !data || offset < 0 || size <= 0 ||
        (size_t)offset + (size_t)size > found->second.bytes.size())
        return;
    std::memcpy(found->second.bytes.data() + offset, data, (size_t)size);
    if (recorder.recording)
    {
        GlesTraceEvent event;
        event.kind = GlesTraceEventKind::kBufferSubData;
        event.object = buffer;
        event.offset = (uint64_t)offset;
        event.bytes.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
        CurrentFrame(recorder).events.push_back(std::move(event));
    }
}

// GL may hand out a deleted id again, and the new object must not inherit old bytes. The snapshot
// has its own copies, so a buffer deleted during the traced frames still appears with its starting
// contents.
void GL_APIENTRY TraceDeleteBuffers(GLsizei count, const GLuint* buffers)
{
    Real().glDeleteBuffers(count, buffers);
    for (GLsizei i = 0; i < count; ++i)
        s_Recorder->buffers.erase(buffers[i]);
}

// Shared end of both full-level uploads. Targets other than GL_TEXTURE_2D, such as cube map faces,
// are not kept.
void NoteTextureLevel(GLenum target, GlesTraceTextureLevel level)
{
    Recorder& recorder = *s_Recorder;
    const uint32_t texture = target == GL_TEXTURE_2D ? BoundTexture2D() : 0;
    if (!texture)
        return;
    ShadowTexture& shadow = recorder.textures[texture];
    // A new base level starts the texture over: smaller levels of the former image and its mipmap
    // flag no longer describe it.
    if (level.level == 0)
        shadow.levels.clear(), shadow.generatedMipmaps = false;
    if (recorder.recording)
    {
        GlesTraceEvent event;
        event.kind = GlesTraceEventKind::kTexImage;
        event.object = texture;
        // This has to copy, because the shadow takes over the same record below.
        event.level = level;
        CurrentFrame(recorder).events.push_back(std::move(event));
    }
    shadow.levels[level.level] = std::move(level);
}

void GL_APIENTRY TraceTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width,
                                 GLsizei height, GLint border, GLenum format, GLenum type, const void* pixels)
{
    Real().glTexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
    GlesTraceTextureLevel record;
    record.level = level;
    record.internalFormat = (uint32_t)internalFormat;
    record.width = width;
    record.height = height;
    record.format = format;
    record.type = type;
    record.bytes = PackedRows(pixels, width, height, PixelBytes(format, type));
    NoteTextureLevel(target, std::move(record));
}

void GL_APIENTRY TraceCompressedTexImage2D(GLenum target, GLint level, GLenum internalFormat, GLsizei width,
                                           GLsizei height, GLint border, GLsizei size, const void* data)
{
    Real().glCompressedTexImage2D(target, level, internalFormat, width, height, border, size, data);
    GlesTraceTextureLevel record;
    record.level = level;
    record.internalFormat = internalFormat;
    record.width = width;
    record.height = height;
    // Format and type stay 0 here, as a compressed upload has neither; the internal format alone
    // describes the blocks.
    record.compressed = 1;
    if (data && size > 0)
        record.bytes.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    NoteTextureLevel(target, std::move(record));
}

void GL_APIENTRY TraceTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width,
                                    GLsizei height, GLenum format, GLenum type, const void* pixels)
{
    Real().glTexSubImage2D(target, level, x, y, width, height, format, type, pixels);
    Recorder& recorder = *s_Recorder;
    const uint32_t texture = target == GL_TEXTURE_2D ? BoundTexture2D() : 0;
    auto found = recorder.textures.find(texture);
    const int pixelBytes = PixelBytes(format, type);
    // A pixel size of 0 means that the rows cannot be measured, so nothing is noted.
    if (!texture || found == recorder.textures.end() || pixelBytes == 0 || !pixels)
        return;
    std::vector<uint8_t> rows = PackedRows(pixels, width, height, pixelBytes);
    auto level_ = found->second.levels.find(level);
    if (level_ != found->second.levels.end())
    {
        GlesTraceTextureLevel& stored = level_->second;
        const size_t row = (size_t)stored.width * (size_t)pixelBytes;
        // The shadow is patched only when it holds complete, tightly packed rows of the same pixel
        // size and the rectangle lies inside. Levels without contents fail the size comparison.
        // The event below is recorded either way.
        if (!stored.compressed && PixelBytes(stored.format, stored.type) == pixelBytes && x >= 0 && y >= 0 &&
            x + width <= stored.width && y + height <= stored.height &&
            stored.bytes.size() == row * (size_t)stored.height)
        {
            // Rows are copied singly because the rectangle may be narrower than the level. In a
            // level 64 pixels wide at 4 bytes each, a row is 256 bytes, so x 8, y 2 starts at 2 *
            // 256 + 8 * 4 = 544.
            for (GLsizei line = 0; line < height; ++line)
                std::memcpy(stored.bytes.data() + (size_t)(y + line) * row + (size_t)x * (size_t)pixelBytes,
                            rows.data() + (size_t)line * (size_t)width * (size_t)pixelBytes,
                            (size_t)width * (size_t)pixelBytes);
        }
    }
    if (recorder.recording)
    {
        GlesTraceEvent event;
        event.kind = GlesTraceEventKind::kTexSubImage;
        event.object = texture;
        event.x = x;
        event.y = y;
        event.level.level = level;
        event.level.width = width;
        event.level.height = height;
        event.level.format = format;
        event.level.type = type;
        // The rows are given away here, so this must stay after the shadow has been patched from
        // them.
        event.level.bytes = std::move(rows);
        CurrentFrame(recorder).events.push_back(std::move(event));
    }
}

// Nothing is shadowed outside the traced frames: GL can report these values, and
// ReadTextureParameters fetches them when the snapshot is taken.
void GL_APIENTRY TraceTexParameteri(GLenum target, GLenum parameter, GLint value)
{
    Real().glTexParameteri(target, parameter, value);
    Recorder& recorder = *s_Recorder;
    const uint32_t texture = target == GL_TEXTURE_2D ? BoundTexture2D() : 0;
    if (!texture || !recorder.recording)
        return;
    GlesTraceEvent event;
    event.kind = GlesTraceEventKind::kTexParameter;
    event.object = texture;
    event.parameter = parameter;
    event.value = value;
    CurrentFrame(recorder).events.push_back(std::move(event));
}

void GL_APIENTRY TraceGenerateMipmap(GLenum target)
{
    Real().glGenerateMipmap(target);
    Recorder& recorder = *s_Recorder;
    const uint32_t texture = target == GL_TEXTURE_2D ? BoundTexture2D() : 0;
    if (!texture)
        return;
    // Only the fact is kept, not the generated pixels, so a replay has to generate them from level
    // 0 itself.
    recorder.textures[texture].generatedMipmaps = true;
    if (recorder.recording)
    {
        GlesTraceEvent event;
        event.kind = GlesTraceEventKind::kGenerateMipmap;
        event.object = texture;
        CurrentFrame(recorder).events.push_back(std::move(event));
    }
}

void GL_APIENTRY TraceDeleteTextures(GLsizei count, const GLuint* textures)
{
    Real().glDeleteTextures(count, textures);
    for (GLsizei i = 0; i < count; ++i)
        s_Recorder->textures.erase(textures[i]);
}

void GL_APIENTRY TraceClear(GLbitfield mask)
{
    Recorder& recorder = *s_Recorder;
    if (recorder.recording)
    {
        GlesTraceEvent event;
        event.kind = GlesTraceEventKind::kClear;
        event.clearMask = mask;
        ::glGetFloatv(GL_COLOR_CLEAR_VALUE, event.clearColor);
        ::glGetFloatv(GL_DEPTH_CLEAR_VALUE, &event.clearDepth);
        event.clearStencil = GetInteger(GL_STENCIL_CLEAR_VALUE);
        // A clear obeys the scissor rectangle, the write masks and the bound framebuffer, so its
        // state is stored as for a draw.
        event.state = ReadState();
        CurrentFrame(recorder).events.push_back(std::move(event));
    }
    Real().glClear(mask);
}

void GL_APIENTRY TraceDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    Recorder& recorder = *s_Recorder;
    if (recorder.recording && count > 0)
    {
        GlesTraceDraw draw;
        draw.mode = mode;
        draw.first = first;
        draw.count = count;
        // Client arrays are copied from vertex 0, not from first, so first keeps its meaning in a
        // replay. With first 4 and count 6, vertices 0 to 9 are kept.
        RecordDraw(recorder, draw, (uint32_t)(first + count));
    }
    Real().glDrawArrays(mode, first, count);
}

void GL_APIENTRY TraceDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    Recorder& recorder = *s_Recorder;
    // Draws with other index types, and empty ones, go to GL without being recorded.
    if (recorder.recording && count > 0 && (type == GL_UNSIGNED_SHORT || type == GL_UNSIGNED_BYTE))
    {
        GlesTraceDraw draw;
        draw.mode = mode;
        draw.count = count;
        draw.indexType = type;
        draw.indexBuffer = (uint32_t)GetInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING);
        const size_t bytes = (size_t)count * (type == GL_UNSIGNED_SHORT ? 2 : 1);
        const uint8_t* read = nullptr;
        if (draw.indexBuffer)
        {
            draw.indexOffset = (uint64_t) reinterpret_cast<uintptr_t>(indices);
            recorder.usedBuffers.insert(draw.indexBuffer);
            auto found = recorder.buffers.find(draw.indexBuffer);
            // The indices are needed here only to find the highest vertex, so they are read from
            // the shadow if the range fits. Six 16-bit indices at offset 12 need a shadow of at
            // least 24 bytes.
            if (found != recorder.buffers.end() && draw.indexOffset + bytes <= found->second.bytes.size())
                read = found->second.bytes.data() + draw.indexOffset;
        }
        else if (indices)
        {
            draw.clientIndices.assign(static_cast<const uint8_t*>(indices),
                                      static_cast<const uint8_t*>(indices) + bytes);
            read = draw.clientIndices.data();
        }
        // Without readable indices the vertex range is unknown, and the 0 makes RecordDraw leave
        // client attributes without bytes.
        RecordDraw(recorder, draw, read ? IndexEnd(read, count, type) : 0);
    }
    Real().glDrawElements(mode, count, type, indices);
}

// The back buffer's size: the colour attachment of the framebuffer bound as a frame begins.
void ReadBackBuffer(GlesDrawTrace& trace)
{
    trace.backBuffer = (uint32_t)GetInteger(GL_FRAMEBUFFER_BINDING);
    GLint type = 0, name = 0;
    ::glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                            GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    ::glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                            GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    if (type == GL_RENDERBUFFER && name)
    {
        // The size can be asked only of the bound renderbuffer, so the program's binding is saved
        // and restored around the query.
        const GLint previous = GetInteger(GL_RENDERBUFFER_BINDING);
        ::glBindRenderbuffer(GL_RENDERBUFFER, (GLuint)name);
        ::glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &trace.width);
        ::glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &trace.height);
        ::glBindRenderbuffer(GL_RENDERBUFFER, (GLuint)previous);
    }
    else
    {
        // Any other kind of attachment is taken to be as large as the current viewport.
        GLint viewport[4] = {0, 0, 0, 0};
        ::glGetIntegerv(GL_VIEWPORT, viewport);
        trace.width = viewport[2];
        trace.height = viewport[3];
    }
}

// The objects the frames use, as they stood when the trace began. Objects made during the frames
// come from their events.
void KeepUsedObjects(Recorder& recorder, const std::map<uint32_t, ShadowBuffer>& buffers,
                     const std::map<uint32_t, ShadowTexture>& textures,
                     const std::map<uint32_t, std::vector<std::pair<uint32_t, int32_t>>>& parameters)
{
    for (uint32_t id : recorder.usedBuffers)
    {
        auto found = buffers.find(id);
        // No entry in the snapshot means that the object did not exist, or had no upload, when the
        // trace began.
        if (found == buffers.end())
            continue;
        GlesTraceBuffer buffer;
        buffer.id = id;
        buffer.usage = found->second.usage;
        buffer.bytes = found->second.bytes;
        recorder.trace.buffers.push_back(std::move(buffer));
    }
    for (uint32_t id : recorder.usedTextures)
    {
        auto found = textures.find(id);
        if (found == textures.end())
            continue;
        GlesTraceTexture texture;
        texture.id = id;
        for (const auto& [level, record] : found->second.levels)
            texture.levels.push_back(record);
        texture.generatedMipmaps = found->second.generatedMipmaps ? 1 : 0;
        auto kept = parameters.find(id);
        if (kept != parameters.end())
            texture.parameters = kept->second;
        recorder.trace.textures.push_back(std::move(texture));
    }
}

// The sampling parameters of every texture as the trace begins (GL keeps them per texture).
std::map<uint32_t, std::vector<std::pair<uint32_t, int32_t>>> ReadTextureParameters(const Recorder& recorder)
{
    // Binds each known texture in turn on the active unit to query it, then restores the binding.
    // It goes through the real table so that none of this passes the recorder.
    std::map<uint32_t, std::vector<std::pair<uint32_t, int32_t>>> out;
    const GLint previous = (GLint)BoundTexture2D();
    for (const auto& [id, texture] : recorder.textures)
    {
        Real().glBindTexture(GL_TEXTURE_2D, id);
        for (GLenum parameter :
             {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER, GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        {
            GLint value = 0;
            ::glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
            out[id].emplace_back((uint32_t)parameter, value);
        }
    }
    Real().glBindTexture(GL_TEXTURE_2D, (GLuint)previous);
    return out;
}

// Full copies of the recorder's shadows as the first traced frame begins. References would not do,
// as the uploads of the traced frames go on changing the originals.
struct Snapshot
{
    std::map<uint32_t, ShadowBuffer> buffers;
    std::map<uint32_t, ShadowTexture> textures;
    std::map<uint32_t, std::vector<std::pair<uint32_t, int32_t>>> parameters;
};
// Stays null for a trace that starts at frame 1, where there is nothing earlier to keep.
std::unique_ptr<Snapshot> s_Snapshot;
} // namespace

void StartGlesDrawTrace(const GlesDrawTraceSettings& settings)
{
    // A trace still running is discarded, and its finished callback is not called.
    StopGlesDrawTrace();
    s_Recorder = std::make_unique<Recorder>();
    Recorder& recorder = *s_Recorder;
    recorder.settings = settings;
    // Both settings are raised to at least 1, which the frame arithmetic at each present relies
    // on.
    recorder.settings.firstFrame = std::max<int64_t>(1, settings.firstFrame);
    recorder.settings.frameCount = std::max<int64_t>(1, settings.frameCount);
    // The whole table is copied first, so entries not replaced below still lead straight to GL.
    recorder.table = GetProcessGlesApi();
    recorder.table.glCreateShader = &TraceCreateShader;
    recorder.table.glShaderSource = &TraceShaderSource;
    recorder.table.glAttachShader = &TraceAttachShader;
    recorder.table.glLinkProgram = &TraceLinkProgram;
    recorder.table.glBufferData = &TraceBufferData;
    recorder.table.glBufferSubData = &TraceBufferSubData;
    recorder.table.glDeleteBuffers = &TraceDeleteBuffers;
    recorder.table.glTexImage2D = &TraceTexImage2D;
    recorder.table.glCompressedTexImage2D = &TraceCompressedTexImage2D;
    recorder.table.glTexSubImage2D = &TraceTexSubImage2D;
    recorder.table.glTexParameteri = &TraceTexParameteri;
    recorder.table.glGenerateMipmap = &TraceGenerateMipmap;
    recorder.table.glDeleteTextures = &TraceDeleteTextures;
    recorder.table.glClear = &TraceClear;
    recorder.table.glDrawArrays = &TraceDrawArrays;
    recorder.table.glDrawElements = &TraceDrawElements;
    // The Recorder lives on the heap and does not move, so this address stays valid even when its
    // ownership is handed on at the end.
    g_GlesApi = &recorder.table;
    // The first traced frame begins with the process's first calls.
    if (recorder.settings.firstFrame == 1)
        recorder.recording = true;
}

// Harmless when no trace runs. The table is switched back first, because resetting the recorder
// frees the one that was installed.
void StopGlesDrawTrace()
{
    g_GlesApi = &GetProcessGlesApi();
    s_Recorder.reset();
    s_Snapshot.reset();
}

// Already false while the finished callback runs, since the recorder has been moved out by then.
bool IsGlesDrawTraceActive()
{
    return s_Recorder != nullptr;
}

// Expected once per presented frame, after its last draw. With firstFrame 3 and frameCount 2, the
// second present takes the snapshot and starts recording, the third opens another frame, and the
// fourth is the last and delivers the trace.
void NoteGlesDrawTraceFramePresented()
{
    if (!s_Recorder)
        return;
    Recorder& recorder = *s_Recorder;
    ++recorder.presented;
    const int64_t first = recorder.settings.firstFrame;
    const int64_t last = first + recorder.settings.frameCount - 1;
    if (recorder.recording && recorder.presented >= first)
    {
        if (recorder.presented == last)
        {
            recorder.recording = false;
            // A width of 0 tells that the branch at the end, which reads the size as recording
            // starts, has not run. That is the case when the trace began with frame 1.
            if (recorder.trace.width == 0)
                ReadBackBuffer(recorder.trace);
            Snapshot empty;
            const Snapshot& snapshot = s_Snapshot ? *s_Snapshot : empty;
            KeepUsedObjects(recorder, snapshot.buffers, snapshot.textures, snapshot.parameters);
            // The frames' first-event objects made before the trace began but after the process's
            // start (first frame 1) are in no snapshot: their events hold them.
            std::unique_ptr<Recorder> done = std::move(s_Recorder);
            // By now the recorder belongs to the local pointer, so the callback may start a new
            // trace without destroying the one it is being given. The table is switched before
            // that pointer goes out of scope and frees the old one.
            g_GlesApi = &GetProcessGlesApi();
            s_Snapshot.reset();
            if (done->settings.finished)
                done->settings.finished(done->trace);
            return;
        }
        // Opens the next frame; otherwise its events would join those of the frame just presented.
        recorder.trace.frames.emplace_back();
        return;
    }
    // The present before the first traced frame. For firstFrame 1 this would be present 0, which
    // the counter never equals, and recording was switched on at the start instead.
    if (recorder.presented == first - 1)
    {
        // The frames begin: what the objects hold now is where the trace starts from.
        s_Snapshot = std::make_unique<Snapshot>();
        s_Snapshot->buffers = recorder.buffers;
        s_Snapshot->textures = recorder.textures;
        s_Snapshot->parameters = ReadTextureParameters(recorder);
        ReadBackBuffer(recorder.trace);
        recorder.recording = true;
        recorder.trace.frames.emplace_back();
    }
}
