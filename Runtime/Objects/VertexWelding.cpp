/*
 * Welds in one pass over the vertices, using hash chains that hold only the vertices kept so far.
 * Each vertex either maps to an equal kept one or is moved down to the next free slot, and the
 * indices are rewritten only after the pass has found a duplicate. Positions A, B, A, C give remap
 * 0, 1, 0, 2, so index 3 becomes 2.
 */
#include "Runtime/Objects/VertexWelding.h"

#include <cstring>

namespace
{
uint32_t FloatBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// Hashes the exact bit patterns, so 0.0 and -0.0 (equal as floats) may fall into different
// buckets and then stay apart.
uint32_t HashPosition(const Vector3f& v, uint32_t bucketMask)
{
    uint32_t h = (FloatBits(v.x) + FloatBits(v.y) * 11u - FloatBits(v.z) * 17u) & 0x7FFFFFFFu;
    h = (h ^ (h >> 12) ^ (h >> 22)) & bucketMask;
    return h;
}
} // namespace

bool WeldVertices(dynamic_array<Vector3f>& vertices, dynamic_array<uint16_t>& indices,
                  dynamic_array<uint16_t>& remap)
{
    const size_t count = vertices.size();
    // 16-bit entries cannot name more vertices than this.
    if (count > 65536)
        return false;
    for (uint16_t index : indices)
        if (index >= count)
            return false;
    remap.resize(count);

    // A power of two lets the mask pick a bucket: 5 vertices give 8 buckets and mask 7, while none
    // give one bucket.
    size_t bucketCount = 1;
    while (bucketCount < count)
        bucketCount <<= 1;
    const uint32_t bucketMask = (uint32_t)(bucketCount - 1);
    // Bucket heads, then one chain link per kept vertex.
    dynamic_array<int32_t> table(bucketCount + count, MemoryLabel::TempAlloc);
    int32_t* heads = table.data();
    int32_t* next = table.data() + bucketCount;
    for (size_t i = 0; i < bucketCount; ++i)
        heads[i] = -1;

    size_t kept = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const Vector3f v = vertices[i];
        const uint32_t bucket = HashPosition(v, bucketMask);
        int32_t match = -1;
        // A position containing NaN equals nothing, itself included, so it is always kept.
        for (int32_t k = heads[bucket]; k != -1; k = next[k])
        {
            const Vector3f& candidate = vertices[(size_t)k];
            if (candidate.x == v.x && candidate.y == v.y && candidate.z == v.z)
            {
                match = k;
                break;
            }
        }
        if (match != -1)
        {
            remap[i] = (uint16_t)match;
            continue;
        }
        remap[i] = (uint16_t)kept;
        // kept never exceeds i, so this write cannot overwrite a vertex still to be read.
        vertices[kept] = v;
        next[kept] = heads[bucket];
        heads[bucket] = (int32_t)kept;
        ++kept;
    }

    if (kept == count)
        return false;
    vertices.resize(kept);
    for (uint16_t& index : indices)
        index = remap[index];
    return true;
}
