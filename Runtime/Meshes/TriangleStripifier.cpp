#include "Runtime/Meshes/TriangleStripifier.h"

#include <algorithm>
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
} // namespace

void TriangleAdjacency::AddTriangle(uint32_t a, uint32_t b, uint32_t c)
{
    m_Triangles.push_back(Triangle{{a, b, c}, {kNoNeighbour, kNoNeighbour, kNoNeighbour}});
}

bool TriangleAdjacency::Init(const int* indices, size_t triangleCount)
{
    m_Triangles.clear();
    m_Triangles.reserve(triangleCount);
    for (size_t t = 0; t < triangleCount; ++t)
        AddTriangle((uint32_t)indices[t * 3], (uint32_t)indices[t * 3 + 1], (uint32_t)indices[t * 3 + 2]);
    return CreateLinks();
}

bool TriangleAdjacency::Init(const uint16_t* indices, size_t triangleCount)
{
    m_Triangles.clear();
    m_Triangles.reserve(triangleCount);
    for (size_t t = 0; t < triangleCount; ++t)
        AddTriangle(indices[t * 3], indices[t * 3 + 1], indices[t * 3 + 2]);
    return CreateLinks();
}

bool TriangleAdjacency::CreateLinks()
{
    if (m_Triangles.size() > kStripLinkIndexMask)
        return false;
    uint32_t largest = 0;
    for (const Triangle& t : m_Triangles)
        largest = std::max({largest, t.vertices[0], t.vertices[1], t.vertices[2]});
    if (largest >= (1u << 24))
        return CreateLinksBySorting();
    // Each triangle's three edges bucketed by their smaller vertex, every bucket in triangle
    // order: an entry holds the larger vertex and the edge's link value (its triangle and edge
    // number), so pairing never reads the triangles again.
    std::vector<uint32_t> starts((size_t)largest + 2, 0u);
    for (const Triangle& t : m_Triangles)
    {
        const uint32_t* p = t.vertices;
        ++starts[(size_t)std::min(p[0], p[1]) + 1];
        ++starts[(size_t)std::min(p[0], p[2]) + 1];
        ++starts[(size_t)std::min(p[1], p[2]) + 1];
    }
    for (size_t k = 1; k < starts.size(); ++k)
        starts[k] += starts[k - 1];
    struct Entry
    {
        uint32_t larger;
        uint32_t link;
    };
    // Every entry is written below, so none is cleared first.
    const std::unique_ptr<Entry[]> entries(new Entry[m_Triangles.size() * 3]);
    std::vector<uint32_t> next(starts.begin(), starts.end() - 1);
    for (uint32_t t = 0; t < (uint32_t)m_Triangles.size(); ++t)
    {
        const uint32_t* p = m_Triangles[t].vertices;
        const uint32_t s0 = std::min(p[0], p[1]), l0 = std::max(p[0], p[1]);
        const uint32_t s1 = std::min(p[0], p[2]), l1 = std::max(p[0], p[2]);
        const uint32_t s2 = std::min(p[1], p[2]), l2 = std::max(p[1], p[2]);
        // The edge a lookup of a vertex pair finds: the first with it (a degenerate triangle
        // repeats a pair).
        const uint32_t e1 = s1 == s0 && l1 == l0 ? 0u : 1u;
        const uint32_t e2 = s2 == s0 && l2 == l0 ? 0u : (s2 == s1 && l2 == l1 ? 1u : 2u);
        // Two edges often share their smaller vertex: the slots are counted on from the first
        // so that no count is read back right after it is written.
        const uint32_t c0 = next[s0], c1 = next[s1], c2 = next[s2];
        const uint32_t n0 = c0;
        const uint32_t n1 = s1 == s0 ? n0 + 1 : c1;
        const uint32_t n2 = s2 == s1 ? n1 + 1 : (s2 == s0 ? n0 + 1 : c2);
        next[s0] = n0 + 1;
        next[s1] = n1 + 1;
        next[s2] = n2 + 1;
        entries[n0] = Entry{l0, t};
        entries[n1] = Entry{l1, t | (e1 << 30)};
        entries[n2] = Entry{l2, t | (e2 << 30)};
    }
    // Within a vertex's bucket, the entries of one larger vertex are its edge's triangles.
    for (size_t v = 0; v + 1 < starts.size(); ++v)
    {
        Entry* first = entries.get() + starts[v];
        Entry* last = entries.get() + starts[v + 1];
        if (last - first > 32)
        {
            // A vertex of many edges (a fan's centre): sorted, runs of one larger vertex are
            // adjacent and stay in triangle order.
            std::stable_sort(first, last, [](const Entry& x, const Entry& y) { return x.larger < y.larger; });
            for (Entry* a = first; a < last;)
            {
                Entry* end = a + 1;
                while (end < last && end->larger == a->larger)
                    ++end;
                if (end - a > 2)
                    return false; // a non-manifold edge
                if (end - a == 2)
                {
                    m_Triangles[a->link & kStripLinkIndexMask].links[a->link >> 30] = a[1].link;
                    m_Triangles[a[1].link & kStripLinkIndexMask].links[a[1].link >> 30] = a->link;
                }
                a = end;
            }
            continue;
        }
        for (Entry* a = first; a < last; ++a)
        {
            if (a->larger == kNoNeighbour)
                continue; // already paired
            Entry* partner = nullptr;
            for (Entry* b = a + 1; b < last; ++b)
                if (b->larger == a->larger)
                {
                    if (partner != nullptr)
                        return false; // a non-manifold edge
                    partner = b;
                }
            if (partner == nullptr)
                continue;
            const uint32_t firstLink = a->link, secondLink = partner->link;
            m_Triangles[firstLink & kStripLinkIndexMask].links[firstLink >> 30] = secondLink;
            m_Triangles[secondLink & kStripLinkIndexMask].links[secondLink >> 30] = firstLink;
            partner->larger = kNoNeighbour;
        }
    }
    return true;
}

bool TriangleAdjacency::CreateLinksBySorting()
{
    std::vector<StripEdgeRecord> edges;
    edges.reserve(m_Triangles.size() * 3);
    for (uint32_t t = 0; t < (uint32_t)m_Triangles.size(); ++t)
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

int TriangleStripBuilder::TrackStrip(Candidate& candidate, uint32_t triangle, uint32_t a, uint32_t b,
                                     int parity, int position)
{
    std::vector<uint32_t>& strip = candidate.strip;
    std::vector<uint32_t>& triangles = candidate.triangles;
    int length = 2;
    strip[(size_t)position] = a;
    strip[(size_t)position + 1] = b;
    int written = 0;
    uint32_t t = triangle;
    for (;;)
    {
        const TriangleAdjacency::Triangle& current = m_Adjacency.GetTriangle(t);
        uint32_t x = current.vertices[2];
        for (uint32_t v : current.vertices)
            if (v != a && v != b)
            {
                x = v;
                break;
            }
        strip[(size_t)position + length++] = x;
        triangles[(size_t)position + written++] = t;
        m_CandidateMarks[t] = m_CandidateStamp;
        parity ^= 1;
        const int edge = FindStripEdge(current, b, x);
        if (edge < 0 || current.links[edge] == TriangleAdjacency::kNoNeighbour)
            break;
        const uint32_t next = current.links[edge] & kStripLinkIndexMask;
        if (IsDoneForCandidate(next))
            break;
        const TriangleAdjacency::Triangle& neighbour = m_Adjacency.GetTriangle(next);
        if (parity == 1 ? !HasDirectedStripEdge(neighbour, x, b) : !HasDirectedStripEdge(neighbour, b, x))
            break;
        t = next;
        a = b;
        b = x;
    }
    return length;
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
        const int k1 = TrackStrip(candidate, seed, starts[c][0], starts[c][1], 0, 0);
        std::reverse(candidate.strip.begin(), candidate.strip.begin() + k1);
        std::reverse(candidate.triangles.begin(), candidate.triangles.begin() + (k1 - 2));
        const int k2 = TrackStrip(candidate, seed, candidate.strip[(size_t)k1 - 3],
                                  candidate.strip[(size_t)k1 - 2], 1, k1 - 3);
        candidate.firstLength = k1;
        candidate.length = k1 + k2 - 3;
        if (candidate.length > m_Candidates[best].length)
            best = c;
    }
    Candidate& kept = m_Candidates[best];
    const int n = kept.length;
    const int used = n - 2;
    for (int i = 0; i < used; ++i)
        m_Done[kept.triangles[(size_t)i]] = 1;
    // The strip in its final order (started on an even triangle) into the scratch buffer.
    const uint32_t* first = kept.strip.data();
    m_Strip.clear();
    if ((kept.firstLength & 1) != 0 && n != 3 && n != 4)
    {
        if (((n - kept.firstLength) & 1) != 0)
            m_Strip.push_back(first[n - 1]);
        m_Strip.insert(m_Strip.end(), std::make_reverse_iterator(first + n),
                       std::make_reverse_iterator(first));
    }
    else
    {
        m_Strip.assign(first, first + n);
        if ((kept.firstLength & 1) != 0)
            std::swap(m_Strip[1], m_Strip[2]);
    }
    AppendJoined(m_Strip.data(), m_Strip.size());
    return used;
}

// Joins a strip to those before it with degenerate triangles, keeping each strip's first
// triangle on an even position.
void TriangleStripBuilder::AppendJoined(const uint32_t* strip, size_t length)
{
    if (m_StripCount > 0)
    {
        m_Indices.push_back(m_Indices.back());
        m_Indices.push_back(strip[0]);
        if ((m_Indices.size() & 1) != 0)
        {
            if (length >= 2 && strip[0] == strip[1])
            {
                ++strip;
                --length;
            }
            else
                m_Indices.push_back(strip[0]);
        }
    }
    m_Indices.insert(m_Indices.end(), strip, strip + length);
}

void TriangleStripBuilder::ComputeStrips()
{
    const size_t count = m_Adjacency.GetTriangleCount();
    m_Indices.clear();
    m_Lengths.clear();
    m_StripCount = 0;
    m_Done.assign(count, 0);
    m_CandidateMarks.assign(count, 0);
    m_CandidateStamp = 0;
    for (Candidate& candidate : m_Candidates)
    {
        candidate.strip.assign(count + 5, 0);
        candidate.triangles.assign(count + 2, 0);
    }
    // By ascending connectivity (0 to 3 links), ties by index: a counting sort.
    std::vector<uint32_t> order(count);
    std::vector<uint8_t> connectivity(count);
    size_t starts[5] = {};
    for (uint32_t t = 0; t < (uint32_t)count; ++t)
    {
        int links = 0;
        for (uint32_t link : m_Adjacency.GetTriangle(t).links)
            links += link != TriangleAdjacency::kNoNeighbour;
        connectivity[t] = (uint8_t)links;
        ++starts[links + 1];
    }
    for (int k = 1; k < 5; ++k)
        starts[k] += starts[k - 1];
    for (uint32_t t = 0; t < (uint32_t)count; ++t)
        order[starts[connectivity[t]]++] = t;
    size_t used = 0;
    for (size_t i = 0; i < count && used < count; ++i)
    {
        if (m_Done[order[i]] != 0)
            continue;
        used += (size_t)ComputeBestStrip(order[i]);
        ++m_StripCount;
    }
    // The strips were joined as they were made: one strip.
    m_Lengths.assign(1, (uint32_t)m_Indices.size());
    m_StripCount = 1;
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
    builder.ComputeStrips();
    out.assign(builder.GetIndices().begin(), builder.GetIndices().end());
    return true;
}
