#pragma once

// Meshes of the kit: cooking turns triangles or points into the kit's own stream format, and the
// SDK creates triangle meshes (with their search tree) and convex meshes (hulls) from such a
// stream. A mesh stays alive while shapes use it, even once released.
//
// Cooked stream: "VPKT", "VPKC" or "VPKL" (cloth), then dword version 1, dword flags, dword vertex
// count, dword triangle count, the vertices (3 floats each), the triangles (3 dwords each; convex
// meshes store their hull's points and no triangles). Triangle order is kept, so a hit's face
// ID is the triangle's index in the cooked description.

#include "Runtime/Core/Math/Vector3f.h"

#include <cstdint>

class PkStream;

enum PkMeshFlag : uint32_t
{
    kPkMeshFlipNormals = 0x1,
    kPkMesh16BitIndices = 0x2,
};
constexpr uint32_t kPkConvexComputeHull = 0x4;

struct PkTriangleMeshDesc
{
    uint32_t numVertices = 0;
    uint32_t numTriangles = 0;
    uint32_t pointStrideBytes = 12;
    uint32_t triangleStrideBytes = 12;
    const void* points = nullptr;
    const void* triangles = nullptr;
    uint32_t flags = 0;
    float convexEdgeThreshold = 0.001f;

    // Counts, strides and pointers that describe a mesh, every index below the vertex count.
    bool IsValid() const;
};

struct PkConvexMeshDesc
{
    uint32_t numVertices = 0;
    uint32_t pointStrideBytes = 12;
    const void* points = nullptr;
    uint32_t flags = kPkConvexComputeHull;

    bool IsValid() const;
};

// The mesh a cloth is made from: its particles and triangles. Cloth writes 16-bit indices, so a
// cloth mesh has at most 65535 vertices.
constexpr uint32_t kPkClothMeshTearable = 0x100;
constexpr uint32_t kPkMaxClothVertices = 0xFFFF;

struct PkClothMeshDesc
{
    uint32_t numVertices = 0;
    uint32_t numTriangles = 0;
    uint32_t pointStrideBytes = 12;
    uint32_t triangleStrideBytes = 12;
    const void* points = nullptr;
    const void* triangles = nullptr;
    uint32_t flags = 0; // kPkMesh16BitIndices, kPkClothMeshTearable

    // As a triangle mesh's, with at most kPkMaxClothVertices vertices.
    bool IsValid() const;
};

// A closed triangle mesh for continuous collision (32-bit indices).
struct PkSimpleTriangleMesh
{
    uint32_t numVertices = 0;
    uint32_t numTriangles = 0;
    const Vector3f* points = nullptr;
    const uint32_t* triangles = nullptr;
};

class PkTriangleMesh
{
  public:
    virtual uint32_t getVertexCount() const = 0;
    virtual uint32_t getTriangleCount() const = 0;
    virtual const Vector3f* getVertices() const = 0;
    virtual const uint32_t* getTriangles() const = 0;

  protected:
    ~PkTriangleMesh() = default;
};

class PkConvexMesh
{
  public:
    virtual uint32_t getVertexCount() const = 0;
    virtual const Vector3f* getVertices() const = 0;

  protected:
    ~PkConvexMesh() = default;
};

// Shared by the cloths made from it; a released cloth mesh lives on until its last cloth goes.
class PkClothMesh
{
  public:
    virtual uint32_t getVertexCount() const = 0;
    virtual uint32_t getTriangleCount() const = 0;
    virtual const Vector3f* getVertices() const = 0;
    virtual const uint32_t* getTriangles() const = 0;
    virtual bool isTearable() const = 0;

  protected:
    ~PkClothMesh() = default;
};

// Kept for the shapes that carry it; Bullet's continuous collision does not read it.
class PkCcdSkeleton
{
  public:
    virtual uint32_t getVertexCount() const = 0;
    virtual uint32_t getTriangleCount() const = 0;
    virtual const Vector3f* getVertices() const = 0;
    // Three vertex indices a triangle.
    virtual const uint32_t* getTriangles() const = 0;

  protected:
    ~PkCcdSkeleton() = default;
};

// Start and end of the cooking library; cooking works only between them.
bool PkInitCooking();
void PkCloseCooking();
bool PkIsCookingInitialized();
// False (with an error to the SDK's output stream when there is one) for an invalid description,
// before cooking started, or when the hull cannot be built.
bool PkCookTriangleMesh(const PkTriangleMeshDesc& desc, PkStream& stream);
bool PkCookConvexMesh(const PkConvexMeshDesc& desc, PkStream& stream);
bool PkCookClothMesh(const PkClothMeshDesc& desc, PkStream& stream);
