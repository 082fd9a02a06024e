/*
 * Turns strips into counts or triangle lists through one shared walk. The walk skips triples with
 * equal indices, flips odd ones and hands the rest to a callback, which either counts or stores
 * them. Counting and writing thus agree on which triangles exist, so a count can size the output
 * beforehand.
 */
#include "Runtime/Meshes/TriangleStrips.h"

namespace
{
template <class Index, class Emit> void ForEachStripTriangle(const Index* strip, size_t count, Emit&& emit)
{
    // Written as k + 2 < count because count is unsigned: count - 2 would wrap for a strip of 0 or
    // 1.
    for (size_t k = 0; k + 2 < count; ++k)
    {
        const Index i0 = strip[k], i1 = strip[k + 1], i2 = strip[k + 2];
        if (i0 == i1 || i0 == i2 || i1 == i2)
            continue;
        // Strip 0 1 2 3 gives (0, 1, 2), then (2, 1, 3).
        if ((k & 1) == 0)
            emit(i0, i1, i2);
        else
            emit(i1, i0, i2);
    }
}

template <class Index> int CountStripTriangles(const Index* strip, size_t count)
{
    int triangles = 0;
    ForEachStripTriangle(strip, count, [&](Index, Index, Index) { ++triangles; });
    return triangles;
}

template <class Index> void AppendStripTriangles(const Index* strip, size_t count, std::vector<int>& out)
{
    out.reserve(out.size() + 3 * (size_t)CountStripTriangles(strip, count));
    ForEachStripTriangle(strip, count,
                         [&](Index a, Index b, Index c)
                         {
                             out.push_back((int)a);
                             out.push_back((int)b);
                             out.push_back((int)c);
                         });
}
} // namespace

int CountTrianglesInStrip(const uint16_t* strip, size_t count)
{
    return CountStripTriangles(strip, count);
}

int CountTrianglesInStrip(const uint32_t* strip, size_t count)
{
    return CountStripTriangles(strip, count);
}

void Destripify(const uint16_t* strip, size_t count, uint16_t* out)
{
    // Nothing bounds out, so size it from the count first. It must not overlap strip: the second
    // triangle's write would replace indices still to be read.
    ForEachStripTriangle(strip, count,
                         [&](uint16_t a, uint16_t b, uint16_t c)
                         {
                             *out++ = a;
                             *out++ = b;
                             *out++ = c;
                         });
}

void AppendDestripified(const uint16_t* strip, size_t count, std::vector<int>& out)
{
    AppendStripTriangles(strip, count, out);
}

void AppendDestripified(const uint32_t* strip, size_t count, std::vector<int>& out)
{
    AppendStripTriangles(strip, count, out);
}
