#pragma once

// Turns a triangle list into one triangle strip: triangles are linked across shared edges,
// strips grow greedily from seed triangles of low connectivity (each seed tries its three
// edges and keeps the longest strip), and the strips are joined with degenerate triangles.

#include <cstddef>
#include <cstdint>
#include <memory>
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

    size_t GetTriangleCount() const { return m_Count; }
    const Triangle& GetTriangle(size_t index) const { return m_Triangles[index]; }
    const Triangle* GetTriangles() const { return m_Triangles.get(); }

  private:
    template <typename Index> bool Build(const Index* indices, size_t triangleCount);
    // Pairs edges through chains per vertex sum; kGaveUp when a sum has too many edges to walk
    // or the records would be too many for 32-bit offsets.
    enum class ChainResult
    {
        kLinked,
        kNonManifold,
        kGaveUp
    };
    ChainResult CreateLinksByChains(size_t vertexCount);
    // The same links for any vertex numbers.
    bool CreateLinksBySorting();

    std::unique_ptr<Triangle[]> m_Triangles;
    size_t m_Count = 0;
};

class TriangleStripBuilder
{
  public:
    explicit TriangleStripBuilder(const TriangleAdjacency& adjacency) : m_Adjacency(adjacency) {}

    // Builds and joins the strips into out, replacing what it held: one strip. Written in place,
    // so a caller's buffer serves one mesh after another.
    void ComputeStrips(std::vector<int>& out);

  private:
    // A candidate's forward walk is written downwards from the middle of its buffers and its
    // backward walk upwards, so the strip comes out in order without a reversal.
    struct Candidate
    {
        uint32_t* middle = nullptr;         // of the strip buffer
        uint32_t* middleTriangle = nullptr; // of the triangle buffer
        int firstLength = 0;
        int length = 0;
    };
    int ComputeBestStrip(uint32_t seed);
    template <int Step>
    int Walk(uint32_t* strip, uint32_t* triangles, uint32_t triangle, uint32_t a, uint32_t b, int parity);
    template <int Step>
    int WalkDegenerate(uint32_t* strip, uint32_t* triangles, uint32_t triangle, uint32_t a, uint32_t b,
                       int parity);
    void AppendJoined(const uint32_t* strip, size_t length);

    const TriangleAdjacency& m_Adjacency;
    // Per triangle: kDoneMark once in a kept strip, else the stamp of the last candidate through
    // it. Stamps rise, three a seed, and stay below kDoneMark (a link addresses under 2^30
    // triangles), so ">= the current stamp" means done or already in this candidate.
    std::unique_ptr<uint32_t[]> m_Marks;
    uint32_t m_CandidateStamp = 0;
    std::unique_ptr<uint32_t[]> m_Buffers;
    std::vector<int>* m_Indices = nullptr; // the caller's, while ComputeStrips runs
    Candidate m_Candidates[3];
};
