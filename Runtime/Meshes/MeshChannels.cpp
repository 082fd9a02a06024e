// The per-channel setters and getters that scripts reach, with their checks and messages.

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/VertexChannelAccess.h"
#include "Runtime/Meshes/VertexKernels.h"
#include "Runtime/Objects/EngineMessages.h"

#include <cstring>
#include <vector>

namespace
{
// Writes and reads one vertex channel of a mesh at a time through plain arrays. The channel
// setters do nothing while m_StreamCompression is nonzero; otherwise they wait for the render
// thread, check the input, let FormatVertices add or drop the channel, copy the data and mark the
// channel dirty. Only the position setter changes the vertex count, and the other setters must
// match that count, so positions go in first. Float colours become bytes and then take the path of
// the byte setter. The getters fill arrays that the caller has sized by the vertex count.
constexpr uint32_t kMeshChannelsMaxSetCount = 65536;

// Without a device the answer is false, so colours are then stored in RGBA order.
bool DeviceWantsBGRAColors()
{
    const GfxDevice* device = PeekGfxDevice();
    return device != nullptr && device->GetGraphicsCaps().vertexColorsBGRA;
}

const char* ScriptChannelName(int channel, int uvIndex)
{
    switch (channel)
    {
    case kShaderChannelNormal:
        return "normals";
    case kShaderChannelTangent:
        return "tangents";
    case kShaderChannelColor:
        return "colors";
    // The setters that use this name leave only the two texture coordinate channels for this case,
    // so uvIndex alone picks the name.
    default:
        return uvIndex == 0 ? "uv" : "uv2";
    }
}

uint8_t ColorComponentToByte(float c)
{
    // The test is negated because NaN fails every comparison: with c < 0 a NaN would pass both
    // branches and reach the cast, which is undefined for it.
    if (!(c > 0.0f))
        c = 0.0f; // negative or NaN
    else if (c > 1.0f)
        c = 1.0f;
    // Adding 0.5 rounds to the nearest byte instead of cutting off: 0.5 gives 128.0 and so 128,
    // while 1.0 gives 255.5 and so 255, which still fits.
    return (uint8_t)(c * 255.0f + 0.5f);
}
} // namespace

// The common steps of the channel setters: remove on null or empty input, refuse a count that
// is not the vertex count, add the channel when missing. True when the caller copies the data
// in; false when nothing more is to be done (removed: already notified; refused: logged).
static bool PrepareMeshChannelForSet(Mesh& mesh, int channel, int uvIndex, const void* data, uint32_t count)
{
    const uint32_t bit = 1u << channel;
    const uint32_t vertexCount = mesh.GetVertexCount();
    if (data == nullptr || count == 0)
    {
        // Removal keeps the vertex count and takes only this channel's bit out of the mask. It is
        // tested before the count check, so a count of 0 removes the channel even on a mesh that
        // has vertices.
        mesh.FormatVertices(vertexCount, mesh.GetAvailableChannels() & ~bit);
        mesh.SetChannelsDirty(bit, false);
        return false;
    }
    if (count != vertexCount)
    {
        ErrorStringObject(
            FormatString("Mesh.%s is out of bounds. The supplied array needs to be the same size as the "
                         "Mesh.vertices array.",
                         ScriptChannelName(channel, uvIndex)),
            mesh.GetInstanceID());
        return false;
    }
    // A channel added here gets no default values, because the caller overwrites all of its
    // vertices as soon as this returns true.
    if ((mesh.GetAvailableChannels() & bit) == 0)
        mesh.FormatVertices(vertexCount, mesh.GetAvailableChannels() | bit);
    return true;
}

// Replaces the positions and, when count differs, resizes every channel with them. Both refusals
// come before the first change, so a refused call leaves the mesh as it was.
void Mesh::SetVertices(const Vector3f* points, uint32_t count)
{
    if (m_StreamCompression != 0)
        return;
    WaitOnRenderThreadUse();
    // The largest count that passes is 65535, which keeps every vertex reachable by the 16-bit
    // indices.
    if (count >= kMeshChannelsMaxSetCount)
    {
        ErrorStringObject("Mesh.vertices is too large. A mesh may not have more than 65000 vertices.",
                          GetInstanceID());
        return;
    }
    const uint32_t current = m_VertexData.GetVertexCount();
    // Only shrinking can leave indices dangling. Going from 8 to 6 vertices is refused if any
    // index is 6 or 7, and a count of 0 is refused while any index remains.
    if (count < current)
    {
        const uint16_t* indices = reinterpret_cast<const uint16_t*>(m_IndexBuffer.data());
        for (size_t i = 0; i < m_IndexBuffer.size() / 2; ++i)
            if (indices[i] >= count)
            {
                ErrorStringObject(
                    "Mesh.vertices is too small. The supplied vertex array has less vertices than are "
                    "referenced by the triangles array.",
                    GetInstanceID());
                return;
            }
    }
    if (count != current)
    {
        FormatVertices(count, m_VertexData.GetChannelMask() | (1u << kShaderChannelVertex));
        const uint32_t others = m_VertexData.GetChannelMask() & ~(1u << kShaderChannelVertex);
        // Only the vertices past the old count get defaults: growing from 4 to 6 fills vertices 4
        // and 5 in the other channels and keeps what 0 to 3 hold.
        if (current != 0 && count > current && others != 0)
            InitChannelsToDefault(current, count - current, others);
    }
    if (count != 0 && points != nullptr)
        WriteVertexChannel(m_VertexData, kShaderChannelVertex, 3, &points->x);
    SetChannelsDirty(1u << kShaderChannelVertex, false);
    // The bounds follow a change of count only. After moving points at the same count, the caller
    // has to call RecalculateBounds for the box to follow.
    if (count != current)
    {
        RecalculateBoundsInternal();
        NotifyBoundsChanged();
    }
}

void Mesh::SetNormals(const Vector3f* normals, uint32_t count)
{
    if (m_StreamCompression != 0)
        return;
    WaitOnRenderThreadUse();
    if (!PrepareMeshChannelForSet(*this, kShaderChannelNormal, 0, normals, count))
        return;
    WriteVertexChannel(m_VertexData, kShaderChannelNormal, 3, &normals->x);
    SetChannelsDirty(1u << kShaderChannelNormal, false);
}

void Mesh::SetTangents(const Vector4f* tangents, uint32_t count)
{
    if (m_StreamCompression != 0)
        return;
    WaitOnRenderThreadUse();
    if (!PrepareMeshChannelForSet(*this, kShaderChannelTangent, 0, tangents, count))
        return;
    WriteVertexChannel(m_VertexData, kShaderChannelTangent, 4, &tangents->x);
    SetChannelsDirty(1u << kShaderChannelTangent, false);
}

void Mesh::SetUv(int uvIndex, const Vector2f* uvs, uint32_t count)
{
    if (m_StreamCompression != 0)
        return;
    // The index is only asserted; any value other than 0 selects the second channel.
    Assert(uvIndex == 0 || uvIndex == 1);
    const int channel = uvIndex == 0 ? kShaderChannelTexCoord0 : kShaderChannelTexCoord1;
    WaitOnRenderThreadUse();
    if (!PrepareMeshChannelForSet(*this, channel, uvIndex, uvs, count))
        return;
    WriteVertexChannel(m_VertexData, channel, 2, &uvs->x);
    SetChannelsDirty(1u << channel, false);
}

void Mesh::SetColors32(const ColorRGBA32* colors, uint32_t count)
{
    if (m_StreamCompression != 0)
        return;
    WaitOnRenderThreadUse();
    if (!PrepareMeshChannelForSet(*this, kShaderChannelColor, 0, colors, count))
        return;
    // The copy is made in the device's byte order.
    const bool bgra = DeviceWantsBGRAColors();
    StrideIterator<ColorRGBA32> out = m_VertexData.MakeStrideIterator<ColorRGBA32>(kShaderChannelColor);
    for (uint32_t v = 0; v < count; ++v)
    {
        // The swap works on a local copy, so the caller's array keeps its order.
        ColorRGBA32 c = colors[v];
        if (bgra)
            std::swap(c.r, c.b);
        out[v] = c;
    }
    // The flag records which byte order the stored colours have, so it must change together with
    // the data.
    m_ColorsInDeviceOrder = bgra;
    SetChannelsDirty(1u << kShaderChannelColor, false);
}

void Mesh::SetColors(const ColorRGBAf* colors, uint32_t count)
{
    if (colors == nullptr || count == 0)
    {
        // Null or empty input is passed on so that SetColors32 removes the channel.
        SetColors32(nullptr, 0);
        return;
    }
    std::vector<ColorRGBA32> bytes(count);
    for (uint32_t v = 0; v < count; ++v)
        bytes[v] = ColorRGBA32(ColorComponentToByte(colors[v].r), ColorComponentToByte(colors[v].g),
                               ColorComponentToByte(colors[v].b), ColorComponentToByte(colors[v].a));
    SetColors32(bytes.data(), count);
}

// Replaces the skin, one influence per vertex; null or empty input removes it. On a count mismatch
// the old skin stays, though the skin caches have already been cleared.
bool Mesh::SetBoneWeights(const BoneInfluence* influences, uint32_t count)
{
    WaitOnRenderThreadUse();
    ClearSkinCaches();
    if (influences == nullptr || count == 0)
        m_Skin.clear();
    else if (count != m_VertexData.GetVertexCount())
    {
        ErrorStringObject(
            "Mesh.boneWeights is out of bounds. The supplied array needs to be the same size as the "
            "Mesh.vertices array.",
            GetInstanceID());
        return false;
    }
    else
    {
        m_Skin.assign(influences, influences + count);
        NotifyObjectUsers(kOnDidModifyMesh);
    }
    // Count and mask stay the same here; the call applies whatever layout the mesh asks for now
    // that m_Skin has changed.
    UpdateVertexFormat();
    return true;
}

void Mesh::RecalculateNormals()
{
    if (m_StreamCompression != 0)
        return;
    WaitOnRenderThreadUse();
    const uint32_t count = m_VertexData.GetVertexCount();
    if (count != 0)
    {
        // The channel has to exist before the iterators below are made, since FormatVertices can
        // replace the vertex memory they point into.
        if (!m_VertexData.HasChannel(kShaderChannelNormal))
            FormatVertices(count, m_VertexData.GetChannelMask() | (1u << kShaderChannelNormal));
        std::vector<int> triangles;
        // Quads and strips arrive here already expanded into triangles, in sub-mesh order, so one
        // kernel call covers the whole mesh.
        GetTriangles(triangles);
        RecalculateNormalsKernel(m_VertexData.MakeStrideIterator<Vector3f>(kShaderChannelVertex), count,
                                 triangles.data(), triangles.size(),
                                 m_VertexData.MakeStrideIterator<Vector3f>(kShaderChannelNormal));
    }
    m_VerticesDirty = true;
    BumpContentVersion();
    NotifyObjectUsers(kOnDidModifyMesh);
}

void Mesh::GetVertices(Vector3f* out) const
{
    ReadVertexChannel(m_VertexData, kShaderChannelVertex, 3, &out->x);
}

void Mesh::GetNormals(Vector3f* out) const
{
    ReadVertexChannel(m_VertexData, kShaderChannelNormal, 3, &out->x);
}

void Mesh::GetTangents(Vector4f* out) const
{
    ReadVertexChannel(m_VertexData, kShaderChannelTangent, 4, &out->x);
}

void Mesh::GetUv(int uvIndex, Vector2f* out) const
{
    ReadVertexChannel(m_VertexData, uvIndex == 0 ? kShaderChannelTexCoord0 : kShaderChannelTexCoord1, 2,
                      &out->x);
}

void Mesh::GetColors32(ColorRGBA32* out) const
{
    StrideIterator<ColorRGBA32> in = m_VertexData.MakeStrideIterator<ColorRGBA32>(kShaderChannelColor);
    // Without a colour channel the caller's array is left untouched.
    if (in.IsNull())
        return;
    for (uint32_t v = 0; v < m_VertexData.GetVertexCount(); ++v)
        out[v] = in[v];
}

void Mesh::GetColors(ColorRGBAf* out) const
{
    StrideIterator<ColorRGBA32> in = m_VertexData.MakeStrideIterator<ColorRGBA32>(kShaderChannelColor);
    if (in.IsNull())
        return;
    for (uint32_t v = 0; v < m_VertexData.GetVertexCount(); ++v)
        out[v] = in[v].ToFloat();
}
