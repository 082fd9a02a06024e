/*
 * Turns a recorded draw trace into one flat byte buffer and back, and stores that buffer in a
 * file. The Transfer templates walk the trace once for both directions: given a TraceWriter they
 * append each field, given a TraceReader they fill it, so the order of their calls is the file
 * layout. Numbers are raw copies in the machine's own byte order, without alignment; blobs, texts
 * and lists carry a 32-bit count in front. The reader remembers its first failure and ignores the
 * rest, so the decoder checks for errors once, at the end.
 */
#include "Runtime/GfxDevice/GLES20/GlesDrawTraceFile.h"

#include <cstdio>
#include <cstring>
#include <type_traits>

namespace
{
constexpr char kMagic[4] = {'V', 'D', 'T', 'R'};
// The decoder accepts exactly this number. Any change to the order, type or number of transferred
// fields changes the layout, and only a new version keeps older files from being misread.
constexpr uint32_t kVersion = 1;

// The methods take non-const references although they only read, because the shared templates must
// compile against this class and TraceReader alike.
class TraceWriter
{
  public:
    std::vector<uint8_t> bytes;

    template <class T> void Pod(T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        const size_t at = bytes.size();
        bytes.resize(at + sizeof(T));
        std::memcpy(bytes.data() + at, &value, sizeof(T));
    }
    // The length goes first so the reader knows how much to take: a blob of 3 bytes occupies 7.
    void Blob(std::vector<uint8_t>& blob)
    {
        uint32_t size = (uint32_t)blob.size();
        Pod(size);
        bytes.insert(bytes.end(), blob.begin(), blob.end());
    }
    void Text(std::string& text)
    {
        uint32_t size = (uint32_t)text.size();
        Pod(size);
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    template <class T, class F> void List(std::vector<T>& list, F&& each)
    {
        uint32_t count = (uint32_t)list.size();
        Pod(count);
        for (T& item : list)
            each(item);
    }
    bool Ok() const { return true; }
    // Writing has nothing to refuse. The method exists because TransferTrace calls Reject on
    // whichever side it is given.
    void Reject(std::string) {}
};

// Reads from memory it does not own, so the bytes must outlive it. m_At never passes m_Size, which
// keeps the subtraction m_Size - m_At from wrapping around.
class TraceReader
{
  public:
    TraceReader(const uint8_t* bytes, size_t size) : m_Bytes(bytes), m_Size(size) {}

    template <class T> void Pod(T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (!Take(sizeof(T)))
        {
            // A failed read still leaves a defined value. The templates carry on for a few calls
            // after a failure, and may branch on what they have just read.
            value = T{};
            return;
        }
        std::memcpy(&value, m_Bytes + m_At - sizeof(T), sizeof(T));
    }
    void Blob(std::vector<uint8_t>& blob)
    {
        uint32_t size = 0;
        Pod(size);
        blob.clear();
        // The length is checked against the remaining bytes before anything is allocated. If
        // reading the length itself failed, size stays 0 and Take refuses because the failure is
        // remembered.
        if (!Take(size))
            return;
        blob.assign(m_Bytes + m_At - size, m_Bytes + m_At);
    }
    void Text(std::string& text)
    {
        uint32_t size = 0;
        Pod(size);
        text.clear();
        if (!Take(size))
            return;
        text.assign(reinterpret_cast<const char*>(m_Bytes + m_At - size), size);
    }
    template <class T, class F> void List(std::vector<T>& list, F&& each)
    {
        uint32_t count = 0;
        Pod(count);
        list.clear();
        // Every item takes at least one byte: a count beyond what is left is corrupt, not a
        // reason to allocate.
        if (m_Failed)
            return;
        if (count > m_Size - m_At)
        {
            // Where the count stands.
            m_FailedAt = m_At - sizeof(count);
            m_Failed = true;
            return;
        }
        list.resize(count);
        for (T& item : list)
        {
            each(item);
            // Stops at the first broken item; those after it keep their default values.
            if (m_Failed)
                return;
        }
    }
    bool Ok() const { return !m_Failed; }
    // Stops the reading with a message of its own.
    void Reject(std::string message)
    {
        // The message must be stored before Fail sets m_Failed. An earlier failure wins: its
        // message stays empty and the decoder reports the byte position instead.
        if (!m_Failed)
            m_Message = std::move(message);
        Fail();
    }
    const std::string& Message() const { return m_Message; }
    size_t At() const { return m_FailedAt; }
    bool AtEnd() const { return m_At == m_Size; }

  private:
    // Claims the next size bytes and moves past them, so callers find their data at m_At - size.
    // Comparing with the remainder, not with m_At + size, keeps a huge length from overflowing.
    bool Take(size_t size)
    {
        if (m_Failed || size > m_Size - m_At)
        {
            Fail();
            return false;
        }
        m_At += size;
        return true;
    }
    void Fail()
    {
        // Only the first failure sets the position; later calls fail as a consequence and would
        // hide where the trouble began.
        if (!m_Failed)
            m_FailedAt = m_At;
        m_Failed = true;
    }

    const uint8_t* m_Bytes;
    size_t m_Size;
    size_t m_At = 0;
    size_t m_FailedAt = 0;
    bool m_Failed = false;
    std::string m_Message;
};

template <class A> void TransferLevel(A& a, GlesTraceTextureLevel& level)
{
    a.Pod(level.level);
    a.Pod(level.internalFormat);
    a.Pod(level.width);
    a.Pod(level.height);
    a.Pod(level.format);
    a.Pod(level.type);
    a.Pod(level.compressed);
    a.Blob(level.bytes);
}

template <class A> void TransferState(A& a, GlesTraceState& state)
{
    // The state is plain numbers with no padding (checked below), so it goes as one block.
    a.Pod(state);
}
static_assert(std::is_trivially_copyable_v<GlesTraceState>);
// Pod copies the whole struct, so padding would put indeterminate bytes into the file, and a new
// field would shift everything after it. A change of size stops the build here.
static_assert(sizeof(GlesTraceState) == 148, "GlesTraceState has padding; keep the file layout in sync");

template <class A> void TransferDraw(A& a, GlesTraceDraw& draw)
{
    a.Pod(draw.program);
    a.List(draw.uniforms,
           [&](GlesTraceUniform& uniform)
           {
               a.Text(uniform.name);
               a.Pod(uniform.kind);
               a.Pod(uniform.count);
               a.Blob(uniform.data);
           });
    a.List(draw.attributes,
           [&](GlesTraceAttribute& attribute)
           {
               a.Pod(attribute.index);
               a.Pod(attribute.size);
               a.Pod(attribute.type);
               a.Pod(attribute.normalized);
               a.Pod(attribute.stride);
               a.Pod(attribute.buffer);
               a.Pod(attribute.offset);
               a.Blob(attribute.clientBytes);
           });
    // The texture list is written without a count, so its length is part of the layout and must be
    // the same when writing and reading.
    for (uint32_t& texture : draw.textures)
        a.Pod(texture);
    TransferState(a, draw.state);
    a.Pod(draw.mode);
    a.Pod(draw.indexType);
    a.Pod(draw.indexBuffer);
    a.Pod(draw.indexOffset);
    a.Blob(draw.clientIndices);
    a.Pod(draw.first);
    a.Pod(draw.count);
}

template <class A> void TransferTrace(A& a, GlesDrawTrace& trace)
{
    a.Pod(trace.width);
    a.Pod(trace.height);
    a.Pod(trace.backBuffer);
    a.List(trace.buffers,
           [&](GlesTraceBuffer& buffer)
           {
               a.Pod(buffer.id);
               a.Pod(buffer.usage);
               a.Blob(buffer.bytes);
           });
    a.List(trace.textures,
           [&](GlesTraceTexture& texture)
           {
               a.Pod(texture.id);
               a.List(texture.levels, [&](GlesTraceTextureLevel& level) { TransferLevel(a, level); });
               a.List(texture.parameters,
                      [&](std::pair<uint32_t, int32_t>& parameter)
                      {
                          a.Pod(parameter.first);
                          a.Pod(parameter.second);
                      });
               a.Pod(texture.generatedMipmaps);
           });
    a.List(trace.programs,
           [&](GlesTraceProgram& program)
           {
               a.Pod(program.id);
               a.Text(program.vertexSource);
               a.Text(program.fragmentSource);
               a.List(program.attributeLocations,
                      [&](std::pair<std::string, uint32_t>& location)
                      {
                          a.Text(location.first);
                          a.Pod(location.second);
                      });
           });
    a.List(trace.frames,
           [&](GlesTraceFrame& frame)
           {
               a.List(frame.events,
                      [&](GlesTraceEvent& event)
                      {
                          // The kind comes first because it selects which fields follow; the
                          // event's other fields are not stored and keep their defaults after
                          // reading.
                          a.Pod(event.kind);
                          // kDraw is the upper bound for known kinds, so a kind added after it
                          // needs this test changed as well as a case below. After Reject, the
                          // reader's lists stop at this item.
                          if (event.kind > GlesTraceEventKind::kDraw)
                              a.Reject("draw trace has an event of unknown kind " +
                                       std::to_string((int)event.kind));
                          switch (event.kind)
                          {
                          case GlesTraceEventKind::kBufferData:
                          case GlesTraceEventKind::kBufferSubData:
                              a.Pod(event.object);
                              a.Pod(event.usage);
                              a.Pod(event.offset);
                              a.Blob(event.bytes);
                              break;
                          case GlesTraceEventKind::kTexImage:
                          case GlesTraceEventKind::kTexSubImage:
                              a.Pod(event.object);
                              a.Pod(event.x);
                              a.Pod(event.y);
                              TransferLevel(a, event.level);
                              break;
                          case GlesTraceEventKind::kGenerateMipmap:
                              a.Pod(event.object);
                              break;
                          case GlesTraceEventKind::kTexParameter:
                              a.Pod(event.object);
                              a.Pod(event.parameter);
                              a.Pod(event.value);
                              break;
                          case GlesTraceEventKind::kClear:
                              a.Pod(event.clearMask);
                              for (float& channel : event.clearColor)
                                  a.Pod(channel);
                              a.Pod(event.clearDepth);
                              a.Pod(event.clearStencil);
                              // A clear stores the state block too, since glClear obeys GL state
                              // such as the scissor and the write masks.
                              TransferState(a, event.state);
                              break;
                          case GlesTraceEventKind::kDraw:
                              TransferDraw(a, event.draw);
                              break;
                          }
                      });
           });
}
} // namespace

size_t CountGlesTraceDraws(const GlesDrawTrace& trace)
{
    size_t draws = 0;
    for (const GlesTraceFrame& frame : trace.frames)
        for (const GlesTraceEvent& event : frame.events)
            draws += event.kind == GlesTraceEventKind::kDraw ? 1 : 0;
    return draws;
}

std::vector<uint8_t> EncodeGlesDrawTrace(const GlesDrawTrace& trace)
{
    TraceWriter writer;
    writer.bytes.insert(writer.bytes.end(), kMagic, kMagic + 4);
    uint32_t version = kVersion;
    writer.Pod(version);
    // The writer only reads through the reference.
    TransferTrace(writer, const_cast<GlesDrawTrace&>(trace));
    // A member is not moved automatically on return, so without std::move the whole buffer would
    // be copied.
    return std::move(writer.bytes);
}

bool DecodeGlesDrawTrace(const uint8_t* bytes, size_t size, GlesDrawTrace& out, std::string& error)
{
    // The result is emptied first and filled only at the end from a local trace, so a failed
    // decode never leaves half a trace in out.
    out = GlesDrawTrace();
    // The size test comes first so that memcmp and the version read stay within the eight header
    // bytes; an empty input ends here without being read.
    if (size < 8 || std::memcmp(bytes, kMagic, 4) != 0)
    {
        error = "not a draw trace (no VDTR header)";
        return false;
    }
    uint32_t version = 0;
    std::memcpy(&version, bytes + 4, 4);
    if (version != kVersion)
    {
        error = "draw trace version " + std::to_string(version) + " (this program reads " +
                std::to_string(kVersion) + ")";
        return false;
    }
    // The reader sees only what follows the header, so its offsets start at 0. The error message
    // adds 8 to give a position in the file: offset 12 is byte 20.
    TraceReader reader(bytes + 8, size - 8);
    GlesDrawTrace trace;
    TransferTrace(reader, trace);
    if (!reader.Ok())
    {
        error = !reader.Message().empty()
                    ? reader.Message()
                    : "draw trace truncated or corrupt at byte " + std::to_string(reader.At() + 8);
        return false;
    }
    // Left-over bytes mean that the data and the layout disagree, even though every single read
    // succeeded.
    if (!reader.AtEnd())
    {
        error = "draw trace has bytes after its last frame";
        return false;
    }
    out = std::move(trace);
    return true;
}

// The trace is encoded in memory before the file is opened. Opening with "wb" empties an existing
// file, so a failed write does not preserve the former contents.
bool WriteGlesDrawTrace(const std::string& path, const GlesDrawTrace& trace, std::string& error)
{
    const std::vector<uint8_t> bytes = EncodeGlesDrawTrace(trace);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
    {
        error = "cannot write the draw trace '" + path + "'";
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose writes out what is still buffered, so a full disk may show up only here. It runs even
    // after a short write, so that the file handle is released.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed)
    {
        error = "cannot write the draw trace '" + path + "' (disk full?)";
        return false;
    }
    return true;
}

bool ReadGlesDrawTrace(const std::string& path, GlesDrawTrace& out, std::string& error)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
    {
        error = "cannot open the draw trace '" + path + "'";
        return false;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t got = 0;
    // Reads until fread returns 0, so the file's size need not be known beforehand. An empty file
    // gives no bytes and is turned down by the decoder's header test.
    while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(file);
    if (!DecodeGlesDrawTrace(bytes.data(), bytes.size(), out, error))
    {
        // The decoder knows nothing of files, so the path is put in front of its message here.
        error = "'" + path + "': " + error;
        return false;
    }
    return true;
}
