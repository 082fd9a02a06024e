#include "Runtime/Meshes/TriangleStripifier.h"

#include "Runtime/Core/Log/LogAssert.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <numeric>

namespace
{
constexpr uint32_t kStripLinkIndexMask = 0x3FFFFFFFu;

struct StripEdgeRecord
{
    uint32_t smaller;
    uint32_t larger;
    uint32_t triangle;
};

// The edge number (0: p0-p1, 1: p0-p2, 2: p1-p2) joining a and b, or -1.
int FindStripEdge(const TriangleAdjacency::Triangle& t, uint32_t a, uint32_t b)
{
    const uint32_t* p = t.vertices;
    auto joins = [&](uint32_t u, uint32_t v) { return (u == a && v == b) || (u == b && v == a); };
    if (joins(p[0], p[1]))
        return 0;
    if (joins(p[0], p[2]))
        return 1;
    if (joins(p[1], p[2]))
        return 2;
    return -1;
}

// The directed edge from -> to in the triangle's winding (p0->p1, p1->p2, p2->p0).
bool HasDirectedStripEdge(const TriangleAdjacency::Triangle& t, uint32_t from, uint32_t to)
{
    const uint32_t* p = t.vertices;
    return (p[0] == from && p[1] == to) || (p[1] == from && p[2] == to) || (p[2] == from && p[0] == to);
}

bool IsDegenerateStripTriangle(const TriangleAdjacency::Triangle& t)
{
    const uint32_t* p = t.vertices;
    return p[0] == p[1] || p[0] == p[2] || p[1] == p[2];
}

// The corner holding v, which the triangle must have.
int StripCornerOf(const TriangleAdjacency::Triangle& t, uint32_t v)
{
    return t.vertices[0] == v ? 0 : (t.vertices[1] == v ? 1 : 2);
}

// A triangle's mark once it is in a kept strip.
constexpr uint32_t kDoneMark = 0xFFFFFFFFu;
} // namespace

template <typename Index> bool TriangleAdjacency::Build(const Index* indices, size_t triangleCount)
{
    m_Triangles.reset();
    m_Count = 0;
    if (triangleCount > kStripLinkIndexMask)
        return false;
    m_Triangles.reset(new Triangle[triangleCount]);
    m_Count = triangleCount;
    uint32_t largest = 0;
    for (size_t t = 0; t < triangleCount; ++t)
    {
        const uint32_t a = (uint32_t)indices[t * 3], b = (uint32_t)indices[t * 3 + 1],
                       c = (uint32_t)indices[t * 3 + 2];
        m_Triangles[t] = Triangle{{a, b, c}, {kNoNeighbour, kNoNeighbour, kNoNeighbour}};
        largest = std::max({largest, a, b, c});
    }
    // Chains need two heads per vertex number: only where the numbers are about as many as the
    // triangles' vertices.
    if ((size_t)largest <= triangleCount * 8 + 1024)
    {
        switch (CreateLinksByChains((size_t)largest + 1))
        {
        case ChainResult::kLinked:
            return true;
        case ChainResult::kNonManifold:
            return false;
        case ChainResult::kGaveUp:
            for (size_t t = 0; t < triangleCount; ++t)
                std::fill(std::begin(m_Triangles[t].links), std::end(m_Triangles[t].links), kNoNeighbour);
            break;
        }
    }
    return CreateLinksBySorting();
}

bool TriangleAdjacency::Init(const int* indices, size_t triangleCount)
{
    return Build(indices, triangleCount);
}

bool TriangleAdjacency::Init(const uint16_t* indices, size_t triangleCount)
{
    return Build(indices, triangleCount);
}

TriangleAdjacency::ChainResult TriangleAdjacency::CreateLinksByChains(size_t vertexCount)
{
    // Each distinct edge once, chained from the sum of its vertices, newest first: the larger
    // vertex, the link of the first triangle with it (kNoNeighbour once a second has paired with
    // it). A sum has about half the edges a smaller vertex has, and a fan's spokes differ.
    struct Record
    {
        uint32_t larger;
        uint32_t link;
        uint32_t next;
    };
    // The heads and next fields hold byte offsets into the records, which saves a multiply a
    // step; every offset must stay below kNoNeighbour.
    if (m_Count * 3 * sizeof(Record) >= kNoNeighbour)
        return ChainResult::kGaveUp;
    const size_t headCount = vertexCount * 2 - 1;
    const std::unique_ptr<uint32_t[]> heads(new uint32_t[headCount]);
    std::fill(heads.get(), heads.get() + headCount, kNoNeighbour);
    const std::unique_ptr<Record[]> records(new Record[m_Count * 3]);
    char* const base = reinterpret_cast<char*>(records.get());
    auto at = [base](uint32_t offset) -> Record& { return *reinterpret_cast<Record*>(base + offset); };
    uint32_t used = 0;
    // Many edges of one sum (rungs of a ladder numbered from both ends) make the walks
    // quadratic: past this many steps the sort takes over.
    size_t budget = m_Count * 48 + 4096;
    for (uint32_t t = 0; t < (uint32_t)m_Count; ++t)
    {
        Triangle& triangle = m_Triangles[t];
        const uint32_t* p = triangle.vertices;
        const uint32_t s0 = std::min(p[0], p[1]), l0 = std::max(p[0], p[1]);
        const uint32_t s1 = std::min(p[0], p[2]), l1 = std::max(p[0], p[2]);
        const uint32_t s2 = std::min(p[1], p[2]), l2 = std::max(p[1], p[2]);
        // The edge a lookup of a vertex pair finds: the first with it. Only a degenerate
        // triangle repeats a pair: edge 1 is edge 0 where p1 = p2, edge 2 is edge 0 where
        // p0 = p2 and edge 1 where p0 = p1.
        const uint32_t e1 = p[1] == p[2] ? 0u : 1u;
        const uint32_t e2 = p[0] == p[2] ? 0u : (p[0] == p[1] ? 1u : 2u);
        // False for a third triangle on an edge or a walk past the budget.
        auto add = [&](uint32_t smaller, uint32_t larger, uint32_t link)
        {
            uint32_t* head = heads.get() + ((size_t)smaller + larger);
            uint32_t r = *head;
            // The budget counts the steps past a chain's second record: a branch the fewer for
            // the common chains of one or two.
            if (r != kNoNeighbour && at(r).larger != larger)
            {
                r = at(r).next;
                while (r != kNoNeighbour && at(r).larger != larger)
                {
                    r = at(r).next;
                    if (--budget == 0)
                        return false;
                }
            }
            if (r == kNoNeighbour)
            {
                at(used) = Record{larger, link, *head};
                *head = used;
                used += (uint32_t)sizeof(Record);
                return true;
            }
            const uint32_t first = at(r).link;
            if (first == kNoNeighbour)
                return false;
            m_Triangles[first & kStripLinkIndexMask].links[first >> 30] = link;
            triangle.links[link >> 30] = first;
            at(r).link = kNoNeighbour;
            return true;
        };
        if (!add(s0, l0, t) || !add(s1, l1, t | (e1 << 30)) || !add(s2, l2, t | (e2 << 30)))
            return budget == 0 ? ChainResult::kGaveUp : ChainResult::kNonManifold;
    }
    return ChainResult::kLinked;
}

bool TriangleAdjacency::CreateLinksBySorting()
{
    std::vector<StripEdgeRecord> edges;
    edges.reserve(m_Count * 3);
    for (uint32_t t = 0; t < (uint32_t)m_Count; ++t)
    {
        const uint32_t* p = m_Triangles[t].vertices;
        const uint32_t pairs[3][2] = {{p[0], p[1]}, {p[0], p[2]}, {p[1], p[2]}};
        for (const auto& pair : pairs)
            edges.push_back(StripEdgeRecord{std::min(pair[0], pair[1]), std::max(pair[0], pair[1]), t});
    }
    // Records of one vertex pair next to each other, in triangle order.
    std::stable_sort(edges.begin(), edges.end(),
                     [](const StripEdgeRecord& x, const StripEdgeRecord& y)
                     { return x.smaller != y.smaller ? x.smaller < y.smaller : x.larger < y.larger; });
    for (size_t i = 0; i < edges.size();)
    {
        size_t end = i + 1;
        while (end < edges.size() && edges[end].smaller == edges[i].smaller &&
               edges[end].larger == edges[i].larger)
            ++end;
        const size_t run = end - i;
        if (run > 2)
            return false; // a non-manifold edge
        if (run == 2)
        {
            Triangle& first = m_Triangles[edges[i].triangle];
            Triangle& second = m_Triangles[edges[i + 1].triangle];
            const int firstEdge = FindStripEdge(first, edges[i].smaller, edges[i].larger);
            const int secondEdge = FindStripEdge(second, edges[i].smaller, edges[i].larger);
            if (firstEdge < 0 || secondEdge < 0)
                return false;
            first.links[firstEdge] = edges[i + 1].triangle | ((uint32_t)secondEdge << 30);
            second.links[secondEdge] = edges[i].triangle | ((uint32_t)firstEdge << 30);
        }
        i = end;
    }
    return true;
}

template <int Step>
int TriangleStripBuilder::WalkDegenerate(uint32_t* strip, uint32_t* triangles, uint32_t t, uint32_t a,
                                         uint32_t b, int parity)
{
    const TriangleAdjacency::Triangle* all = m_Adjacency.GetTriangles();
    uint32_t* marks = m_Marks.get();
    const uint32_t stamp = m_CandidateStamp;
    int length = 2, written = 0;
    for (;;)
    {
        const TriangleAdjacency::Triangle& current = all[t];
        uint32_t x = current.vertices[2];
        for (uint32_t v : current.vertices)
            if (v != a && v != b)
            {
                x = v;
                break;
            }
        strip[(ptrdiff_t)length++ * Step] = x;
        triangles[(ptrdiff_t)written++ * Step] = t;
        marks[t] = stamp;
        parity ^= 1;
        const int edge = FindStripEdge(current, b, x);
        if (edge < 0 || current.links[edge] == TriangleAdjacency::kNoNeighbour)
            break;
        const uint32_t next = current.links[edge] & kStripLinkIndexMask;
        if (marks[next] >= stamp)
            break;
        const TriangleAdjacency::Triangle& neighbour = all[next];
        if (parity == 1 ? !HasDirectedStripEdge(neighbour, x, b) : !HasDirectedStripEdge(neighbour, b, x))
            break;
        t = next;
        a = b;
        b = x;
    }
    return length;
}

namespace
{
// Where a walk stands: the triangle it is in, the corner of its third vertex and the edge it
// leaves by.
struct StripWalk
{
    const TriangleAdjacency::Triangle* all;
    uint32_t* marks;
    uint32_t stamp;
    uint32_t t;
    int corner;
    int exit;
    int length;
};

// Emits the current triangle's third vertex and crosses its exit edge; false where the strip
// ends. Parity is the next triangle's: an odd one must run b to a in its own winding, an even
// one a to b, so the corner that must hold x (the new b) and the edge after it follow from the
// shared edge alone, and the next step's address never waits for a vertex compare.
template <int Step, int Parity> inline bool StepStripWalk(StripWalk& w, uint32_t* strip, uint32_t* triangles)
{
    // Two bits per edge: the corner x must be in (odd: the one whose successor is the edge's
    // other corner), then the neighbour's exit edge, between x and its third corner.
    constexpr uint32_t kEntries = Parity == 1 ? (0u | (2u << 2) | (1u << 4)) : (1u | (0u << 2) | (2u << 4));
    constexpr uint32_t kExits = Parity == 1 ? (1u | (2u << 2) | (0u << 4)) : (2u | (0u << 2) | (1u << 4));
    const TriangleAdjacency::Triangle& current = w.all[w.t];
    const uint32_t x = current.vertices[w.corner];
    strip[(ptrdiff_t)w.length * Step] = x;
    triangles[(ptrdiff_t)(w.length - 2) * Step] = w.t;
    ++w.length;
    w.marks[w.t] = w.stamp;
    const uint32_t link = current.links[w.exit];
    if (link == TriangleAdjacency::kNoNeighbour)
        return false;
    const uint32_t next = link & kStripLinkIndexMask;
    if (w.marks[next] >= w.stamp)
        return false;
    // A degenerate triangle has its one pair of distinct vertices on two of its own edges, so
    // only another degenerate one can share an edge with it: this walk meets none.
    const TriangleAdjacency::Triangle& neighbour = w.all[next];
    Assert(!IsDegenerateStripTriangle(neighbour));
    const uint32_t shift = (link >> 30) * 2;
    if (neighbour.vertices[(kEntries >> shift) & 3u] != x)
        return false;
    w.t = next;
    // Edge k joins the two corners other than 2 - k.
    w.corner = 2 - (int)(link >> 30);
    w.exit = (int)((kExits >> shift) & 3u);
    return true;
}
} // namespace

// Writes a, b, then each triangle's third vertex at strip[0], strip[Step], ... and the triangles
// at triangles[0], triangles[Step], ...; returns the vertices written. Triangles with three
// distinct vertices step by corner numbers; a degenerate seed walks by vertex numbers.
template <int Step>
int TriangleStripBuilder::Walk(uint32_t* strip, uint32_t* triangles, uint32_t t, uint32_t a, uint32_t b,
                               int parity)
{
    strip[0] = a;
    strip[Step] = b;
    const TriangleAdjacency::Triangle* all = m_Adjacency.GetTriangles();
    if (IsDegenerateStripTriangle(all[t]))
        return WalkDegenerate<Step>(strip, triangles, t, a, b, parity);
    const int ia = StripCornerOf(all[t], a), ib = StripCornerOf(all[t], b);
    // Corners i and j bound edge i + j - 1: the exit, between b and x, is 2 - ia.
    StripWalk w{all, m_Marks.get(), m_CandidateStamp, t, 3 - ia - ib, 2 - ia, 2};
    // Two steps a turn, so that each knows its parity.
    if (parity == 0)
        while (StepStripWalk<Step, 1>(w, strip, triangles) && StepStripWalk<Step, 0>(w, strip, triangles))
        {
        }
    else
        while (StepStripWalk<Step, 0>(w, strip, triangles) && StepStripWalk<Step, 1>(w, strip, triangles))
        {
        }
    return w.length;
}

int TriangleStripBuilder::ComputeBestStrip(uint32_t seed)
{
    const uint32_t* p = m_Adjacency.GetTriangle(seed).vertices;
    const uint32_t starts[3][2] = {{p[0], p[1]}, {p[2], p[0]}, {p[1], p[2]}};
    int best = 0;
    for (int c = 0; c < 3; ++c)
    {
        Candidate& candidate = m_Candidates[c];
        ++m_CandidateStamp; // a fresh copy of the done flags
        uint32_t* middle = candidate.middle;
        const int k1 = Walk<-1>(middle, candidate.middleTriangle, seed, starts[c][0], starts[c][1], 0);
        // Backwards from the seed again, its first two vertices in reverse order.
        const int k2 = Walk<1>(middle - 2, candidate.middleTriangle, seed, middle[-2], middle[-1], 1);
        candidate.firstLength = k1;
        candidate.length = k1 + k2 - 3;
        if (candidate.length > m_Candidates[best].length)
            best = c;
    }
    Candidate& kept = m_Candidates[best];
    const int n = kept.length;
    const int used = n - 2;
    const uint32_t* keptTriangles = kept.middleTriangle - (kept.firstLength - 3);
    for (int i = 0; i < used; ++i)
        m_Marks[keptTriangles[i]] = kDoneMark;
    // The strip in its final order (started on an even triangle), in place: the buffer has room
    // for one more vertex in front.
    uint32_t* first = kept.middle - (kept.firstLength - 1);
    size_t length = (size_t)n;
    if ((kept.firstLength & 1) != 0 && n != 3 && n != 4)
    {
        std::reverse(first, first + n);
        if (((n - kept.firstLength) & 1) != 0)
        {
            --first;
            first[0] = first[1];
            ++length;
        }
    }
    else if ((kept.firstLength & 1) != 0)
        std::swap(first[1], first[2]);
    AppendJoined(first, length);
    return used;
}

// Joins a strip to those before it with degenerate triangles, keeping each strip's first
// triangle on an even position.
void TriangleStripBuilder::AppendJoined(const uint32_t* strip, size_t length)
{
    std::vector<int>& indices = *m_Indices;
    if (!indices.empty())
    {
        indices.push_back(indices.back());
        indices.push_back((int)strip[0]);
        if ((indices.size() & 1) != 0)
        {
            if (length >= 2 && strip[0] == strip[1])
            {
                ++strip;
                --length;
            }
            else
                indices.push_back((int)strip[0]);
        }
    }
    indices.insert(indices.end(), strip, strip + length);
}

void TriangleStripBuilder::ComputeStrips(std::vector<int>& out)
{
    const size_t count = m_Adjacency.GetTriangleCount();
    m_Indices = &out;
    out.clear();
    out.reserve(count + count / 4 + 16);
    m_Marks.reset(new uint32_t[count]());
    m_CandidateStamp = 0;
    // Per candidate, a strip buffer and a triangle buffer: a walk's halves each hold up to
    // count + 2 entries on their side of the middle, and the strip one more in front.
    const size_t half = count + 4;
    m_Buffers.reset(new uint32_t[half * 12]);
    for (int c = 0; c < 3; ++c)
    {
        m_Candidates[c].middle = m_Buffers.get() + half * (4 * c + 1);
        m_Candidates[c].middleTriangle = m_Buffers.get() + half * (4 * c + 3);
    }
    // Seeds by ascending connectivity (0 to 3 links), ties by index: a search per level.
    const std::unique_ptr<uint8_t[]> connectivity(new uint8_t[count]);
    const TriangleAdjacency::Triangle* all = m_Adjacency.GetTriangles();
    for (size_t t = 0; t < count; ++t)
    {
        const uint32_t* links = all[t].links;
        connectivity[t] = (uint8_t)((links[0] != TriangleAdjacency::kNoNeighbour) +
                                    (links[1] != TriangleAdjacency::kNoNeighbour) +
                                    (links[2] != TriangleAdjacency::kNoNeighbour));
    }
    const uint8_t* end = connectivity.get() + count;
    size_t used = 0;
    for (int level = 0; level <= 3 && used < count; ++level)
        for (const uint8_t* p = connectivity.get(); used < count; ++p)
        {
            p = static_cast<const uint8_t*>(std::memchr(p, level, (size_t)(end - p)));
            if (p == nullptr)
                break;
            const uint32_t seed = (uint32_t)(p - connectivity.get());
            if (m_Marks[seed] == kDoneMark)
                continue;
            used += (size_t)ComputeBestStrip(seed);
        }
    m_Indices = nullptr;
}

bool StripifyTriangles(const int* triangles, size_t indexCount, std::vector<int>& out)
{
    out.clear();
    const size_t triangleCount = indexCount / 3;
    if (triangleCount == 0)
        return false;
    TriangleAdjacency adjacency;
    if (!adjacency.Init(triangles, triangleCount))
        return false;
    TriangleStripBuilder builder(adjacency);
    builder.ComputeStrips(out);
    return true;
}
