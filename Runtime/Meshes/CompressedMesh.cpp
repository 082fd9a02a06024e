/*
 * Packs a mesh's vertex channels, 16-bit indices and skin into bit vectors, and rebuilds a mesh
 * from them. Compress reads each channel into a tight float array, reduces it and packs it at a
 * width chosen by the level. Decompress first has FindInconsistency compare the item counts, then
 * formats the mesh's vertices for the channels it found and fills them in. The vertex count is not
 * stored separately but derived from the packed positions. Normals, tangents and skin weights are
 * stored incomplete, so their encoding and decoding rules must stay in step.
 */
#include "Runtime/Meshes/CompressedMesh.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/VertexChannelAccess.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Bits per packed float. Tangents share the width of the normals.
struct CompressedMeshWidths
{
    int vertices, uv, normals;
};

// Every level other than 1 and 2 falls to the narrowest widths, so no level is refused here.
CompressedMeshWidths GetCompressedMeshWidths(int level)
{
    switch (level)
    {
    case 1:
        return {20, 16, 8};
    case 2:
        return {16, 10, 8};
    default:
        return {10, 8, 6};
    }
}

// A channel that is declared but has no vertex buffer behind it counts as absent, so the readers
// below do not run on a null buffer.
bool CompressedMeshHasChannel(const VertexData& data, int channel)
{
    return data.HasChannel(channel) && data.GetDataPtr() != nullptr;
}

// The result has no padding between vertices, which is why the pack calls use strides of 12 bytes
// for 3 floats and 8 bytes for 2.
std::vector<float> ReadCompressedMeshChannel(const VertexData& data, int channel, int components)
{
    std::vector<float> values((size_t)data.GetVertexCount() * components);
    ReadVertexChannel(data, channel, components, values.data());
    return values;
}
} // namespace

// Fields are written only for channels the mesh has. A missing channel leaves its field as it was,
// so the record should be empty beforehand, or old data would stay beside the new.
void CompressedMesh::Compress(const Mesh& mesh, int level)
{
    const CompressedMeshWidths widths = GetCompressedMeshWidths(level);
    const VertexData& data = mesh.GetVertexData();
    const int n = (int)data.GetVertexCount();

    if (CompressedMeshHasChannel(data, kShaderChannelVertex))
    {
        const std::vector<float> positions = ReadCompressedMeshChannel(data, kShaderChannelVertex, 3);
        m_Vertices.PackFloats(positions.data(), 3, 12, n, widths.vertices, false);
    }

    const dynamic_array<uint8_t>& indexBytes = mesh.GetIndexBuffer();
    // The byte buffer is read as 16-bit indices, hence half as many items as bytes. Sub-mesh
    // ranges are not read here.
    m_Triangles.PackInts(reinterpret_cast<const uint16_t*>(indexBytes.data()), (int)(indexBytes.size() / 2));

    const bool hasUV0 = CompressedMeshHasChannel(data, kShaderChannelTexCoord0);
    const bool hasUV1 = CompressedMeshHasChannel(data, kShaderChannelTexCoord1);
    // UV1 follows the whole of UV0 in one array, and Decompress detects it by the count: 2 floats
    // per vertex for UV0 alone, 4 for both. UV1 on its own would be read back as UV0, so it is
    // dropped with an error.
    if (hasUV0)
    {
        std::vector<float> uvs = ReadCompressedMeshChannel(data, kShaderChannelTexCoord0, 2);
        if (hasUV1)
        {
            const std::vector<float> uv1 = ReadCompressedMeshChannel(data, kShaderChannelTexCoord1, 2);
            uvs.insert(uvs.end(), uv1.begin(), uv1.end());
        }
        m_UV.PackFloats(uvs.data(), 2, 8, (int)(uvs.size() / 2), widths.uv, true);
    }
    else if (hasUV1)
        ErrorStringObject(
            "Mesh compression doesn't work on Meshes wich only have a UV1 channel but no UV0 channel. "
            "UVs will be dropped.",
            mesh.GetInstanceID());

    if (CompressedMeshHasChannel(data, kShaderChannelNormal))
    {
        const std::vector<float> normals = ReadCompressedMeshChannel(data, kShaderChannelNormal, 3);
        std::vector<float> xy((size_t)n * 2);
        std::vector<uint32_t> signs((size_t)n);
        for (int v = 0; v < n; ++v)
        {
            xy[(size_t)v * 2] = normals[(size_t)v * 3];
            xy[(size_t)v * 2 + 1] = normals[(size_t)v * 3 + 1];
            // Only the sign of z is kept, which assumes unit-length normals: (0.6, 0, -0.8) stores
            // 0.6, 0 and sign 0, and z returns as -sqrt(1 - 0.36) = -0.8. The length of any other
            // vector is lost.
            signs[(size_t)v] = normals[(size_t)v * 3 + 2] > 0.0f ? 1 : 0;
        }
        m_Normals.PackFloats(xy.data(), 2, 8, n, widths.normals, false);
        m_NormalSigns.PackInts(signs.data(), n);
    }

    if (CompressedMeshHasChannel(data, kShaderChannelTangent))
    {
        const std::vector<float> tangents = ReadCompressedMeshChannel(data, kShaderChannelTangent, 4);
        std::vector<float> xy((size_t)n * 2);
        std::vector<uint32_t> signs((size_t)n * 2);
        for (int v = 0; v < n; ++v)
        {
            const float* t = &tangents[(size_t)v * 4];
            xy[(size_t)v * 2] = t[0];
            xy[(size_t)v * 2 + 1] = t[1];
            // Two signs per vertex, z and then w. The size of w is not kept; it comes back as 1 or
            // -1.
            signs[(size_t)v * 2] = t[2] > 0.0f ? 1 : 0;
            signs[(size_t)v * 2 + 1] = t[3] > 0.0f ? 1 : 0;
        }
        m_Tangents.PackFloats(xy.data(), 2, 8, n, widths.normals, false);
        m_TangentSigns.PackInts(signs.data(), n * 2);
    }

    if (CompressedMeshHasChannel(data, kShaderChannelColor))
    {
        std::vector<uint32_t> colors((size_t)n);
        StrideIterator<uint8_t> it = data.MakeStrideIterator<uint8_t>(kShaderChannelColor);
        // Byte colours are copied exactly, with the first byte in the lowest bits: bytes 16, 0,
        // 255, 128 become 0x80FF0010. Other formats go through floats into the same layout.
        if (data.GetChannel(kShaderChannelColor).format == kChannelFormatColor)
        {
            for (int v = 0; v < n; ++v)
            {
                const uint8_t* rgba = &it[(size_t)v];
                colors[(size_t)v] = uint32_t(rgba[0]) | uint32_t(rgba[1]) << 8 | uint32_t(rgba[2]) << 16 |
                                    uint32_t(rgba[3]) << 24;
            }
        }
        else
        {
            const std::vector<float> floats = ReadCompressedMeshChannel(data, kShaderChannelColor, 4);
            for (int v = 0; v < n; ++v)
                for (int c = 0; c < 4; ++c)
                {
                    const float f = std::clamp(floats[(size_t)v * 4 + c], 0.0f, 1.0f);
                    // Adding 0.5 rounds to the nearest step, so 0.5 becomes 128. The OR relies on
                    // the colours starting at zero.
                    colors[(size_t)v] |= uint32_t(f * 255.0f + 0.5f) << (8 * c);
                }
        }
        m_Colors.PackInts(colors.data(), n);
    }

    const dynamic_array<BoneInfluence>& skin = mesh.GetSkin();
    if (!skin.empty())
    {
        std::vector<uint32_t> weights;
        std::vector<uint32_t> bones;
        for (const BoneInfluence& influence : skin)
        {
            // Index of the last non-zero weight. Zero weights before it are still stored, because
            // the decoder assigns slots by position.
            int last = 0;
            for (int j = 3; j >= 1; --j)
                if (influence.weight[j] != 0.0f)
                {
                    last = j;
                    break;
                }
            uint32_t sum = 0;
            for (int j = 0;; ++j)
            {
                // Truncated steps of 1/31; NaN and negative weights store 0, none above 31.
                const float scaled = influence.weight[j] * 31.0f;
                const uint32_t q = scaled > 0.0f ? (uint32_t)std::min(scaled, 31.0f) : 0u;
                weights.push_back(q);
                bones.push_back((uint32_t)influence.boneIndex[j]);
                sum += q;
                // Each vertex stores one to three weights, ending early once the sum reaches 31.
                // The decoder has no per-vertex count and finds the boundaries from that sum.
                if (!(j + 1 <= last && j + 1 <= 2 && sum < 31))
                    break;
            }
            // Truncation can leave the sum below 31, which the decoder would take as a sign of
            // more weights. With four influences the fourth bone takes the remainder: 0.4, 0.3,
            // 0.2, 0.1 store 12, 9, 6, and 4 is implied. With fewer, the last stored weight
            // absorbs it: 0.5, 0.5 give 15 and 15, then 15 and 16. A vertex with all weights zero
            // ends up fully on its first bone.
            if (last == 3 && sum <= 30)
                bones.push_back((uint32_t)influence.boneIndex[3]); // its weight: 31 - sum
            else if (last <= 2 && sum <= 30)
                weights.back() += 31 - sum;
        }
        m_Weights.PackInts(weights.data(), (int)weights.size());
        m_BoneIndices.PackInts(bones.data(), (int)bones.size());
    }
}

// Returns null when the counts agree, else a message for the caller. It cannot tell whether the
// skin splits evenly into vertices, since that depends on the weight values; Decompress finds out
// while reading them.
const char* CompressedMesh::FindInconsistency() const
{
    const PackedBitVectorFloat* floats[] = {&m_Vertices, &m_UV, &m_BindPoses, &m_Normals, &m_Tangents};
    for (const PackedBitVectorFloat* vector : floats)
        if (!vector->IsConsistent())
            return "a packed float array is shorter than its count needs";
    const PackedBitVectorInt* ints[] = {&m_NormalSigns, &m_TangentSigns, &m_Weights,
                                        &m_BoneIndices, &m_Triangles,    &m_Colors};
    for (const PackedBitVectorInt* vector : ints)
        if (!vector->IsConsistent())
            return "a packed integer array is shorter than its count needs";
    // Every other channel is measured against this count, so it is settled and limited first.
    const uint64_t n = m_Vertices.m_NumItems / 3;
    if (n > Mesh::kMaxVertexCount)
        return "the vertex count is above 65535";
    if (m_UV.m_NumItems != 0 && m_UV.m_NumItems != 2 * n && m_UV.m_NumItems != 4 * n)
        return "the UVs do not match the vertex count";
    if (m_Normals.m_NumItems != 0 && (m_Normals.m_NumItems != 2 * n || m_NormalSigns.m_NumItems != n))
        return "the normals do not match the vertex count";
    if (m_Tangents.m_NumItems != 0 && (m_Tangents.m_NumItems != 2 * n || m_TangentSigns.m_NumItems != 2 * n))
        return "the tangents do not match the vertex count";
    // Upper limits only: a vertex has at most three stored weights and four bones, and often
    // fewer.
    if (m_Weights.m_NumItems > 3 * n || m_BoneIndices.m_NumItems > 4 * n)
        return "the skin has more weights than its vertices hold";
    if (m_Colors.m_NumItems != 0 && m_Colors.m_NumItems != n)
        return "the colours do not match the vertex count";
    if (m_BindPoses.m_NumItems % 16 != 0)
        return "the bind poses are not whole matrices";
    return nullptr;
}

// Returns null on success, else a message. Count errors are reported before the mesh is touched,
// but a shortage of bone indices shows up only in the skin loop, when indices, vertices and part
// of the skin have already been replaced.
const char* CompressedMesh::Decompress(Mesh& mesh) const
{
    if (const char* error = FindInconsistency())
        return error;

    dynamic_array<uint8_t>& indexBytes = mesh.GetIndexBufferForWriting();
    indexBytes.resize_uninitialized((size_t)m_Triangles.m_NumItems * 2);
    m_Triangles.UnpackInts(reinterpret_cast<uint16_t*>(indexBytes.data()));

    const uint32_t n = m_Vertices.m_NumItems / 3;
    uint32_t channels = 0;
    if (m_Vertices.m_NumItems != 0)
        channels |= 1u << kShaderChannelVertex;
    if (m_Normals.m_NumItems != 0)
        channels |= 1u << kShaderChannelNormal;
    if (m_Colors.m_NumItems != 0)
        channels |= 1u << kShaderChannelColor;
    if (m_UV.m_NumItems != 0)
        channels |= 1u << kShaderChannelTexCoord0;
    // Without the test for n, an empty record would match 0 == 4 * 0 and request UV1.
    if (m_UV.m_NumItems == 4 * n && n != 0)
        channels |= 1u << kShaderChannelTexCoord1;
    if (m_Tangents.m_NumItems != 0)
        channels |= 1u << kShaderChannelTangent;
    // The channel mask has to be complete by now, because the writes below go into the layout this
    // call sets up.
    mesh.FormatVertices(n, channels);
    VertexData& data = mesh.GetVertexDataForWriting();

    std::vector<float> values;
    if (n != 0)
    {
        values.resize((size_t)n * 3);
        m_Vertices.UnpackFloats(values.data(), 3, 12, 0, -1);
        WriteVertexChannel(data, kShaderChannelVertex, 3, values.data());
    }
    if (m_UV.m_NumItems != 0)
    {
        values.assign((size_t)n * 2, 0.0f);
        m_UV.UnpackFloats(values.data(), 2, 8, 0, (int)n);
        WriteVertexChannel(data, kShaderChannelTexCoord0, 2, values.data());
        if (m_UV.m_NumItems == 4 * n)
        {
            // The start is counted in floats and the length in vertices: with 100 vertices, UV1
            // begins at float 200 and 100 pairs are read.
            m_UV.UnpackFloats(values.data(), 2, 8, (int)(2 * n), (int)n);
            WriteVertexChannel(data, kShaderChannelTexCoord1, 2, values.data());
        }
    }
    if (m_BindPoses.m_NumItems != 0)
    {
        dynamic_array<Matrix4x4f>& bindposes = mesh.GetBindposesForWriting();
        bindposes.resize(m_BindPoses.m_NumItems / 16);
        m_BindPoses.UnpackFloats(bindposes.data()->GetPtr(), 16, 64, 0, -1);
    }

    // Normals and tangents store x and y; z comes back from the unit length and its sign.
    auto rebuildZ = [](float& x, float& y, float& z, bool positive)
    {
        // Packing error can push x and y outside the unit circle, making this negative, and a
        // square root would then give NaN. For x = 0.8, y = 0.61 it is -0.0121, so both are
        // divided by about 1.006 and z becomes 0. The length exceeds 1 in that case, so the
        // division cannot be by zero.
        const float s = (1.0f - x * x) - y * y;
        if (s >= 0.0f)
            z = std::sqrt(s);
        else
        {
            const float length = std::sqrt(x * x + y * y);
            x /= length;
            y /= length;
            z = 0.0f;
        }
        if (!positive)
            z = -z;
    };
    if (m_Normals.m_NumItems != 0)
    {
        std::vector<float> xy((size_t)n * 2);
        std::vector<uint32_t> signs(m_NormalSigns.m_NumItems);
        m_Normals.UnpackFloats(xy.data(), 2, 8, 0, -1);
        m_NormalSigns.UnpackInts(signs.data());
        values.resize((size_t)n * 3);
        for (uint32_t v = 0; v < n; ++v)
        {
            float x = xy[(size_t)v * 2], y = xy[(size_t)v * 2 + 1], z;
            rebuildZ(x, y, z, signs[v] != 0);
            values[(size_t)v * 3] = x;
            values[(size_t)v * 3 + 1] = y;
            values[(size_t)v * 3 + 2] = z;
        }
        WriteVertexChannel(data, kShaderChannelNormal, 3, values.data());
    }
    if (m_Tangents.m_NumItems != 0)
    {
        std::vector<float> xy((size_t)n * 2);
        std::vector<uint32_t> signs(m_TangentSigns.m_NumItems);
        m_Tangents.UnpackFloats(xy.data(), 2, 8, 0, -1);
        m_TangentSigns.UnpackInts(signs.data());
        values.resize((size_t)n * 4);
        for (uint32_t v = 0; v < n; ++v)
        {
            float x = xy[(size_t)v * 2], y = xy[(size_t)v * 2 + 1], z;
            rebuildZ(x, y, z, signs[(size_t)v * 2] != 0);
            values[(size_t)v * 4] = x;
            values[(size_t)v * 4 + 1] = y;
            values[(size_t)v * 4 + 2] = z;
            values[(size_t)v * 4 + 3] = signs[(size_t)v * 2 + 1] != 0 ? 1.0f : -1.0f;
        }
        WriteVertexChannel(data, kShaderChannelTangent, 4, values.data());
    }
    if (m_Colors.m_NumItems != 0)
    {
        std::vector<uint32_t> colors(n);
        m_Colors.UnpackInts(colors.data());
        StrideIterator<uint8_t> it = data.MakeStrideIterator<uint8_t>(kShaderChannelColor);
        // Writes four raw bytes per vertex, lowest bits first, mirroring Compress. This depends on
        // the colour channel having a four-byte layout after FormatVertices.
        for (uint32_t v = 0; v < n && !it.IsNull(); ++v)
            for (int c = 0; c < 4; ++c)
                (&it[v])[c] = (uint8_t)(colors[v] >> (8 * c));
    }

    if (m_Weights.m_NumItems != 0)
    {
        std::vector<uint32_t> weights(m_Weights.m_NumItems);
        std::vector<uint32_t> bones(m_BoneIndices.m_NumItems);
        m_Weights.UnpackInts(weights.data());
        m_BoneIndices.UnpackInts(bones.data());
        dynamic_array<BoneInfluence>& skin = mesh.GetSkinForWriting();
        BoneInfluence zero = {};
        // Clearing first makes resize fill every entry with zeros instead of keeping old
        // influences. Vertices left over when the weights run out stay at zero.
        skin.clear();
        skin.resize(n, zero);
        // Bones need their own cursor, because a fourth influence consumes a bone index but no
        // stored weight.
        uint32_t vertex = 0, slot = 0, bone = 0, sum = 0;
        for (size_t w = 0; w < weights.size() && vertex < n; ++w)
        {
            if (bone >= bones.size())
                return "the skin has fewer bone indices than weights";
            BoneInfluence& influence = skin[vertex];
            influence.weight[slot] = (float)(weights[w] / 31.0);
            influence.boneIndex[slot] = (int)bones[bone++];
            sum += weights[w];
            bool nextVertex = false;
            if (sum < 31)
            {
                // Three weights read and the sum still below 31 means a fourth influence holds the
                // rest. For 12, 9, 6 the sum is 27, so the fourth weight is 4/31, about 0.129.
                if (slot + 1 == 3)
                {
                    if (bone >= bones.size())
                        return "the skin has fewer bone indices than weights";
                    influence.weight[3] = (float)((31 - sum) / 31.0);
                    influence.boneIndex[3] = (int)bones[bone++];
                    nextVertex = true;
                }
                else
                    ++slot;
            }
            else
            {
                for (uint32_t s = slot + 1; s < 4; ++s)
                {
                    influence.weight[s] = 0.0f;
                    influence.boneIndex[s] = 0;
                }
                nextVertex = true;
            }
            if (nextVertex)
            {
                ++vertex;
                slot = 0;
                sum = 0;
            }
        }
    }
    return nullptr;
}
