#pragma once

// Turns a triangle list into one triangle strip: triangles are linked across shared edges,
// strips grow greedily from seed triangles of low connectivity (each seed tries its three
// edges and keeps the longest strip), and the strips are joined with degenerate triangles.

#include <cstddef>
#include <cstdint>
#include <vector>

// Clears out, then fills it with one strip. False (out empty) for an empty list or one with an
// edge shared by three or more triangles.
bool StripifyTriangles(const int* triangles, size_t indexCount, std::vector<int>& out);

// Which triangle lies across each edge of each triangle.
class TriangleAdjacency
{
  public:
    static constexpr uint32_t kNoNeighbour = 0xFFFFFFFFu;

    struct Triangle
    {
        uint32_t vertices[3];
        // Per edge (0: p0-p1, 1: p0-p2, 2: p1-p2): the neighbour's index in bits 0-29 and its own
        // edge number in bits 30-31, or kNoNeighbour.
        uint32_t links[3];
    };

    // False for a non-manifold edge (three or more triangles) or a triangle count beyond what
    // a link can address.
    bool Init(const int* indices, size_t triangleCount);
    bool Init(const uint16_t* indices, size_t triangleCount);

    size_t GetTriangleCount() const { return m_Triangles.size(); }
    const Triangle& GetTriangle(size_t index) const { return m_Triangles[index]; }

  private:
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    bool CreateLinks();
    // The same links for vertex numbers too large to bucket.
    bool CreateLinksBySorting();

    std::vector<Triangle> m_Triangles;
};

class TriangleStripBuilder
{
  public:
    explicit TriangleStripBuilder(const TriangleAdjacency& adjacency) : m_Adjacency(adjacency) {}

    // Builds and joins the strips; the result is one strip (GetStripCount 1).
    void ComputeStrips();
    const std::vector<uint32_t>& GetIndices() const { return m_Indices; }
    const std::vector<uint32_t>& GetLengths() const { return m_Lengths; }
    int GetStripCount() const { return m_StripCount; }

  private:
    struct Candidate
    {
        std::vector<uint32_t> strip;
        std::vector<uint32_t> triangles;
        int firstLength = 0;
        int length = 0;
    };
    int ComputeBestStrip(uint32_t seed);
    int TrackStrip(Candidate& candidate, uint32_t triangle, uint32_t a, uint32_t b, int parity, int position);
    void AppendJoined(const uint32_t* strip, size_t length);

    bool IsDoneForCandidate(uint32_t triangle) const
    {
        return m_Done[triangle] != 0 || m_CandidateMarks[triangle] == m_CandidateStamp;
    }

    const TriangleAdjacency& m_Adjacency;
    std::vector<uint8_t> m_Done;
    // A candidate's own done flags on top of m_Done: the triangles marked with its stamp.
    std::vector<uint32_t> m_CandidateMarks;
    uint32_t m_CandidateStamp = 0;
    std::vector<uint32_t> m_Indices;
    std::vector<uint32_t> m_Strip; // the strip being joined
    std::vector<uint32_t> m_Lengths;
    Candidate m_Candidates[3];
    int m_StripCount = 0;
};
