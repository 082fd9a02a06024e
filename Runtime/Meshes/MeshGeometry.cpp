// Mesh geometry editing: vertex formats and defaults, sub-meshes over the shared index buffer,
// triangle lists, bounds, Clear and CopyTransformed.

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/TriangleStrips.h"
#include "Runtime/Meshes/VertexChannelAccess.h"
#include "Runtime/Objects/EngineMessages.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Edits a mesh as a whole: its vertex memory, the index buffer its sub-meshes share, and the boxes
// around them. Vertex changes go through ResizeVertices, which reallocates only when count, mask
// or layout differ and keeps the skin at one entry per vertex. Sub-meshes lie back to back in the
// index buffer in table order, so SetIndexData moves everything behind the one it resizes, and
// SetIndicesComplex checks the input before that. Boxes are derived from positions and indices, so
// they are computed after both are in place.
constexpr uint32_t kMeshColorBit = 1u << kShaderChannelColor;

// Grows a box point by point. It starts inverted, from plus to minus infinity, so the first point
// sets both corners without a special case.
struct MeshGeometryMinMax
{
    Vector3f min{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                 std::numeric_limits<float>::infinity()};
    Vector3f max{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                 -std::numeric_limits<float>::infinity()};
    bool any = false;

    void Add(const Vector3f& p)
    {
        min = Min(min, p);
        max = Max(max, p);
        any = true;
    }
    AABB ToAABB() const
    {
        // With no points the corners are still infinite, and their sum would be NaN.
        if (!any)
            return AABB::zero;
        // The box is stored as centre and half size: corners (0,0,0) and (2,4,6) give (1,2,3) for
        // both.
        return AABB((max + min) * 0.5f, (max - min) * 0.5f);
    }
};

// Length above 0.00001: divided by it; else the zero vector.
Vector3f NormalizeMeshDirection(const Vector3f& v)
{
    const float length = Magnitude(v);
    // A NaN length fails this test too and gives the zero vector.
    if (length > 0.00001f)
        return v / length;
    return Vector3f::zero;
}
} // namespace

// ---- Vertex formats ----------------------------------------------------------------------------

uint32_t Mesh::ResizeVertices(uint32_t vertexCount, uint32_t channelMask, const VertexStreamsLayout& streams,
                              const VertexChannelsLayout& channels)
{
    // The mask is read before the resize, because the return value compares the new channels with
    // it.
    const uint32_t oldMask = m_VertexData.GetChannelMask();
    // Calls that change nothing are cheap: there is no wait, no reallocation and no new content
    // version.
    const bool differs = vertexCount != m_VertexData.GetVertexCount() || channelMask != oldMask ||
                         !m_VertexData.ConformsToStreamsLayout(streams) ||
                         !m_VertexData.ConformsToChannelsLayout(channels);
    if (differs)
    {
        WaitOnRenderThreadUse();
        m_VertexData.Resize(vertexCount, channelMask, streams, channels);
        BumpContentVersion();
        // A mesh that has a skin keeps exactly one influence per vertex; vertices added by growth
        // get all-zero influences.
        if (!m_Skin.empty())
        {
            BoneInfluence zero = {};
            m_Skin.resize(vertexCount, zero);
        }
    }
    // Returns only the channels this call added, so a caller can fill just those: old mask 0011
    // and new mask 0111 give 0100. Removed channels are not reported.
    return m_VertexData.GetChannelMask() & ~oldMask;
}

uint32_t Mesh::FormatVertices(uint32_t vertexCount, uint32_t channelMask)
{
    return ResizeVertices(vertexCount, channelMask, GetStreamsLayout(), GetChannelsLayout());
}

void Mesh::UpdateVertexFormat()
{
    // With count and mask unchanged, this reallocates only if the layouts the mesh now asks for
    // differ from the current ones. Colours are swizzled afterwards, in the final memory.
    FormatVertices(m_VertexData.GetVertexCount(), m_VertexData.GetChannelMask());
    SwizzleColors();
}

// Fills a range of vertices with defaults: white for colour, the first texture coordinates for the
// second where they match, zero for the rest. Channels the mesh lacks are skipped.
void Mesh::InitChannelsToDefault(uint32_t firstVertex, uint32_t count, uint32_t channelMask)
{
    const uint32_t vertexCount = m_VertexData.GetVertexCount();
    // This also keeps the unsigned subtraction below from wrapping. With 10 vertices, a start of 8
    // and a count of 5, the count is cut to 2.
    if (firstVertex >= vertexCount)
        return;
    count = std::min(count, vertexCount - firstVertex);
    BumpContentVersion();
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        if ((channelMask & (1u << c)) == 0 || !m_VertexData.HasChannel(c))
            continue;
        StrideIterator<uint8_t> it = m_VertexData.MakeStrideIterator<uint8_t>(c);
        const ChannelInfo& info = m_VertexData.GetChannel(c);
        const size_t bytes = (size_t)GetVertexFormatSize(info.format) * info.dimension;
        const ChannelInfo& uv0 = m_VertexData.GetChannel(kShaderChannelTexCoord0);
        // The copy is made byte for byte, so it is allowed only when both channels have the same
        // format and dimension; otherwise the second set falls through to zero.
        const bool copyUV0 = c == kShaderChannelTexCoord1 && uv0.IsValid() && uv0.format == info.format &&
                             uv0.dimension == info.dimension;
        StrideIterator<uint8_t> uv0It = m_VertexData.MakeStrideIterator<uint8_t>(kShaderChannelTexCoord0);
        for (uint32_t v = firstVertex; v < firstVertex + count; ++v)
        {
            if (c == kShaderChannelColor)
                std::memset(&it[v], 0xFF, bytes); // white
            else if (copyUV0)
                std::memcpy(&it[v], &uv0It[v], bytes);
            else if (info.format == kChannelFormatByte)
            {
                // The byte format reads 0 at 127.5; the nearest byte gives 0.0039.
                const float zero[4] = {0, 0, 0, 0};
                WriteVertexChannelRange(m_VertexData, c, v, 1, 4, zero);
            }
            else
                std::memset(&it[v], 0, bytes);
        }
    }
}

// Adds a white colour channel when the colour bit is requested and vertex data exists. White reads
// the same with red and blue swapped, so m_ColorsInDeviceOrder needs no change.
void Mesh::AddColorChannelIfMissing(uint32_t channels)
{
    if (m_VertexData.GetDataPtr() == nullptr || (channels & kMeshColorBit) == 0 ||
        m_VertexData.HasChannel(kShaderChannelColor))
        return;
    FormatVertices(m_VertexData.GetVertexCount(), m_VertexData.GetChannelMask() | kMeshColorBit);
    InitChannelsToDefault(0, m_VertexData.GetVertexCount(), kMeshColorBit);
}

// ---- Sub-meshes and indices --------------------------------------------------------------------

void Mesh::SetSubMeshCount(uint32_t count)
{
    WaitOnRenderThreadUse();
    const uint32_t current = (uint32_t)m_SubMeshes.size();
    if (count == 0)
    {
        m_IndexBuffer.clear();
        m_SubMeshes.clear();
        // The device buffer must not keep drawing the old indices.
        m_IndicesDirty = true;
        BumpContentVersion();
        return;
    }
    if (count < current)
    {
        // The offset has to be read before the table shrinks. With 6, 3 and 3 indices the offsets
        // are 0, 12 and 18, so keeping one sub-mesh cuts the buffer to 12 bytes. The minimum keeps
        // an offset past the end from growing the buffer.
        m_IndexBuffer.resize(std::min<size_t>(m_SubMeshes[count].firstByte, m_IndexBuffer.size()));
        m_SubMeshes.resize(count);
        m_IndicesDirty = true;
        BumpContentVersion();
        return;
    }
    if (count == current)
        return;
    SubMesh added;
    // New sub-meshes start at the end of the buffer, which keeps the table in buffer order for a
    // later SetIndexData. The buffer itself does not change, so the indices are not marked dirty.
    added.firstByte = (uint32_t)m_IndexBuffer.size();
    m_SubMeshes.resize(count, added);
    RecalculateBoundsInternal();
    NotifyBoundsChanged();
}

// Checks everything first and edits afterwards, so each false return leaves indices and sub-meshes
// unchanged. A count of 0 with null indices is valid and empties the sub-mesh.
bool Mesh::SetIndicesComplex(uint32_t subMesh, const void* indices, uint32_t count, int topology,
                             uint32_t flags)
{
    WaitOnRenderThreadUse();
    const bool reserveOnly = (flags & kMeshIndicesReserveOnly) != 0;
    if (indices == nullptr && count != 0 && !reserveOnly)
    {
        ErrorStringObject("failed setting triangles. triangles is NULL", GetInstanceID());
        return false;
    }
    if (subMesh >= m_SubMeshes.size())
    {
        ErrorStringObject("Failed setting triangles. Submesh index is out of bounds.", GetInstanceID());
        return false;
    }
    // Only plain triangle lists must have a length that divides evenly; readers of quads ignore
    // leftover indices.
    if (topology == kMeshTopologyTriangles && count % 3 != 0)
    {
        ErrorStringObject(
            "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.",
            GetInstanceID());
        return false;
    }
    // The range test relies on triangles being the lowest topology value and points the highest.
    if (topology < kMeshTopologyTriangles || topology > kMeshTopologyPoints)
    {
        ErrorStringObject("Failed setting triangles. Unknown topology.", GetInstanceID());
        return false;
    }
    // A reservation brings no values to check.
    if (!reserveOnly)
    {
        const uint32_t vertexCount = m_VertexData.GetVertexCount();
        bool inRange = true;
        if ((flags & kMeshIndices16Bit) != 0)
        {
            const uint16_t* values = static_cast<const uint16_t*>(indices);
            for (uint32_t i = 0; i < count && inRange; ++i)
                inRange = values[i] < vertexCount;
        }
        else
        {
            const uint32_t* values = static_cast<const uint32_t*>(indices);
            // The full 32-bit value is compared before SetIndexData narrows it. Otherwise 65537
            // would turn into 1 and pass unnoticed.
            for (uint32_t i = 0; i < count && inRange; ++i)
                inRange = values[i] < vertexCount;
        }
        if (!inRange)
        {
            ErrorStringObject(
                "Failed setting triangles. Some indices are referencing out of bounds vertices.",
                GetInstanceID());
            return false;
        }
    }
    SetIndexData(subMesh, count, indices, topology, flags);
    // This path walks no indices: range and box are taken from the whole mesh, so m_LocalAABB must
    // already be up to date.
    if ((flags & kMeshIndicesWholeMeshBounds) != 0)
    {
        SubMesh& first = m_SubMeshes[0];
        first.firstVertex = 0;
        first.vertexCount = m_VertexData.GetVertexCount();
        first.localAABB = m_LocalAABB;
    }
    else
    {
        // Both calls read the new index count and offset, so they have to follow SetIndexData.
        UpdateSubMeshVertexRange(subMesh);
        RecalculateSubMeshBounds(subMesh);
        NotifyBoundsChanged();
    }
    if ((flags & kMeshIndicesMarkCollisionDirty) != 0)
        m_CollisionMesh.MarkDirty();
    // No vertex channel changed, so the mask is 0 and only the indices are marked.
    SetChannelsDirty(0, true);
    return true;
}

// Resizes one sub-mesh's slice of the shared buffer, shifts the slices behind it, then copies the
// indices in. It checks no values, which is the caller's task. The indices must not point into
// m_IndexBuffer, because the buffer is moved and may be reallocated before they are read.
void Mesh::SetIndexData(uint32_t subMesh, uint32_t count, const void* indices, int topology, uint32_t flags)
{
    SubMesh& target = m_SubMeshes[subMesh];
    Assert((size_t)target.firstByte + target.indexCount * 2u <= m_IndexBuffer.size());
    BumpContentVersion();
    // With 6 and 3 indices, setting sub-mesh 0 to 3 gives an old end of 12, a new end of 6 and a
    // tail of 6 bytes.
    const size_t oldEnd = (size_t)target.firstByte + (size_t)target.indexCount * 2;
    const size_t newEnd = (size_t)target.firstByte + (size_t)count * 2;
    const size_t tail = m_IndexBuffer.size() - oldEnd;
    if (newEnd < oldEnd)
    {
        // The tail moves down.
        std::memmove(m_IndexBuffer.data() + newEnd, m_IndexBuffer.data() + oldEnd, tail);
        // The shrink comes after the move, since the tail would be cut off otherwise.
        m_IndexBuffer.resize(m_IndexBuffer.size() - (oldEnd - newEnd));
    }
    else if (newEnd > oldEnd)
    {
        const size_t grow = newEnd - oldEnd;
        // Growing works the other way round: the room must exist before the tail moves up. Going
        // from 6 to 9 indices moves the tail from byte 12 to 18 and zeroes bytes 12 to 17.
        m_IndexBuffer.resize(m_IndexBuffer.size() + grow);
        std::memmove(m_IndexBuffer.data() + newEnd, m_IndexBuffer.data() + oldEnd, tail);
        std::memset(m_IndexBuffer.data() + oldEnd, 0, grow);
    }
    target.indexCount = count;
    target.topology = topology;
    // Each offset is built from the one before it, so the loop has to run upwards from the changed
    // sub-mesh.
    for (size_t s = subMesh + 1; s < m_SubMeshes.size(); ++s)
        m_SubMeshes[s].firstByte = m_SubMeshes[s - 1].firstByte + 2 * m_SubMeshes[s - 1].indexCount;
    // A reservation keeps the old indices that still fit, and the grown part is zero.
    if ((flags & kMeshIndicesReserveOnly) != 0 || count == 0)
        return;
    // The pointer is taken only now because the resize may have moved the buffer.
    uint16_t* out = reinterpret_cast<uint16_t*>(m_IndexBuffer.data() + target.firstByte);
    if ((flags & kMeshIndices16Bit) != 0)
        std::memcpy(out, indices, (size_t)count * 2);
    else
    {
        const uint32_t* values = static_cast<const uint32_t*>(indices);
        for (uint32_t i = 0; i < count; ++i)
            out[i] = (uint16_t)values[i];
    }
}

uint16_t* Mesh::GetSubMeshBuffer16(uint32_t subMesh)
{
    // A writable pointer may be written through.
    BumpContentVersion();
    // The cast to const selects the other overload; without it this method would call itself
    // forever.
    return const_cast<uint16_t*>(static_cast<const Mesh*>(this)->GetSubMeshBuffer16(subMesh));
}

// Gives null for an unknown sub-mesh and for one that starts at or past the buffer's end. An empty
// sub-mesh in the middle still gets a pointer, to its successor's indices, so callers must go by
// the index count.
const uint16_t* Mesh::GetSubMeshBuffer16(uint32_t subMesh) const
{
    if (m_IndexBuffer.empty() || subMesh >= m_SubMeshes.size() ||
        m_SubMeshes[subMesh].firstByte >= m_IndexBuffer.size())
        return nullptr;
    return reinterpret_cast<const uint16_t*>(m_IndexBuffer.data() + m_SubMeshes[subMesh].firstByte);
}

// Joins the triangles of all sub-meshes in table order. A sub-mesh of lines or points logs an
// error and adds nothing, and the rest still follow.
void Mesh::GetTriangles(std::vector<int>& out) const
{
    out.clear();
    for (uint32_t s = 0; s < m_SubMeshes.size(); ++s)
        GetTrianglesAppend(out, s);
}

void Mesh::GetTriangles(std::vector<int>& out, uint32_t subMesh) const
{
    out.clear();
    GetTrianglesAppend(out, subMesh);
}

void Mesh::GetTrianglesAppend(std::vector<int>& out, uint32_t subMesh) const
{
    if (subMesh >= m_SubMeshes.size())
    {
        ErrorStringObject("Failed getting triangles. Submesh index is out of bounds.", GetInstanceID());
        return;
    }
    const SubMesh& s = m_SubMeshes[subMesh];
    // A sub-mesh with no indices in the buffer yields nothing, whatever its topology.
    const uint16_t* indices = GetSubMeshBuffer16(subMesh);
    // A non-null pointer also proves that firstByte lies below the buffer size, so the subtraction
    // below cannot wrap.
    if (indices == nullptr)
        return;
    if (s.topology == kMeshTopologyLines || s.topology == kMeshTopologyLineStrip ||
        s.topology == kMeshTopologyPoints)
    {
        ErrorStringObject("Failed getting triangles. Submesh topology is lines or points.", GetInstanceID());
        return;
    }
    // Never past the buffer, even for a table that claims more.
    const uint32_t count =
        std::min<uint32_t>(s.indexCount, (uint32_t)((m_IndexBuffer.size() - s.firstByte) / 2));
    if (s.topology == kMeshTopologyTriangles)
        out.insert(out.end(), indices, indices + count);
    else if (s.topology == kMeshTopologyQuads)
    {
        // One to three leftover indices are dropped.
        for (uint32_t q = 0; q + 4 <= count; q += 4)
        {
            const int a = indices[q], b = indices[q + 1], c = indices[q + 2], d = indices[q + 3];
            // Both halves share the diagonal from a to c and keep the winding: 0, 1, 2, 3 becomes
            // 0, 1, 2 and 0, 2, 3.
            out.insert(out.end(), {a, b, c, a, c, d});
        }
    }
    else if (s.topology == kMeshTopologyTriangleStrip)
        AppendDestripified(indices, count, out);
}

// Gives the indices as stored, with no expansion into triangles, so lines and points work too. A
// sub-mesh that reaches past the buffer yields an empty list rather than a shortened one.
void Mesh::GetIndices(std::vector<int>& out, uint32_t subMesh) const
{
    out.clear();
    if (subMesh >= m_SubMeshes.size())
    {
        ErrorStringObject("Failed getting indices. Submesh index is out of bounds.", GetInstanceID());
        return;
    }
    const SubMesh& s = m_SubMeshes[subMesh];
    if ((size_t)s.firstByte + (size_t)s.indexCount * 2 > m_IndexBuffer.size())
        return;
    const uint16_t* indices = reinterpret_cast<const uint16_t*>(m_IndexBuffer.data() + s.firstByte);
    out.assign(indices, indices + s.indexCount);
}

// Finds a triangle by its number in the joined list that GetTriangles makes. On false, out is not
// written.
bool Mesh::GetTriangle(uint32_t triangle, uint32_t out[3]) const
{
    // Triangle lists are read in place: a ray's texture coordinate asks for one triangle, and
    // copying every index of a large mesh for it cost several times the ray itself.
    bool lists = true;
    for (const SubMesh& s : m_SubMeshes)
        lists = lists && s.topology == kMeshTopologyTriangles;
    if (lists)
    {
        // The number becomes an index position, in 64 bits so that the product cannot overflow.
        // With lists of 6 and 9 indices, triangle 3 starts at 9; skipping the first list leaves 3,
        // so the second list's indices 3 to 5 are returned.
        uint64_t first = (uint64_t)triangle * 3;
        bool straddles = false;
        for (uint32_t subMesh = 0; subMesh < m_SubMeshes.size() && !straddles; ++subMesh)
        {
            const SubMesh& s = m_SubMeshes[subMesh];
            const uint16_t* indices = GetSubMeshBuffer16(subMesh);
            if (indices == nullptr)
                continue;
            const uint32_t count =
                std::min<uint32_t>(s.indexCount, (uint32_t)((m_IndexBuffer.size() - s.firstByte) / 2));
            if (first + 3 <= count)
            {
                for (int i = 0; i < 3; ++i)
                    out[i] = indices[first + i];
                return true;
            }
            // A list whose length is no multiple of 3 runs on into the next one: the copy below.
            straddles = first < count;
            if (!straddles)
                first -= count;
        }
        // The position lies past the last list, so a copy would not find the triangle either.
        if (!straddles)
            return false;
    }
    // Other topologies and straddling triangles need the expanded list, at the cost of building
    // all of it.
    std::vector<int> triangles;
    GetTriangles(triangles);
    if (triangles.size() < (size_t)triangle * 3 + 3)
        return false;
    for (int i = 0; i < 3; ++i)
        out[i] = (uint32_t)triangles[(size_t)triangle * 3 + i];
    return true;
}

// Counts from the sub-mesh table alone, without looking at the buffer.
int Mesh::GetPrimitiveCount() const
{
    int count = 0;
    for (const SubMesh& s : m_SubMeshes)
    {
        const int n = (int)s.indexCount;
        switch (s.topology)
        {
        case kMeshTopologyTriangles:
            count += n / 3;
            break;
        case kMeshTopologyTriangleStrip:
            // A strip of 5 indices makes 3 triangles; the maximum keeps strips shorter than 2 from
            // counting as negative.
            count += std::max(n - 2, 0);
            break;
        case kMeshTopologyQuads:
            // Each whole quad counts as two triangles. Dividing first drops leftovers: 10 indices
            // give 4.
            count += n / 4 * 2;
            break;
        case kMeshTopologyLines:
            count += n / 2;
            break;
        case kMeshTopologyLineStrip:
            count += std::max(n - 1, 0);
            break;
        case kMeshTopologyPoints:
            count += n;
            break;
        default:
            break;
        }
    }
    return count;
}

int Mesh::GetSubMeshTopology(uint32_t subMesh) const
{
    if (subMesh >= m_SubMeshes.size())
    {
        ErrorStringObject("Failed getting topology. Submesh index is out of bounds.", GetInstanceID());
        return 0;
    }
    return m_SubMeshes[subMesh].topology;
}

// ---- Bounds ------------------------------------------------------------------------------------

uint32_t Mesh::UpdateSubMeshVertexRange(uint32_t subMesh)
{
    SubMesh& s = m_SubMeshes[subMesh];
    if (s.indexCount == 0 || (size_t)s.firstByte + (size_t)s.indexCount * 2 > m_IndexBuffer.size())
    {
        s.firstVertex = 0;
        s.vertexCount = 0;
        return 0;
    }
    const uint16_t* indices = reinterpret_cast<const uint16_t*>(m_IndexBuffer.data() + s.firstByte);
    // The start is the largest 16-bit value, so the first index always replaces or equals it.
    uint32_t low = 65535, high = 0;
    for (uint32_t i = 0; i < s.indexCount; ++i)
    {
        low = std::min<uint32_t>(low, indices[i]);
        high = std::max<uint32_t>(high, indices[i]);
    }
    s.firstVertex = low;
    // The span includes unused vertices in between: indices 7, 4 and 9 give a first vertex of 4
    // and a count of 6.
    s.vertexCount = high - low + 1;
    return s.vertexCount;
}

void Mesh::RecalculateSubMeshBounds(uint32_t subMesh)
{
    SubMesh& s = m_SubMeshes[subMesh];
    MeshGeometryMinMax box;
    StrideIterator<Vector3f> positions = m_VertexData.MakeStrideIterator<Vector3f>(kShaderChannelVertex);
    const uint32_t vertexCount = m_VertexData.GetVertexCount();
    if (!positions.IsNull() && (size_t)s.firstByte + (size_t)s.indexCount * 2 <= m_IndexBuffer.size())
    {
        const uint16_t* indices = reinterpret_cast<const uint16_t*>(m_IndexBuffer.data() + s.firstByte);
        // Indices past the vertex count are skipped, since the vertex data may have shrunk. If no
        // point remains, the box is AABB::zero.
        for (uint32_t i = 0; i < s.indexCount; ++i)
            if (indices[i] < vertexCount)
                box.Add(positions[indices[i]]);
    }
    s.localAABB = box.ToAABB();
}

// Recomputes the mesh box and every sub-mesh box but tells nobody, so callers follow it with
// NotifyBoundsChanged.
void Mesh::RecalculateBoundsInternal()
{
    MeshGeometryMinMax box;
    StrideIterator<Vector3f> positions = m_VertexData.MakeStrideIterator<Vector3f>(kShaderChannelVertex);
    const uint32_t vertexCount = m_VertexData.GetVertexCount();
    if (!positions.IsNull())
    {
        for (uint32_t v = 0; v < vertexCount; ++v)
            box.Add(positions[v]);
        // The bounds hold every blend-shape frame at full weight.
        for (const BlendShapeVertex& delta : m_Shapes.vertices)
            if (delta.index < vertexCount)
                box.Add(positions[delta.index] + delta.vertex);
    }
    m_LocalAABB = vertexCount == 0 ? AABB::zero : box.ToAABB();
    for (uint32_t s = 0; s < m_SubMeshes.size(); ++s)
        RecalculateSubMeshBounds(s);
}

void Mesh::RecalculateBounds()
{
    RecalculateBoundsInternal();
    NotifyBoundsChanged();
}

// Replaces the mesh box only; sub-mesh boxes stay. A later recalculation, such as the one after a
// change of vertex count, overwrites it.
void Mesh::SetBounds(const AABB& bounds)
{
    m_LocalAABB = bounds;
    NotifyBoundsChanged();
}

// ---- Whole-mesh edits --------------------------------------------------------------------------

void Mesh::Clear(bool keepVertexLayout)
{
    WaitOnRenderThreadUse();
    // Kept from before the data goes, because the last line marks exactly these channels dirty.
    const uint32_t oldMask = m_VertexData.GetChannelMask();
    m_SubMeshes.clear();
    // One sub-mesh always remains, so index 0 is valid for the next SetIndicesComplex.
    m_SubMeshes.push_back(SubMesh());
    m_Shapes.Clear();
    m_IndexBuffer.clear();
    if (m_VertexData.GetVertexCount() != 0 || m_VertexData.GetDataPtr() != nullptr)
    {
        if (keepVertexLayout)
            FormatVertices(0, oldMask);
        else
        {
            VertexData empty;
            // The old vertex data moves into the local object and is released when that goes out
            // of scope.
            m_VertexData.Swap(empty);
        }
    }
    m_Skin.clear();
    m_ColorsInDeviceOrder = false;
    ClearSkinCaches();
    SetChannelsDirty(oldMask, true);
}

void Mesh::CopyTransformed(const Mesh& source, const Matrix4x4f& transform)
{
    // The layout may stay, so the resize below need not wait; the copy still overwrites.
    WaitOnRenderThreadUse();
    const VertexData& from = source.m_VertexData;
    const uint32_t count = from.GetVertexCount();
    // Count and channels come from the source, but the layout is this mesh's own, so a channel's
    // format can differ between the two.
    FormatVertices(count, from.GetChannelMask());

    std::vector<float> values;
    auto transformChannel = [&](int channel, int components, bool isPoint)
    {
        if (!from.HasChannel(channel) || !m_VertexData.HasChannel(channel))
            return;
        // Values pass through plain floats, so any mix of source and target formats goes through
        // the same arithmetic.
        values.resize((size_t)count * components);
        ReadVertexChannel(from, channel, components, values.data());
        Matrix3x3f normalMatrix(transform);
        // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2
        // turns (1,1,0) into (0.5,1,0), which is then normalized.
        normalMatrix.InvertTranspose();
        for (uint32_t v = 0; v < count; ++v)
        {
            float* p = &values[(size_t)v * components];
            const Vector3f in(p[0], p[1], p[2]);
            const Vector3f out = isPoint ? transform.MultiplyPoint3(in)
                                         : NormalizeMeshDirection(normalMatrix.MultiplyVector3(in));
            p[0] = out.x;
            p[1] = out.y;
            p[2] = out.z; // a tangent's w stays
        }
        WriteVertexChannel(m_VertexData, channel, components, values.data());
    };
    transformChannel(kShaderChannelVertex, 3, true);
    transformChannel(kShaderChannelNormal, 3, false);
    transformChannel(kShaderChannelTangent, 4, false);
    for (int channel : {kShaderChannelTexCoord0, kShaderChannelTexCoord1, kShaderChannelColor})
    {
        if (!from.HasChannel(channel) || !m_VertexData.HasChannel(channel))
            continue;
        const ChannelInfo& a = from.GetChannel(channel);
        const ChannelInfo& b = m_VertexData.GetChannel(channel);
        // Equal formats are copied as raw bytes, which loses nothing; the other branch converts
        // through floats.
        if (a.format == b.format && a.dimension == b.dimension)
        {
            StrideIterator<uint8_t> in = from.MakeStrideIterator<uint8_t>(channel);
            StrideIterator<uint8_t> out = m_VertexData.MakeStrideIterator<uint8_t>(channel);
            const size_t bytes = (size_t)GetVertexFormatSize(a.format) * a.dimension;
            for (uint32_t v = 0; v < count; ++v)
                std::memcpy(&out[v], &in[v], bytes);
        }
        else
        {
            const int components = GetVertexChannelComponentCount(from, channel);
            values.resize((size_t)count * components);
            ReadVertexChannel(from, channel, components, values.data());
            WriteVertexChannel(m_VertexData, channel, components, values.data());
        }
    }
    // Vertices keep their order, so the indices and the skin fit without any change.
    m_IndexBuffer = source.m_IndexBuffer;
    m_SubMeshes = source.m_SubMeshes;
    m_Skin = source.m_Skin;
    // Colours were copied without reordering, so the flag for their byte order has to come along.
    m_ColorsInDeviceOrder = source.m_ColorsInDeviceOrder;
    m_LocalAABB = source.m_LocalAABB;
    SetChannelsDirty(from.GetChannelMask(), true);
    // The caches are cleared after m_Skin has been replaced, so nothing derived from the old skin
    // remains.
    ClearSkinCaches();
}
